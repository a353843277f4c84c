// The body that the Lumo 3D and Kiva 3D speaker chains share.
//
//   levelling -> headroom -> dialog -> main technology -> high-pass -> graphic EQ -> tone
//             -> active EQ -> master volume -> limiter
//
// The headroom gain and the equalisers' input gains make room for the boosts that follow them, and the
// limiter gives all of it back as the output gain.
//
// Latency: 40 frames of levelling and the limiter's look-ahead, also while the chain is disabled, plus
// that of the main technology. Scratch: `chain3dScratchBytes`, lent to each stage in turn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "orv_aeq/aeq.h"
#include "orv_basstreble/basstreble.h"
#include "orv_common/cascade.h"
#include "orv_geq/geq.h"
#include "orv_hardlimiter/hardlimiter.h"
#include "orv_lrhd/lrhd.h"
#include "orv_lvlhd/lvlhd.h"
#include "orv_mvol/mvol.h"
#include "orv_nv3d/nv3d.h"
#include "orv_nvhp/nvhp.h"
#include "orv_vcro/vcro.h"

namespace orv {

enum MainTech : std::int32_t {
    kMainTechNone,
    kMainTechZap,  ///< Stereo widening: ZAP HDX in Lumo, ZAP HD in Kiva.
    kMainTechAmbiraHd,
    kMainTechNv3d,
    kMainTechNvhp,
    kMainTechBassOnly,
    kMainTechCount,
};

/// The headphone technology needs the most.
constexpr std::size_t chain3dScratchBytes(int frames) {
    return kNvhpScratchFloatsPerFrame * sizeof(float) * frames + kDspAlignment;
}

/// The longest filters that a rate init may install.
struct ChainCreateConfig {
    std::int32_t maxHpfOrder;
    std::int32_t aeqMaxIirOrder;
    std::int32_t aeqMaxFirOrder;
};

/// The owner's filters for one sample rate; a part that is not valid is replaced by a built-in one. The
/// chain reads the coefficient blocks anew on every block of sound, so the owner may rewrite them.
struct Chain3dRateConfig {
    std::int32_t hpfValid = 0;
    std::int32_t hpfOrder = 0;
    const float* hpfCoefs = nullptr;
    std::int32_t aeqValid = 0;
    AeqFilterDesc aeqLeft{};
    AeqFilterDesc aeqRight{};
};

/// A product's chain derives from this and adds what the shared code asks of it:
///
///     geqLeft, geqRight       its graphic EQ
///     kClipsBeforeLimiter     whether the clamp to full scale comes before the limiter or after it
///     enhancers()             all of its bass enhancers
///     zapInputGain(), runZap  the stage behind `kMainTechZap`
struct Chain3d {
    std::int32_t enable = 1;
    float headroomGain = 1.0f;
    std::array<float, kMainTechCount> mainTechInputGain{};  ///< That of `kMainTechNone` drives nothing.
    float bypassGain = 1.0f;                                ///< The level while the chain is disabled.
    std::int32_t mainTech = kMainTechNone;
    std::int32_t maxHpfOrder = 0;
    std::int32_t mvolCoupled = 0;  ///< The output gain passes through the master volume.
    float compensation = 1.0f;     ///< Undoes the headroom for the bass enhancers' level detection.
    float bassReference = 1.0f;
    float outputLevel = 1.0f;
    float outputGain = 1.0f;  ///< Takes the sound from behind the input gains to `outputLevel`.
    float geqInputGain = 1.0f, toneInputGain = 1.0f, aeqInputGain = 1.0f;

    LvlhdObject* lvlhd = nullptr;
    VcroObject* vcro = nullptr;
    Nv3dObject* nv3d = nullptr;
    NvhpObject* nvhp = nullptr;
    IirCascade* hpfLeft = nullptr;
    IirCascade* hpfRight = nullptr;
    AeqChannel* aeqLeft = nullptr;
    AeqChannel* aeqRight = nullptr;
    MvolObject* mvol = nullptr;
    HardLimiterObject* limiter = nullptr;
    BassTrebleObject* tone = nullptr;
};

namespace chain3d {

inline constexpr float kMaxOutputGain = 32.0f;

/// The limiter and the master volume only ever make up; they take no gain below 1.
constexpr bool isBoost(float gain) { return inRange(gain, 1.0f, kMaxOutputGain); }

}  // namespace chain3d
}  // namespace orv
