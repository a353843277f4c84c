// The Lumo 3D utility: the shared 3D utility, with ZAP HDX and its crossover.
#pragma once

#include "orv_lmosnd3d/lmosnd3d_controls.h"
#include "sound3d/Sound3DUtility.h"

namespace orv {

class ORVLmoSnd3DUtility final : public Sound3DUtility {
public:
    static constexpr const char* kKeyPrefix = "LMOSND3D-";
    static constexpr std::int32_t kMaxHpfOrder = 6;
    static constexpr int kCrossoverOrder = 4;

    ORVLmoSnd3DUtility();

    // Reserved: this utility keeps no state blob.
    virtual void GetState(void* /*state*/) {}
    virtual void SetState(const void* /*state*/) {}

private:
    void DesignFilters() override;
    void DesignCrossover();

    void AddZaphdxControls();
    void AddSurroundControls();

    /// ZAP HDX reads its crossover in place.
    LmoSnd3DRateConfig ZaphdxRateConfig() const;

    // ZAP HDX's init asks for an output filter. The chain never switches it on, so one serves every rate.
    static constexpr std::int32_t kOutputFilterOrder = 6;
    static constexpr CascadeCoefs<3> kOutputFilter{
        0.43655983f, -0.87311965f, 0.43655983f, 1.9500087f, -0.95067716f,  //
        0.8176825f,  -1.635365f,   0.8176825f,  1.96298f,   -0.96365297f,  //
        0.7155234f,  -1.4310468f,  0.7155234f,  1.9858602f, -0.986541f,   3.7220492f};

    CascadeCoefs<sectionsForOrder(kCrossoverOrder)> m_crossoverLow{}, m_crossoverHigh{};
    Sound3DChainHolder<LmoSnd3DTraits> m_holder{kMaxHpfOrder, AllocCallback, AllocatorUser(),
                                                ZaphdxRateConfig()};
    std::int32_t m_crossoverHz = 0;
    float m_limiterDelay = 0.0f, m_limiterBoostDb = 0.0f;  ///< Only read back.
};

}  // namespace orv
