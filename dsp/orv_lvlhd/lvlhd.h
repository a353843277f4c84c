// Loudness leveller: raises quiet passages and holds loud ones down, towards a target loudness.
//
//   input gain -> stage 1 -> stage 2 -> make-up gain -> output gain
//
// Each stage looks 20 frames ahead and clamps to full scale. The first follows the recent peak level and
// the density of peaks, the second the K-weighted loudness (ITU-R BS.1770) of its own output.
//
// Latency: 40 frames, also when disabled. Scratch: `lvlhdScratchBytes`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"

namespace orv {

inline constexpr int kLvlhdLatencyFrames = 40;

constexpr std::size_t lvlhdScratchBytes(int frames) { return (5 * frames + 20) * sizeof(float); }

struct LvlhdState;

/// The owner writes the controls directly and checks their ranges.
struct LvlhdObject {
    std::int32_t enable = 1;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float bypassGain = 1.0f;
    std::int32_t fixedPeakThreshold = 1;  ///< Zero lets each channel's level choose the threshold.
    float levelIntensity = 0.25f;         ///< 0..1: the most boost, and how closely loudness is followed.
    std::int32_t stage1Enable = 1;
    float peakThreshold = 0.2511886f;  ///< Peaks below this are not counted.
    std::int32_t useSmoothedLoudness = 1;
    float targetLevel = 0.1584893f;  ///< Linear, 0.001..1.

    const BiquadCoefs* kWeighting1 = nullptr;  ///< The shelf; set by the rate init.
    const BiquadCoefs* kWeighting2 = nullptr;  ///< The high-pass.
    std::int32_t blockSize = 256;              ///< Of the last block.
    float invBlockSize = 1.0f / 256.0f;
    LvlhdState* state = nullptr;

    [[nodiscard]] bool hasRate() const { return kWeighting1 != nullptr; }
};

DspStatus orv_lvlhd_create(LvlhdObject** out, void* workspace, DspAllocator allocator, void* user);

/// Leaves the running state and the rate as they are.
void orv_lvlhd_setDefaults(LvlhdObject* leveller);

/// Starts afresh, as if the signal had long been at the current `targetLevel`.
void orv_lvlhd_resetState(LvlhdObject* leveller);

// Each selects the rate's K-weighting and resets the state.

DspStatus orv_lvlhd_init48k(LvlhdObject* leveller);
DspStatus orv_lvlhd_init44k(LvlhdObject* leveller);
DspStatus orv_lvlhd_init32k(LvlhdObject* leveller);

/// An empty block succeeds. A block shorter than the latency is refused with `kDspOutOfRange`, and any
/// block before a rate init with `kDspUnsupported`; nothing is written then.
DspStatus orv_lvlhd_process(LvlhdObject* leveller, const StereoIo* in, const StereoIo* out, int frames,
                            void* scratch);

std::uint8_t orv_lvlhd_getVersion(std::int32_t index);
extern const LibVersionEntry orv_lvlhd_manifest[];

}  // namespace orv
