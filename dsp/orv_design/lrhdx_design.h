// The filters of the Lowra HDX chain, for a speaker whose response ends at `sizeHz`.
#pragma once

#include "orv_common/types.h"

namespace orv {

/// The two sections from which a filter of any order is put together.
struct LrhdxFilterSet {
    FirstOrderCoefs firstOrder;
    BiquadCoefs biquad;
};

/// The high-pass sits at `highPassRatio` times the speaker's corner. Below a ratio of 0.05 its biquad is
/// the identity.
void orv_design_lrhdxCrossover(LrhdxFilterSet* lowpass, LrhdxFilterSet* highpass, int sizeHz, int sampleRate,
                               float highPassRatio);

/// Two peaks that lift by 1 + `level`: A below the corner, as wide as `extendedBassLevel` makes it, and
/// B at the corner. Both are the identity for a level of 0.
void orv_design_lrhdxAnalysisFilters(BiquadCoefs* a, BiquadCoefs* b, int sizeHz, int sampleRate,
                                     float extendedBassLevel, float level);

/// Lifts everything above the corner by `lrhdxBassGain`, which gives back what the chain's first gain
/// stage takes off.
void orv_design_lrhdxHighShelf(FirstOrderCoefs* out, int sizeHz, int sampleRate, float level);

// The chain retunes these filters to its own bass level by the same two laws, in single precision.
// `lift` is 1 + level.

/// Above this size the peaks lift further, and the chain leaves them more headroom.
inline constexpr int kLrhdxLargestSmallSpeakerHz = 100;

template <class Real>
Real lrhdxPeakGain(Real lift, int sizeHz) {
    return sizeHz > kLrhdxLargestSmallSpeakerHz ? Real(1.2624519) * lift : lift;
}

double lrhdxSizeFactor(int sizeHz);

template <class Real>
Real lrhdxBassGain(Real lift, int sizeHz) {
    const Real curve = Real(0.22138274) * (lift * lift) - Real(0.0067901528) * lift + Real(1.1869731);
    return curve * static_cast<Real>(lrhdxSizeFactor(sizeHz)) * lift;
}

}  // namespace orv
