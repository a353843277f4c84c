// The measurements that steer the leveller.

#include <algorithm>
#include <cmath>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_lvlhd/lvlhd_state.h"

namespace orv {
namespace {

constexpr float kSilentPeak = 7e-5f;
// Keeps the count from overflowing when one channel stays silent while the other plays, since the
// release resets the counts only when both are silent.
constexpr std::int32_t kMaxSilentBlocks = 1 << 30;
constexpr std::int32_t kBlocksToSettle = 25;
/// The -0.691 dB by which BS.1770 offsets its K-weighting.
constexpr float kLoudnessOffset = 0.92352784f;

// Needs at least one frame, or it would divide by zero.
float rootMeanSquare(const float* samples, int frames) {
    float sum = 0.0f;
    for (int i = 0; i < frames; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<float>(frames));
}

/// The louder a channel has been for a while, the smaller the peaks that count.
void adaptThreshold(LvlhdChannel& channel) {
    const auto stayIn = [&channel](std::int32_t& regimeBlocks, float threshold) {
        // Worked out before the three counters are cleared, because `regimeBlocks` is one of them.
        // A change of regime thus restarts the count, and the old threshold holds until the new
        // regime has lasted 25 blocks in a row.
        const std::int32_t blocks = std::min(regimeBlocks + 1, kBlocksToSettle);
        channel.loudBlocks = channel.mediumBlocks = channel.quietBlocks = 0;
        regimeBlocks = blocks;
        if (blocks == kBlocksToSettle) channel.adaptiveThreshold = threshold;
    };
    if (channel.rms > 0.1f) {
        stayIn(channel.loudBlocks, 0.01f);
    } else if (channel.rms > 0.01f) {
        stayIn(channel.mediumBlocks, 0.031623f);
    } else {
        stayIn(channel.quietBlocks, 0.1f);
    }
}

}  // namespace

// Runs for each channel on the delayed input, before the first stage applies its gain, and leaves
// its results in the channel for steerFirstStage().
void lvlhdAnalyse(const LvlhdObject& leveller, LvlhdChannel& channel, const float* samples, int frames) {
    channel.peak = peakMagnitude(samples, frames);
    channel.peakHistory10.push(channel.peak);
    channel.silentBlocks =
        channel.peak < kSilentPeak ? std::min(channel.silentBlocks + 1, kMaxSilentBlocks) : 0;

    float threshold = leveller.peakThreshold;
    if (!leveller.fixedPeakThreshold) {
        // From 0, a steady level of 0.5 gives 0.05, 0.095 and 0.1355, so the loud regime begins in
        // the third block.
        channel.rms = 0.1f * rootMeanSquare(samples, frames) + 0.9f * channel.rms;
        adaptThreshold(channel);
        threshold = channel.adaptiveThreshold;
    }
    channel.peakCount = channel.peak > threshold ? countLocalPeaks(samples, frames, threshold) : 0;
}

std::optional<float> lvlhdWeightedLevel(const LvlhdObject& leveller, const StereoIo& io, int frames) {
    LvlhdState& state = *leveller.state;
    BiquadLanes shelf(*leveller.kWeighting1, state.left.kState1, state.right.kState1);
    BiquadLanes highPass(*leveller.kWeighting2, state.left.kState2, state.right.kState2);
    Lanes energy{};
    for (int i = 0; i < frames; ++i) {
        const Lanes weighted = highPass(shelf(loadFrame(io, i)));
        energy += weighted * weighted;
    }
    // Carries the filter memory into the next block; without it each block would start with a
    // jump.
    shelf.save(state.left.kState1, state.right.kState1);
    highPass.save(state.left.kState2, state.right.kState2);

    // The channels' energies are added, not averaged: a weighted 0.1 on both sides gives 0.9235 *
    // sqrt(0.02), about 0.131.
    const float total = energy[0] + energy[1];
    // measureLoudness() turns the missing level into a loudness of 1, which leaves the smoothed
    // loudness alone.
    if (total == 0.0f) return std::nullopt;
    return kLoudnessOffset * std::sqrt(total / static_cast<float>(frames));
}

}  // namespace orv
