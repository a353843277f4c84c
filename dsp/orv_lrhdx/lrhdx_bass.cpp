// The filters ahead of the gain stages.

#include <algorithm>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

constexpr float kMaxNormaliserGain = 100.0f;
// The level at which the normaliser clips is followed through a one-pole smoother.
constexpr float kLevelSmoothingNew = 0.02f;
constexpr float kLevelSmoothingOld = 0.98f;

/// Copies a channel with the positive half of its wave clipped near the recent peak level, which gives
/// the bass even harmonics at any volume. Returns the level at which it clipped.
float normalise(const float* samples, int frames, LrhdxChannel& channel, float target, float* clipped) {
    channel.inputPeaks.push(peakMagnitude(samples, frames));
    const float meanPeak = channel.inputPeaks.mean();
    const float gain = meanPeak == 0.0f ? 1.0f : std::min(target / meanPeak, kMaxNormaliserGain);
    const float ceiling = 1.0f / gain;
    std::transform(samples, samples + frames, clipped,
                   [=](float x) { return x * gain > 1.0f ? ceiling : x; });
    return ceiling;
}

StereoIo runNormaliser(LrhdxState& chain, const LrhdxBus& bus, float* work) {
    LrhdxRunState& run = *chain.runState;
    const StereoIo clipped{work, bus.isMono() ? work : work + bus.frames};
    float level = normalise(bus.io.left, bus.frames, bus.left(), chain.normaliserTarget, clipped.left);
    if (bus.isMono()) {
        run.channels.back().inputPeaks.skip();
    } else {
        level = std::max(
            level, normalise(bus.io.right, bus.frames, bus.right(), chain.normaliserTarget, clipped.right));
    }
    run.normaliserLevel = kLevelSmoothingNew * level + kLevelSmoothingOld * run.normaliserLevel;
    return clipped;
}

FirstOrderCoefs rateShelfCoefs(const LrhdxState& chain) {
    const float k = (1.0f - chain.rateShelfWeight) * chain.extendedBassLevel + chain.rateShelfWeight;
    return {chain.rateRecord->b0 * k, chain.rateRecord->b1 * k, chain.rateRecord->a1};
}

}  // namespace

void lrhdxShapeBass(LrhdxState& chain, const LrhdxBus& bus, float* work) {
    const StereoIo clipped = runNormaliser(chain, bus, work);

    LrhdxChannel& left = bus.left();
    LrhdxChannel& right = bus.right();
    BiquadLanes lowpass1(chain.lowpassSet->biquad, left.lowpass[0], right.lowpass[0]);
    BiquadLanes lowpass2(chain.lowpassSet->biquad, left.lowpass[1], right.lowpass[1]);
    FirstOrderLanes rateShelf(rateShelfCoefs(chain), left.rateShelf, right.rateShelf);
    BiquadLanes peakA(chain.filterA, left.filterA, right.filterA);
    BiquadLanes peakB(chain.filterB, left.filterB, right.filterB);

    // With the mix out of use the low band is still followed, ready for when the bass level rises.
    const bool mixes = bus.isMono() || chain.liftsBass();
    const Lanes lowWeight = splat(mixes ? chain.mixLowpass : 0.0f);
    const Lanes dryWeight = splat(mixes ? chain.mixDry : 1.0f);

    const StereoIo io = bus.io;
    for (int i = 0, frames = bus.frames; i < frames; ++i) {
        const Lanes low = rateShelf(lowpass2(lowpass1(loadFrame(clipped, i))));
        storeFrame(io, i, peakB(peakA(lowWeight * low + dryWeight * loadFrame(io, i))));
    }

    lowpass1.save(left.lowpass[0], right.lowpass[0]);
    lowpass2.save(left.lowpass[1], right.lowpass[1]);
    rateShelf.save(left.rateShelf, right.rateShelf);
    peakA.save(left.filterA, right.filterA);
    peakB.save(left.filterB, right.filterB);
}

}  // namespace orv
