// The master volume: a taper of 101 steps, balance, and a mute that fades over one block.
//
// The chain's make-up gain can be folded into the volume. Only what fits under unity is applied
// here; a product above it is reported as `boost`, for the limiter to apply without clipping.
//
// No latency, no scratch.
#pragma once

#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

/// The owner writes the controls and keeps them within their ranges.
struct MvolObject {
    std::int32_t enable = 1;
    std::int32_t volumeStep = 20;  ///< 0 (silence) to `maxStep` (unity).
    std::int32_t balance = 10;     ///< 0 (left only) to 2 x `balanceCentre` (right only).
    std::int32_t mute = 0;
    float bypassGain = 1.0f;
    std::int32_t headroomMode = 1;  ///< Non-zero: `inputGain` counts outside the fades too.
    float inputGain = 1.0f;         ///< The make-up gain.
    float boost = 1.0f;             ///< Reported: the gain left for the limiter to apply.
    std::int32_t boostActive = 0;   ///< Reported: 1 while there is such a gain.
    std::int32_t sounding = 0;      ///< While 0, the next block that is not muted fades in.
    std::int32_t maxStep = 100;
    std::int32_t balanceCentre = 10;
    const float* taper = nullptr;
    const float* balanceTable = nullptr;
};

DspStatus orv_mvol_create(MvolObject** out, void* workspace, DspAllocator allocator, void* user);
void orv_mvol_process(MvolObject* volume, const StereoIo* io, int frames);

std::uint8_t orv_mvol_getVersion(std::int32_t index);

}  // namespace orv
