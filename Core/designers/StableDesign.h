// Designs from values that nobody has checked.
//
// A control stores whatever the host sends. Close to 0 Hz and to half the rate, rounding to float puts
// a pole on or outside the unit circle, and one such block of coefficients would ruin the filter's
// state for good. These move the value to the nearest that is fit to run, and leave a fit one as it is.
#pragma once

#include <optional>

#include "orv_design/bands.h"
#include "orv_design/butterworth.h"
#include "orv_design/lrhd_design.h"

namespace orv {

/// Nothing for a cutoff that is not below half the rate.
std::optional<float> NearestStableCutoff(ButterworthDesign design, int order, int sampleRate, float cutoffHz);

/// Where there is no such cutoff, it answers `kDspOutOfRange` and leaves `out` as it is.
DspStatus DesignStableButterworth(ButterworthDesign design, int order, int sampleRate, float* out,
                                  float cutoffHz);

/// Also limits gain and Q so far that a dozen such bands in series cannot overflow a float.
BiquadBandSpec NearestStableBand(BiquadBandSpec band, int sampleRate);

/// Leaves `out` as it is at a rate that allows no stable design.
void DesignStableCustomSize(int sampleRate, LrhdCustomCoefs* out, float audioSizeHz, float analysisSizeHz);

}  // namespace orv
