// A 3D chain as its utility sees it, with the memory that the chain borrows.
#pragma once

#include <new>
#include <vector>

#include "framework/SpeakerFormat.h"
#include "orv_chain3d/control_groups.h"

namespace orv {

inline constexpr int kSound3DPeqBands = 12;

/// The chain reads the coefficient blocks in place, so they never move and a design takes effect at once.
/// `Sound3DChainHolder` adds the product's chain and a controls record, which the rows of its control
/// table point into.
class Sound3DDspHolder {
public:
    Sound3DDspHolder(const Sound3DDspHolder&) = delete;
    Sound3DDspHolder& operator=(const Sound3DDspHolder&) = delete;
    virtual ~Sound3DDspHolder() = default;

    /// `kDspUnsupported` for a rate that the chain has no tables for.
    virtual DspStatus Init(std::int32_t sampleRate) = 0;
    virtual void Process(const StereoIo& in, const StereoIo& out) = 0;

    /// Cheaper than reading the controls, for every block.
    [[nodiscard]] virtual bool IsEnabled() const = 0;

    /// Words that the chain does not hold keep the value last written.
    virtual void ReadControls() = 0;
    virtual void ApplyControls() = 0;

    // Each of these hands the chain one part of the record ahead of the rest.
    virtual void ApplyEnable() = 0;
    virtual void ApplyHeadroomGain() = 0;
    virtual void ApplyMainTech() = 0;
    virtual void ApplyLrhdControls() = 0;

    virtual void SetLrhdCustomCoefs(const LrhdCustomCoefs& coefs) = 0;
    virtual void SetCustomSpaceHpf(const SpaceHpfRecord& record) = 0;

    CascadeCoefs<kSound3DPeqBands> peqLeft{}, peqRight{};
    std::vector<float> highPass;

protected:
    explicit Sound3DDspHolder(std::int32_t maxHpfOrder)
        : highPass(cascadeFloats(sectionsForOrder(maxHpfOrder))), m_maxHpfOrder(maxHpfOrder) {}

    /// Throws when there is no memory for it.
    template <class Chain>
    Chain* Create(DspStatus (*create)(Chain**, DspAllocator, void*, const ChainCreateConfig*),
                  DspAllocator allocator, void* user) const {
        const ChainCreateConfig config{m_maxHpfOrder, kPeqOrder, kMaxFirOrder};
        Chain* chain = nullptr;
        if (create(&chain, allocator, user, &config) != kDspOk) throw std::bad_alloc();
        return chain;
    }

    Chain3dRateConfig RateConfig() {
        return {.hpfValid = 1,
                .hpfOrder = m_maxHpfOrder,
                .hpfCoefs = highPass.data(),
                .aeqValid = 1,
                .aeqLeft = {kPeqOrder, 0, peqLeft.data(), nullptr},
                .aeqRight = {kPeqOrder, 0, peqRight.data(), nullptr}};
    }

    void* Scratch() { return m_scratch.data(); }

private:
    static constexpr std::int32_t kPeqOrder = 2 * kSound3DPeqBands;
    static constexpr std::int32_t kMaxFirOrder = 256;

    std::int32_t m_maxHpfOrder;
    alignas(16) std::array<std::byte, chain3dScratchBytes(kSpeakerBlockFrames)> m_scratch{};
};

/// `Traits` names the chain, its record and its calls. The product's part of the rate configuration is
/// its own; the shared part is filled in at each Init.
template <class Traits>
class Sound3DChainHolder final : public Sound3DDspHolder {
public:
    using Controls = typename Traits::Controls;
    using ProductRateConfig = typename Traits::RateConfig;

    Sound3DChainHolder(std::int32_t maxHpfOrder, DspAllocator allocator, void* user,
                       const ProductRateConfig& productConfig = {})
        : Sound3DDspHolder(maxHpfOrder),
          m_chain(Create(Traits::create, allocator, user)),
          m_productConfig(productConfig) {}

    DspStatus Init(std::int32_t sampleRate) override {
        ProductRateConfig config = m_productConfig;
        static_cast<Chain3dRateConfig&>(config) = RateConfig();
        return InitForRate(sampleRate, Traits::inits, m_chain, &config);
    }

    void Process(const StereoIo& in, const StereoIo& out) override {
        Traits::process(m_chain, &in, &out, kSpeakerBlockFrames, Scratch());
    }

    [[nodiscard]] bool IsEnabled() const override { return m_chain->enable != 0; }
    void ReadControls() override { Traits::getControls(m_chain, &controls); }
    void ApplyControls() override { Traits::setControls(m_chain, &controls); }
    void ApplyEnable() override { Traits::setEnable(m_chain, controls.main.enable); }
    void ApplyHeadroomGain() override { Traits::setHeadroomGain(m_chain, controls.main.headroomGain); }
    void ApplyMainTech() override { Traits::setMainTech(m_chain, controls.main.mainTech); }
    void ApplyLrhdControls() override { Traits::setLrhdControls(m_chain, &controls.lrhd); }

    void SetLrhdCustomCoefs(const LrhdCustomCoefs& coefs) override {
        Traits::setLrhdCustomCoefs(m_chain, &coefs);
    }

    void SetCustomSpaceHpf(const SpaceHpfRecord& record) override {
        Traits::setCustomSpaceHpf(m_chain, &record);
    }

    Controls controls;

private:
    typename Traits::Chain* m_chain;
    ProductRateConfig m_productConfig;
};

}  // namespace orv
