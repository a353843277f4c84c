#include "engine/limiter.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>
#include <span>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

constexpr std::uint32_t kSubBlock = VynLimiter::kSubBlock;
static_assert(VynLimiter::kAverageLength == kSubBlock, "Each sub-block goes round the ring once");

constexpr float kAttack = 0.18806368f;
constexpr float kReleaseFast = 0.00041657686f;
constexpr float kReleaseSlow = 0.00020831823f;

// The attack serves an envelope more than twice the level, or above both the level and the knee; the fast
// release one more than 1.414 times the level; the slow release any other.
constexpr float kAttackRatio = 2.0f;
constexpr float kFastReleaseRatio = 1.414f;

// The knee begins at 0.85 of the clip level and flattens once more at 0.95.
constexpr float kLowThresholdShare = 0.85f;
constexpr float kHighThresholdShare = 0.95f;

/// Keeps the division by the average away from 0.
constexpr float kLeastAverage = 1e-10f;

/// The smoothed level moves in steps of 2^-23, so that its release ends at zero.
constexpr float kStepsPerUnit = 0x1p23f;

using Channels = std::span<float* const>;
using SubBlock = std::array<float, kSubBlock>;

void followCeiling(VynLimiter& limiter) {
    if (limiter.ceiling == limiter.activeCeiling) return;
    limiter.activeCeiling = limiter.ceiling > 0.0f ? limiter.ceiling : 1.0f;
    limiter.clipLevel = 1.0f / limiter.activeCeiling;
    limiter.highThreshold = kHighThresholdShare * limiter.clipLevel;
    limiter.lowThreshold = kLowThresholdShare * limiter.clipLevel;
}

/// Magnitudes order like their bit patterns, and an integer maximum vectorises.
float subBlockPeak(Channels channels, std::size_t start) {
    std::int32_t peak = 0;
    for (const float* channel : channels) {
        for (std::size_t i = 0; i < kSubBlock; ++i) {
            peak = std::max(peak, std::bit_cast<std::int32_t>(channel[start + i]) & INT32_MAX);
        }
    }
    return std::bit_cast<float>(peak);
}

void analyse(VynLimiter& limiter, Channels channels, std::uint32_t frames) {
    for (std::size_t c = 0; c < channels.size(); ++c) {
        vyn_vecCopy(channels[c], &limiter.buffers[c][kSubBlock], frames);
    }
    for (std::size_t start = 0; start < frames; start += kSubBlock) {
        const float peak = subBlockPeak(channels, start);
        limiter.envelope[start / kSubBlock] = std::max(limiter.peakCarry, peak);
        limiter.peakCarry = peak;
    }
}

/// For values that are not negative. From 2^23 up every float is whole already. The conversions run in
/// a vector register, because the trip to an integer register and back would slow the recurrence.
float truncated(float x) {
    using Floats = float __attribute__((vector_size(16)));
    using Integers = std::int32_t __attribute__((vector_size(16)));
    if (!(x < 0x1p23f)) return x;
    return __builtin_convertvector(__builtin_convertvector(Floats{x, x, x, x}, Integers), Floats)[0];
}

float smoothingFor(float envelope, float level, float lowThreshold) {
    if (envelope > kAttackRatio * level || envelope > std::max(lowThreshold, level)) return kAttack;
    return envelope > kFastReleaseRatio * level ? kReleaseFast : kReleaseSlow;
}

/// Moves the level towards the envelope for one sub-block and gives its moving average.
SubBlock averagedLevels(VynLimiter& limiter, float envelope) {
    SubBlock averages;
    float level = limiter.smoothed.back();
    float steps = level * kStepsPerUnit;
    float sum = limiter.smoothedSum;
    for (std::size_t i = 0; i < kSubBlock; ++i) {
        const float smoothing = smoothingFor(envelope, level, limiter.lowThreshold);
        steps = truncated(smoothing * envelope * kStepsPerUnit + (1.0f - smoothing) * steps);
        level = steps / kStepsPerUnit;
        sum += level - limiter.smoothed[i];
        limiter.smoothed[i] = level;
        averages[i] = std::max(sum / VynLimiter::kAverageLength, kLeastAverage);
    }
    limiter.smoothedSum = sum;
    return averages;
}

/// The excess over the low threshold is halved, and what then exceeds the high one is halved again.
float gainAt(const VynLimiter& limiter, float level) {
    if (level <= limiter.lowThreshold) return 1.0f;
    float target = (limiter.lowThreshold + level) * 0.5f;
    if (target > limiter.highThreshold) target = (limiter.highThreshold + target) * 0.5f;
    return level > target ? std::min(target, limiter.clipLevel) / level : 1.0f;
}

}  // namespace

void vyn_limiter_init(VynLimiter* limiter) {
    *limiter = {};
    followCeiling(*limiter);
}

void vyn_limiter_process(float* const* channels, std::uint32_t channelCount, std::uint32_t frames,
                         VynLimiter* limiter) {
    followCeiling(*limiter);
    analyse(*limiter, {channels, channelCount}, frames);

    // Left to run on, the sum would gather rounding errors for hours.
    limiter->smoothedSum = std::accumulate(limiter->smoothed.begin(), limiter->smoothed.end(), 0.0f);

    const float clipLevel = limiter->clipLevel;
    for (std::size_t start = 0; start < frames; start += kSubBlock) {
        SubBlock gains = averagedLevels(*limiter, limiter->envelope[start / kSubBlock]);
        for (float& each : gains) each = gainAt(*limiter, each);
        for (std::size_t c = 0; c < channelCount; ++c) {
            const float* delayed = &limiter->buffers[c][start];
            for (std::size_t i = 0; i < kSubBlock; ++i) {
                channels[c][start + i] = std::min(std::max(delayed[i] * gains[i], -clipLevel), clipLevel);
            }
        }
    }
    for (std::size_t c = 0; c < channelCount; ++c) {
        vyn_vecCopy(&limiter->buffers[c][frames], limiter->buffers[c].data(), kSubBlock);
    }
}

}  // namespace orv
