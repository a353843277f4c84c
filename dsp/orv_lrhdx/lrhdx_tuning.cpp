// Derives gains and filters from the bass level and the speaker size, at the start of a block.

#include <utility>

#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

void deriveGains(LrhdxState& chain) {
    const int sizeHz = orv_lrhdx_getSpeakerSizeHz(&chain);
    const auto f = static_cast<float>(sizeHz);

    // The mix leaves the headroom that the two peaks are about to use.
    float headroom = 0.707f / (1.1f * chain.bassLevel);
    if (sizeHz > 100) headroom /= 1.3395635f;
    const float depth = chain.mixWeight * (1.1f * (6.063393e-6f * (f * f) - 0.005235102f * f + 1.9452411f));
    chain.mixLowpass = -depth * headroom;
    chain.mixDry = (1.0f - depth) * headroom;

    chain.bassGain = lrhdxBassGain(chain.bassLevel, sizeHz);
    chain.bassGainInverse = 1.0f / chain.bassGain;
}

void selectSet(LrhdxState& chain) {
    const bool custom = chain.speakerSize == kLrhdxCustomSize;
    const LrhdxSizeSet& set = custom ? chain.customSet : (*chain.sizeTable)[chain.speakerSize];
    chain.lowpassSet = &set.lowpass;
    chain.highpassSet = &set.highpass;
    chain.runState->shapeA = LrhdxPeakShape::of(set.filterA);
    chain.runState->shapeB = LrhdxPeakShape::of(set.filterB);
    chain.runState->shapeC = LrhdxShelfShape::of(set.filterC);
    if (custom) {
        chain.extendedBassLevel = set.extendedBassLevel;
        chain.highPassRatio = set.highPassRatio;
    }
}

void deriveFilters(LrhdxState& chain) {
    const LrhdxRunState& run = *chain.runState;
    const float peakGain = lrhdxPeakGain(chain.bassLevel, orv_lrhdx_getSpeakerSizeHz(&chain));
    chain.filterA = chain.liftsBass() ? run.shapeA.withGain(peakGain) : kIdentityBiquad;
    chain.filterB = chain.liftsBass() ? run.shapeB.withGain(peakGain) : kIdentityBiquad;
    chain.filterC = chain.bassGain > 1.0f ? run.shapeC.withGain(chain.bassGain) : kIdentityFirstOrder;
}

}  // namespace

void lrhdxRetune(LrhdxState& chain) {
    if (std::exchange(chain.dirtyGain, 0)) deriveGains(chain);
    if (std::exchange(chain.dirtySet, 0)) selectSet(chain);
    if (std::exchange(chain.dirtyFilters, 0)) deriveFilters(chain);
}

}  // namespace orv
