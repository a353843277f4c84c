// Whether a design is fit to run.
//
// The design functions follow their formulas for any argument, and rounding to float can push a very
// low pole onto the unit circle or beyond. Whoever designs from unchecked values tests the result.
#pragma once

#include "orv_common/types.h"

namespace orv {

/// False for NaN. Half of an odd rate is rounded down.
constexpr bool isBelowNyquist(float frequencyHz, int sampleRate) {
    const int nyquistHz = sampleRate / 2;
    return frequencyHz < static_cast<float>(nyquistHz);
}

/// Every coefficient is finite and every pole lies strictly inside the unit circle.
bool isStable(const BiquadCoefs& section);
bool isStable(const FirstOrderCoefs& section);
bool isStableCascade(const float* cascade, int nSections);

}  // namespace orv
