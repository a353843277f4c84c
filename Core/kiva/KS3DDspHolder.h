// The Kiva 3D chain and its controls record.
#pragma once

#include "orv_ks3d/ks3d_controls.h"
#include "sound3d/Sound3DDspHolder.h"

namespace orv {

// Ties the chain to the record in `controls`. ReadControls copies from the chain to the record,
// and the Apply methods send the record or a part of it back, so an edit to the record has no
// effect on the chain until one of them runs.
class KS3DDspHolder final : public Sound3DDspHolder {
public:
    static constexpr std::int32_t kMaxHpfOrder = 10;

    KS3DDspHolder(DspAllocator allocator, void* user)
        : Sound3DDspHolder(kMaxHpfOrder), m_chain(Create(orv_ks3d_create, allocator, user)) {}

    DspStatus Init(std::int32_t sampleRate) override {
        const KS3DRateConfig config = RateConfig();
        // The three functions must stay in the order 32000, 44100, 48000, since InitForRate picks
        // by position. Another rate returns kDspUnsupported without calling any of them.
        return InitForRate(sampleRate, std::array{orv_ks3d_init32k, orv_ks3d_init44k, orv_ks3d_init48k},
                           m_chain, &config);
    }

    void Process(const StereoIo& in, const StereoIo& out) override {
        // The frame count is fixed, so all four channel buffers must hold 256 frames.
        orv_ks3d_process(m_chain, &in, &out, kSpeakerBlockFrames, Scratch());
    }

    void ReadControls() override { orv_ks3d_getControls(m_chain, &controls); }
    void ApplyControls() override { orv_ks3d_setControls(m_chain, &controls); }
    void ApplyEnable() override { orv_ks3d_setEnable(m_chain, controls.main.enable); }
    void ApplyHeadroomGain() override { orv_ks3d_setHeadroomGain(m_chain, controls.main.headroomGain); }
    void ApplyMainTech() override { orv_ks3d_setMainTech(m_chain, controls.main.mainTech); }
    void ApplyLrhdControls() override { orv_ks3d_setLrhdControls(m_chain, &controls.lrhd); }
    void SetLrhdCustomCoefs(const LrhdCustomCoefs& coefs) override {
        orv_ks3d_setLrhdCustomCoefs(m_chain, &coefs);
    }
    void SetCustomSpaceHpf(const SpaceHpfRecord& record) override {
        orv_ks3d_setCustomSpaceHpf(m_chain, &record);
    }

    KS3DControls controls;

private:
    KS3DChain* m_chain;
};

}  // namespace orv
