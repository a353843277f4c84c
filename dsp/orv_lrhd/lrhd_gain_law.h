// The two laws that turn the envelope of the bass into the gain of the enhancement.
//
// Both let the gain g creep towards the point where (level * g)^2 * g meets a target, so that it goes
// with level^(-2/3): a 3:1 compressor, without a root or a division.
#pragma once

#include <cstdint>

#include "orv_common/lanes.h"

namespace orv {

struct LrhdGain {
    static constexpr float kTarget = 0.71f;
    static constexpr float kRate = 0.02f;

    float g;
    float maxGain;

    /// `weighted` is the level times the present gain.
    float approach(float target, float weighted) {
        // Very loud bass makes a step overshoot. Below zero it would swing wider with every sample.
        g = larger(smaller(g + (target - weighted * weighted * g) * kRate, maxGain), 0.0f);
        return g;
    }
};

/// Follows the absolute level.
struct LrhdSimpleFollower {
    LrhdGain gain;
    float detectScale;

    float operator()(float envelope) {
        return gain.approach(LrhdGain::kTarget, detectScale * envelope * gain.g);
    }
};

/// Where the programme's bass peaks and its floor have lately been.
struct LrhdLevelRange {
    static constexpr float k30DbUp = 31.6f;
    static constexpr float k30DbDown = 0.03164557f;
    static constexpr float kMinLevel = 1e-8f;

    float high = k30DbDown;
    float low = kMinLevel;
    float k = k30DbUp;  ///< A running reciprocal of `high`.
    float peak = 0.0f;
    float nextPeak = 0.0f;
    std::int32_t holdCount = 0;
    std::int32_t holdLength = 0;
    std::int32_t armed = 0;  ///< The level has risen since the last hold ran out.

    void track(float x) {
        if (x < peak) {
            hold(x);
        } else {
            rise(x);
        }
        k = smaller(larger((2.0f - k * high) * k, 1.0f), 4096.0f);
    }

private:
    /// A note that stayed below `high`, yet well above the floor, pulls `high` half-way down.
    void hold(float x) {
        nextPeak = larger(x, nextPeak);
        if (++holdCount < holdLength) [[likely]] {
            return;
        }
        if (armed && peak < high && low * k30DbUp < peak) {
            high = (high + larger(peak, low * k30DbUp * k30DbUp)) / 2.0f;
        }
        peak = nextPeak;
        holdCount = 0;
        nextPeak = 0.0f;
        armed = 0;
    }

    /// A rise that starts far below `high` shows where the floor is.
    void rise(float x) {
        peak = x;
        holdCount = 0;
        nextPeak = 0.0f;
        high = larger(x, high);
        if (!armed && low < x && x < high * k30DbDown) {
            low = (low + larger(smaller(x, high * (k30DbDown * k30DbDown)), kMinLevel)) / 2.0f;
        }
        armed = 1;
    }
};

/// Follows the level relative to the recent peaks, so the effect is the same at any playback volume.
struct LrhdLevelIndependentLaw {
    LrhdGain gain;
    LrhdLevelRange range;

    float operator()(float envelope) {
        range.track(envelope);
        // Nearer to the floor than to the peaks the gain all but rests, so that pauses do not pump.
        if (envelope * envelope <= range.low * range.high) {
            return gain.approach(LrhdGain::kTarget * envelope, gain.g * range.low);
        }
        const float level = larger(range.high, 1.0f / 3.0f) * range.k * envelope;
        return gain.approach(LrhdGain::kTarget, gain.g * level);
    }
};

}  // namespace orv
