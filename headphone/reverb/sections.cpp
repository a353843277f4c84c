/*
 * Runs the low-pass pair, the allpasses and the plain delays over blocks of any length. Both kinds
 * of delay line share one circular walk and differ only in what they do with a sample and its
 * slot. State is kept between calls, so a signal may be cut into blocks at any point.
 */
#include "reverb/sections.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace orv {
namespace {

/// Rounds a dying tail to zero long before it turns subnormal and slow.
float withoutSubnormals(float x) {
    // Near 1e-18 floats lie about 1e-25 apart, so a much smaller x is lost in the sum and the
    // difference is exactly 0, while ordinary samples pass unchanged. The compiler must not be
    // allowed to cancel the two guards.
    constexpr float kGuard = 1e-18f;
    return x + kGuard - kGuard;
}

float lowPassStep(VynLowPass& filter, float x) {
    // Needs the previous input and output, so `x1` is replaced only afterwards.
    filter.y1 = withoutSubnormals(filter.b0 * x + filter.b1 * filter.x1 - filter.a1 * filter.y1);
    filter.x1 = x;
    return filter.y1;
}

/// Hands `step` each sample with its slot of the line. Up to the line's end no sample depends on
/// another, so those stretches vectorise.
VynStatus walkLine(VynDelayLine& line, std::uint32_t frames, float* buffer, auto step) {
    if (line.length == 0 || !line.buffer) return VYN_ERR_BAD_ARGUMENT;
    while (frames > 0) {
        // Relies on `index` being below `length`. With length 20, index 15 and 30 frames the
        // stretches are 5, 20 and 5 samples, and the index ends at 5.
        const std::uint32_t count = std::min(frames, line.length - line.index);
        float* slots = line.buffer + line.index;
        for (std::size_t i = 0; i < count; ++i) step(buffer[i], slots[i]);
        line.index = line.index + count == line.length ? 0 : line.index + count;
        buffer += count;
        frames -= count;
    }
    return VYN_OK;
}

}  // namespace

VynStatus vyn_reverb_lowpass(std::array<VynLowPass, 2>* filters, std::uint32_t frames,
                             float* const* buffers) {
    // Works on copies, which cannot overlap the sample buffers, so the compiler may keep the state
    // in registers. They are written back at the end.
    auto [left, right] = *filters;
    if (left.order == 0 || right.order != left.order) return VYN_ERR_BAD_ARGUMENT;
    for (std::uint32_t pass = 0; pass < left.order; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            buffers[0][i] = lowPassStep(left, buffers[0][i]);
            buffers[1][i] = lowPassStep(right, buffers[1][i]);
        }
    }
    *filters = {left, right};
    return VYN_OK;
}

VynStatus vyn_reverb_allpass(VynAllpass* line, std::uint32_t frames, float* buffer) {
    return walkLine(*line, frames, buffer,
                    [gain = line->gain, through = line->throughGain](float& sample, float& slot) {
                        // Both values are read first because the next two lines overwrite them.
                        // The slot receives the input plus feedback, to return `length` samples
                        // later.
                        const float x = sample, delayed = slot;
                        slot = withoutSubnormals(gain * delayed + x);
                        sample = withoutSubnormals(through * delayed - gain * x);
                    });
}

VynStatus runDelayLine(VynDelayLine* line, std::uint32_t frames, float* buffer) {
    // The new sample takes the slot of the one written `length` samples ago, which comes out in
    // its place.
    return walkLine(*line, frames, buffer, [](float& sample, float& slot) { std::swap(sample, slot); });
}

}  // namespace orv
