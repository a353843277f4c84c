// The hard limiter: gives a chain's headroom back as a boost and keeps the peaks under full scale.
//
//   in -+-> delay -------------------------------------------(x)-> clamp or soft clip
//       +-> envelope, loudness, bass share -> gain curve -----^
//
// The gain ramps towards the boost, held back by the recent RMS level, and bends down ahead of any
// peak that it would carry past 0.985.
//
// Latency: `lookAhead` frames, also when disabled. Scratch: 1 float per frame.
#pragma once

#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"

namespace orv {

inline constexpr int kLimiterMinFrames = 48;
inline constexpr int kLimiterMaxFrames = 1024;
inline constexpr int kLimiterMinLookAhead = 60;
inline constexpr int kLimiterMaxLookAhead = 240;

// The bass detector's low-pass for each rate: second-order Butterworth at 250 Hz, to seven digits.
inline constexpr BiquadCoefs kLimiterLowPass48k{0.0002616527f, 0.0005233054f, 0.0002616527f, 1.953728f,
                                                -0.9547746f};
inline constexpr BiquadCoefs kLimiterLowPass44k{0.0003093542f, 0.0006187085f, 0.0003093542f, 1.949637f,
                                                -0.9508749f};
inline constexpr BiquadCoefs kLimiterLowPass32k{0.0005820761f, 0.001164152f, 0.0005820761f, 1.930606f,
                                                -0.9329348f};

struct HardLimiterState;

struct HardLimiterObject {
    std::int32_t enable = 1;  ///< Zero leaves the delay and the bypass gain.
    float inputGain = 1.0f, outputGain = 1.0f, bypassGain = 1.0f;
    std::int32_t lookAhead = 150;          ///< Frames.
    float boost = 1.0f;                    ///< The gain wanted, 1..32.
    std::int32_t softClip = 0;             ///< Non-zero: a soft curve takes the place of the final clamp.
    float clipLevel = 0.2f;                ///< How hard loud passages drive that curve, 0..1.
    const BiquadCoefs* lowPass = nullptr;  ///< The owner points it at the record of its rate.
    HardLimiterState* state = nullptr;

    [[nodiscard]] bool hasRate() const { return lowPass != nullptr; }
};

DspStatus orv_hardlimiter_create(HardLimiterObject** out, void* workspace, DspAllocator allocator,
                                 void* user);

/// Forgets all sound so far. The output then rises from silence within a few milliseconds.
void orv_hardlimiter_reset(HardLimiterObject* limiter);

/// `kDspOutOfRange` for a block length or look-ahead outside its limits. A refusal writes nothing.
DspStatus orv_hardlimiter_process(HardLimiterObject* limiter, const StereoIo* in, const StereoIo* out,
                                  int frames, void* scratch);

/// Multiplies by `drive` and bends the result towards full scale, which it reaches near 2.
void orv_hardlimiter_softClip(float* buffer, int frames, float drive);

std::uint8_t orv_hardlimiter_getVersion(std::int32_t index);
extern const LibVersionEntry orv_hardlimiter_manifest[];

}  // namespace orv
