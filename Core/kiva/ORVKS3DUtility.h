// The Kiva 3D utility: the shared 3D utility, with ZAP HD and a limiter whose look-ahead and soft clip
// are controls.
#pragma once

#include "orv_ks3d/ks3d_controls.h"
#include "sound3d/Sound3DUtility.h"

namespace orv {

class ORVKS3DUtility final : public Sound3DUtility {
public:
    static constexpr const char* kName = "ORV KivaSound 3D";
    static constexpr const char* kShortName = "KS3D";
    static constexpr const char* kKeyPrefix = "KS3D-";
    static constexpr std::int32_t kMaxHpfOrder = 10;

    ORVKS3DUtility();

private:
    void AddZaphdControls();
    void AddClosingControls();

    Sound3DChainHolder<KS3DTraits> m_holder{kMaxHpfOrder, AllocCallback, AllocatorUser()};
    std::int32_t m_inputSampleRate = 0;  ///< Only read back.
};

}  // namespace orv
