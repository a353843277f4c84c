// The filters and delay lines that the reverberator is made of. All work in place.
#pragma once

#include <array>
#include <cstdint>

#include "fnd/status.h"

namespace orv {

/// y = b0 x + b1 x1 - a1 y1, applied `order` times.
struct VynLowPass {
    std::uint32_t order = 1;
    float a0 = 1.0f, a1 = 0.0f, b0 = 0.0f, b1 = 0.0f;
    float x1 = 0.0f, y1 = 0.0f;
};

struct VynDelayLine {
    std::uint32_t length = 0;
    std::uint32_t index = 0;
    float* buffer = nullptr;
};

struct VynAllpass : VynDelayLine {
    float gain = 0.0f;
    float throughGain = 0.0f;  ///< 1 - gain^2
};

/// Runs the filters of both ears in one loop, so that neither waits for its own last output.
VynStatus vyn_reverb_lowpass(std::array<VynLowPass, 2>* filters, std::uint32_t frames, float* const* buffers);

VynStatus vyn_reverb_allpass(VynAllpass* line, std::uint32_t frames, float* buffer);
VynStatus runDelayLine(VynDelayLine* line, std::uint32_t frames, float* buffer);

}  // namespace orv
