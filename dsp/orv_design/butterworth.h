// Butterworth low- and high-pass cascades of any order.
//
// `out` receives `sectionsForOrder(order)` sections and a gain of 1. An odd order starts with its
// first-order section, and the pole pairs follow from the highest Q to the lowest.
#pragma once

#include "orv_common/types.h"

namespace orv {

/// `kDspOutOfRange` for a cutoff that is not below half the rate, and for a negative order.
DspStatus orv_design_butterworthLowpass(int order, int sampleRate, float* out, float cutoffHz);
DspStatus orv_design_butterworthHighpass(int order, int sampleRate, float* out, float cutoffHz);

/// Either of the two.
using ButterworthDesign = DspStatus (*)(int order, int sampleRate, float* out, float cutoffHz);

}  // namespace orv
