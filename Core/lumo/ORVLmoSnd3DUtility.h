// The Lumo 3D utility: the shared 3D utility, with ZAP HDX and its crossover.
#pragma once

#include "lumo/LmoSnd3DDspHolder.h"
#include "sound3d/Sound3DUtility.h"

namespace orv {

class ORVLmoSnd3DUtility final : public Sound3DUtility {
public:
    static constexpr const char* kKeyPrefix = "LMOSND3D-";

    ORVLmoSnd3DUtility();

    // Reserved: this utility keeps no state blob.
    virtual void GetState(void* /*state*/) {}
    virtual void SetState(const void* /*state*/) {}

private:
    void DesignFilters() override;
    void DesignCrossover();

    void AddZaphdxControls();
    void AddSurroundControls();

    LmoSnd3DDspHolder m_holder{AllocCallback, AllocatorUser()};
    std::int32_t m_crossoverHz = 0;
    float m_limiterDelay = 0.0f, m_limiterBoostDb = 0.0f;  ///< Only read back.
};

}  // namespace orv
