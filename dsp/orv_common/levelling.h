// What the look-ahead gain stages of the bass chain and the loudness leveller have in common.
//
// A stage delays the sound by 20 frames, so that its gain can be on the way down before a peak arrives.
// Once a block it chooses a target from the levels of the blocks before; once a sample it steps towards it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "orv_common/types.h"

namespace orv {

inline constexpr int kLookAheadFrames = 20;
using LookAheadLine = std::array<float, kLookAheadFrames>;

/// Writes `frames` + `kLookAheadFrames` magnitudes, each the larger channel's: those of a delayed block
/// and then those of the frames still in its lines.
void lookAheadEnvelope(const StereoIo& delayed, int frames, const LookAheadLine& left,
                       const LookAheadLine& right, float* envelope);

/// Follows the leading edge of an envelope and counts down until its last peak leaves the delay.
struct PeakHold {
    static constexpr int kLead = kLookAheadFrames - 1;

    float level = 0.0f;
    std::int32_t framesLeft = 0;

    /// `envelope` points at the frame that is being played.
    void follow(const float* envelope, float decay) {
        if (envelope[kLead] > level) {
            level = envelope[kLead];
            framesLeft = kLead;
        } else {
            level *= decay;
            framesLeft -= framesLeft > 0;
        }
    }

    /// Whether a gain that keeps rising by `step` would take the peak beyond full scale.
    [[nodiscard]] bool overshoots(float gain, float step) const {
        return (static_cast<float>(framesLeft) * step + gain) * level > 1.0f;
    }

    /// The fall per frame that brings a boost down to 1 just as the peak is played.
    [[nodiscard]] float retreat(float gain) const {
        return std::fabs(1.0f - gain) / static_cast<float>(framesLeft + 1);
    }
};

/// One measurement of each of the last `Blocks` blocks.
template <class T, int Blocks>
struct BlockRing {
    std::array<T, Blocks> entries{};
    std::int32_t index = 0;

    void push(T value) {
        entries[index] = value;
        skip();
    }

    void skip() { index = (index + 1) % Blocks; }

    [[nodiscard]] T sum() const { return std::accumulate(entries.begin(), entries.end(), T{}); }
    [[nodiscard]] T mean() const { return sum() / Blocks; }
};

/// The levels of the last 300 blocks, oldest first. On every block an entry k blocks old shrinks by
/// 1.00002^k, so a loud passage restrains the gain fully at first and then lets go ever faster.
struct FadingHistory {
    static constexpr int kBlocks = 300;

    std::array<float, kBlocks> levels{};

    // The two differ only in how they round.

    void pushAndDivide(float level);
    void pushAndMultiply(float level);

    /// The gain that takes the largest entry to full scale, or `otherwise` when all are 0.
    [[nodiscard]] float gainLimit(float otherwise) const;
};

// A first stage's target creeps: up by 0.5 % a block while there is headroom, down by 0.1 % a block while
// the sound is dense or absent.

float raisedTarget(float target, float maxGain, float meanPeak);
float relaxedTarget(float target);
float limitedTarget(float target, float limit);

/// The power to which a second stage raises its gain. It drifts from 1 towards 0.4 as the peaks get louder.
float nextGainExponent(float exponent, float meanPeak);

/// Stands in for digital silence, so that filters and level measurements never run down to 0. Both
/// channels get the same 256 values over and over: below 3e-7 and 4.6e-8 on average, times `scale`.
void fillWithSilenceNoise(const StereoIo& io, int frames, float scale);

}  // namespace orv
