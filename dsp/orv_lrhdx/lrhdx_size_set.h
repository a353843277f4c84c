// The coefficients that belong to one speaker size, and how the chain retunes them to its bass level.
#pragma once

#include <array>

#include "orv_common/types.h"
#include "orv_design/lrhdx_design.h"

namespace orv {

struct LrhdxSizeSet {
    LrhdxFilterSet lowpass;
    LrhdxFilterSet highpass;
    BiquadCoefs filterA;      ///< The peak below the speaker's corner.
    BiquadCoefs filterB;      ///< The peak at the corner.
    FirstOrderCoefs filterC;  ///< The shelf between the gain stages.
    float frequencyHz;        ///< 0 in a set that has not been designed.
    float level;              ///< A note of what the set was designed for; the chain does not read it.
    float highPassRatio;
    float extendedBassLevel;
};

static_assert(sizeof(LrhdxSizeSet) == 33 * sizeof(float));

inline constexpr std::array kLrhdxPresetSizesHz{40, 60, 100, 120, 150, 200, 250, 300, 400, 500, 600};
using LrhdxSizeTable = std::array<LrhdxSizeSet, kLrhdxPresetSizesHz.size()>;

// The presets put the high-pass at half the corner and are designed for the bass level at which a new
// chain starts.
inline constexpr float kLrhdxPresetHighPassRatio = 0.5f;
inline constexpr float kLrhdxPresetExtendedBassLevel = 0.8f;
inline constexpr float kLrhdxPresetLevel = 0.3335214f;

LrhdxSizeSet lrhdxDesignSizeSet(int sizeHz, int sampleRate, float highPassRatio, float extendedBassLevel,
                                float level);
LrhdxSizeTable lrhdxDesignPresets(int sampleRate);

/// Whether the filters that the chain derives from the set are finite and stable at any bass level.
bool lrhdxHasStableBassFilters(const LrhdxSizeSet& set);
bool lrhdxHasStableHighPass(const LrhdxSizeSet& set);

/// A peaking filter without its gain.
struct LrhdxPeakShape {
    float scale, cosine, width;

    static LrhdxPeakShape of(const BiquadCoefs& peak);
    [[nodiscard]] BiquadCoefs withGain(float gain) const;
};

/// A first-order high shelf without its gain.
struct LrhdxShelfShape {
    float scale, cotangent;

    static LrhdxShelfShape of(const FirstOrderCoefs& shelf);
    [[nodiscard]] FirstOrderCoefs withGain(float gain) const;
};

}  // namespace orv
