// Derives gains and filters from the bass level and the speaker size, at the start of a block.

#include <utility>

#include "orv_design/lrhdx_design.h"
#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

// The mix leaves the headroom that the two peaks are about to use: 0.707 over the bass level with 10 % to
// spare, and less again above 100 Hz, where the peaks lift further.
constexpr float kMixHeadroom = 0.707f;
constexpr float kBassLevelMargin = 1.1f;
constexpr float kLargeSpeakerHeadroomCut = 1.3395635f;

/// How deeply the mix takes out the low band, by speaker size: a fitted parabola that falls from 1.9 at
/// 40 Hz to 0.9 near 430 Hz and comes back to 1.1 at 600 Hz.
float mixDepthAt(float sizeHz) {
    return 1.1f * (6.063393e-6f * (sizeHz * sizeHz) - 0.005235102f * sizeHz + 1.9452411f);
}

void deriveGains(LrhdxState& chain) {
    const int sizeHz = orv_lrhdx_getSpeakerSizeHz(&chain);

    float headroom = kMixHeadroom / (kBassLevelMargin * chain.bassLevel);
    if (sizeHz > kLrhdxLargestSmallSpeakerHz) headroom /= kLargeSpeakerHeadroomCut;
    const float depth = chain.mixWeight * mixDepthAt(static_cast<float>(sizeHz));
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
