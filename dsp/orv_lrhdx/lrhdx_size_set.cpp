/*
 * Designs the filters for a speaker size, checks their stability, and converts peaks and shelves
 * between coefficients and shapes that carry no gain. The chain takes a designed filter apart once
 * with of(), when a set is selected, and then calls withGain() whenever the bass level asks for a
 * new gain. That avoids a new design for each change of level.
 */
#include "orv_lrhdx/lrhdx_size_set.h"

#include <algorithm>

#include "orv_design/stability.h"

namespace orv {

LrhdxSizeSet lrhdxDesignSizeSet(int sizeHz, int sampleRate, float highPassRatio, float extendedBassLevel,
                                float level) {
    LrhdxSizeSet set{};
    orv_design_lrhdxCrossover(&set.lowpass, &set.highpass, sizeHz, sampleRate, highPassRatio);
    orv_design_lrhdxAnalysisFilters(&set.filterA, &set.filterB, sizeHz, sampleRate, extendedBassLevel, level);
    orv_design_lrhdxHighShelf(&set.filterC, sizeHz, sampleRate, level);
    set.frequencyHz = static_cast<float>(sizeHz);
    set.level = level;
    // For a custom set, selectSet() copies this ratio and the extended bass level back into the
    // chain.
    set.highPassRatio = highPassRatio;
    set.extendedBassLevel = extendedBassLevel;
    return set;
}

LrhdxSizeTable lrhdxDesignPresets(int sampleRate) {
    LrhdxSizeTable table{};
    std::ranges::transform(kLrhdxPresetSizesHz, table.begin(), [sampleRate](int sizeHz) {
        LrhdxSizeSet set = lrhdxDesignSizeSet(sizeHz, sampleRate, kLrhdxPresetHighPassRatio,
                                              kLrhdxPresetExtendedBassLevel, kLrhdxPresetLevel);
        // The filters are already designed, so this alters the note alone, to 1.3335214.
        set.level += 1.0f;
        return set;
    });
    return table;
}

bool lrhdxHasStableBassFilters(const LrhdxSizeSet& set) {
    // The gain moves only the zeros, but taking a filter apart rounds its poles anew.
    return isStable(set.lowpass.biquad) && isStable(LrhdxPeakShape::of(set.filterA).withGain(1.0f)) &&
           isStable(LrhdxPeakShape::of(set.filterB).withGain(1.0f)) &&
           isStable(LrhdxShelfShape::of(set.filterC).withGain(1.0f));
}

bool lrhdxHasStableHighPass(const LrhdxSizeSet& set) {
    // At a ratio of 0 the first-order section's zero cancels its pole exactly.
    const FirstOrderCoefs& first = set.highpass.firstOrder;
    // A pole at 1 lies on the unit circle, not inside it, hence the separate case.
    return isStable(set.highpass.biquad) && (isStable(first) || (first.b0 == 1.0f && first.a1 == 1.0f));
}

// The gain drops out of b0 + b2, which is twice the scale. With b0 = 1.2, b2 = 0.4, a1 = 1.44 and
// a2 = -0.6, the scale is 0.8, the cosine 0.9 and the width 0.25. The sum must not be 0, so the
// set has to be designed first.
LrhdxPeakShape LrhdxPeakShape::of(const BiquadCoefs& peak) {
    const float outerTaps = peak.b0 + peak.b2;
    const float scale = outerTaps / 2.0f;
    return {scale, peak.a1 / outerTaps, peak.a2 / scale + 1.0f};
}

// The gain enters b0 and b2 only, so the poles stay put. The shape above with a gain of 2 has k =
// 0.5 and gives back 1.2 and 0.4.
BiquadCoefs LrhdxPeakShape::withGain(float gain) const {
    const float k = width * gain;
    const float a1 = 2.0f * scale * cosine;
    return {(1.0f + k) * scale, -a1, (1.0f - k) * scale, a1, (width - 1.0f) * scale};
}

// Here the gain cancels in b0 + b1: 1.4, -1.0 and a1 = 0.6 give a scale of 0.2 and a cotangent of
// 4.
LrhdxShelfShape LrhdxShelfShape::of(const FirstOrderCoefs& shelf) {
    const float scale = (shelf.b0 + shelf.b1) / 2.0f;
    return {scale, shelf.a1 / scale + 1.0f};
}

// With a scale of 1 / (1 + cotangent), the lowest frequencies pass unchanged and the highest are
// multiplied by the gain.
FirstOrderCoefs LrhdxShelfShape::withGain(float gain) const {
    return {(1.0f + cotangent * gain) * scale, (1.0f - cotangent * gain) * scale, (cotangent - 1.0f) * scale};
}

}  // namespace orv
