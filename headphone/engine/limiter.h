// The look-ahead limiter at the end of the renderer, which keeps the ears within full scale.
//
//     peak of each 32 samples -> attack and release -> moving average -> soft knee -> gain -> clip
//
// All channels share one gain, so the image stays put. Latency: 32 samples. No scratch.
#pragma once

#include <array>
#include <cstdint>

#include "engine/config.h"

namespace orv {

struct VynLimiter {
    static constexpr std::uint32_t kMaxChannels = 8;
    static constexpr std::uint32_t kSubBlock = 32;  ///< Also the look-ahead.
    static constexpr std::uint32_t kAverageLength = 32;

    float clipLevel = 0.0f;
    float lowThreshold = 0.0f;   ///< Where the knee begins.
    float highThreshold = 0.0f;  ///< Where it flattens once more.
    float ceiling = 1.0f;
    float activeCeiling = 0.0f;  ///< The ceiling that the three levels were computed for.

    /// The end of the previous block's input, then this block's.
    std::array<std::array<float, kSubBlock + kVynBlockFrames>, kMaxChannels> buffers{};
    float peakCarry = 0.0f;  ///< The peak of the previous block's last sub-block.
    std::array<float, kVynBlockFrames / kSubBlock> envelope{};
    std::array<float, kAverageLength> smoothed{};
    float smoothedSum = 0.0f;
};

void vyn_limiter_init(VynLimiter* limiter);

/// Works in place on whole sub-blocks, at most one block of them.
void vyn_limiter_process(float* const* channels, std::uint32_t channelCount, std::uint32_t frames,
                         VynLimiter* limiter);

}  // namespace orv
