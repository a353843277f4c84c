// The listening half of dialog enhancement.
#pragma once

#include "orv_vcro/vcro.h"

namespace orv {

/// Listens to one block and returns the gain to reach by its end. `work` holds `frames` floats.
float vcroDetectGain(VcroObject& enhancer, const StereoIo& io, int frames, float* work);

}  // namespace orv
