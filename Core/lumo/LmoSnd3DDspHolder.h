// The Lumo 3D chain, its controls record and the crossover that it borrows.
#pragma once

#include "orv_lmosnd3d/lmosnd3d_controls.h"
#include "sound3d/Sound3DDspHolder.h"

namespace orv {

// Adapts the Lumo 3D chain to the calls of Sound3DDspHolder. An owner edits `controls` and then
// picks how much of it to send, from a single field up to the whole record. The crossover blocks
// are public and start zeroed, so the owner has to fill them; Init only passes on where they are.
class LmoSnd3DDspHolder final : public Sound3DDspHolder {
public:
    static constexpr std::int32_t kMaxHpfOrder = 6;
    static constexpr int kCrossoverOrder = 4;

    LmoSnd3DDspHolder(DspAllocator allocator, void* user)
        : Sound3DDspHolder(kMaxHpfOrder), m_chain(Create(orv_lmosnd3d_create, allocator, user)) {}

    DspStatus Init(std::int32_t sampleRate) override {
        // These are addresses of members, and the chain borrows the crossover rather than taking
        // it over. The holder must therefore stay at its address once Init has run.
        const ZaphdxRateData zaphdx{crossoverLow.data(), crossoverHigh.data(), kOutputFilterOrder,
                                    kOutputFilter.data()};
        const LmoSnd3DRateConfig config{RateConfig(), 1, zaphdx};
        return InitForRate(sampleRate,
                           std::array{orv_lmosnd3d_init32k, orv_lmosnd3d_init44k, orv_lmosnd3d_init48k},
                           m_chain, &config);
    }

    void Process(const StereoIo& in, const StereoIo& out) override {
        orv_lmosnd3d_process(m_chain, &in, &out, kSpeakerBlockFrames, Scratch());
    }

    void ReadControls() override { orv_lmosnd3d_getControls(m_chain, &controls); }
    void ApplyControls() override { orv_lmosnd3d_setControls(m_chain, &controls); }
    // This setter and the three below send one field or group. Other edits in `controls` wait for
    // ApplyControls.
    void ApplyEnable() override { orv_lmosnd3d_setEnable(m_chain, controls.main.enable); }
    void ApplyHeadroomGain() override { orv_lmosnd3d_setHeadroomGain(m_chain, controls.main.headroomGain); }
    void ApplyMainTech() override { orv_lmosnd3d_setMainTech(m_chain, controls.main.mainTech); }
    void ApplyLrhdControls() override { orv_lmosnd3d_setLrhdControls(m_chain, &controls.lrhd); }

    void SetLrhdCustomCoefs(const LrhdCustomCoefs& coefs) override {
        orv_lmosnd3d_setLrhdCustomCoefs(m_chain, &coefs);
    }

    void SetCustomSpaceHpf(const SpaceHpfRecord& record) override {
        chain3d::setCustomSpaceHpf(m_chain, &record);
    }

    LmoSnd3DControls controls;
    CascadeCoefs<sectionsForOrder(kCrossoverOrder)> crossoverLow{}, crossoverHigh{};

private:
    // ZAP HDX's init asks for an output filter. The chain never switches it on, so one serves every rate.
    static constexpr std::int32_t kOutputFilterOrder = 6;
    // Three sections serve order 6, two orders to each, so the array and kOutputFilterOrder have
    // to change together.
    static constexpr CascadeCoefs<3> kOutputFilter{
        0.43655983f, -0.87311965f, 0.43655983f, 1.9500087f, -0.95067716f,  //
        0.8176825f,  -1.635365f,   0.8176825f,  1.96298f,   -0.96365297f,  //
        0.7155234f,  -1.4310468f,  0.7155234f,  1.9858602f, -0.986541f,   3.7220492f};

    LmoSnd3DChain* m_chain;
};

}  // namespace orv
