// Four floats side by side, for loops that run both channels or several filters at once.
//
// Each lane rounds exactly as a lone float would, so putting work in lanes never changes the sound.
// The compiler maps the type to SSE2 on x86 and to whatever another processor has; this is the only
// file of the DSP library that knows the difference.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "orv_common/types.h"

namespace orv {

inline constexpr int kLanes = 4;

/// Arithmetic works lane by lane, a float operand stands for all four, and `x[i]` is one lane.
using Lanes = float __attribute__((vector_size(16)));

/// What comparing `Lanes` gives: -1 in a lane where it holds, else 0. `mask ? a : b` selects.
using LaneMask = std::int32_t __attribute__((vector_size(16)));

inline Lanes splat(float value) { return Lanes{value, value, value, value}; }

/// Four consecutive samples, at any alignment.
inline Lanes loadLanes(const float* samples) {
    Lanes lanes;
    std::memcpy(&lanes, samples, sizeof lanes);
    return lanes;
}

inline void storeLanes(float* samples, Lanes lanes) { std::memcpy(samples, &lanes, sizeof lanes); }

/// Picks four lanes: 0..3 name those of `a`, 4..7 those of `b`.
template <int I0, int I1, int I2, int I3>
Lanes pick(Lanes a, Lanes b) {
    return __builtin_shufflevector(a, b, I0, I1, I2, I3);
}

template <int I0, int I1, int I2, int I3>
Lanes pick(Lanes a) {
    return pick<I0, I1, I2, I3>(a, a);
}

using LaneSquare = std::array<Lanes, kLanes>;

/// Turns four moments of four signals into four signals at four moments, and back.
inline LaneSquare transposed(const LaneSquare& rows) {
    const Lanes low01 = pick<0, 4, 1, 5>(rows[0], rows[1]);
    const Lanes low23 = pick<0, 4, 1, 5>(rows[2], rows[3]);
    const Lanes high01 = pick<2, 6, 3, 7>(rows[0], rows[1]);
    const Lanes high23 = pick<2, 6, 3, 7>(rows[2], rows[3]);
    return {pick<0, 1, 4, 5>(low01, low23), pick<2, 3, 6, 7>(low01, low23), pick<0, 1, 4, 5>(high01, high23),
            pick<2, 3, 6, 7>(high01, high23)};
}

/// One frame as {left, right, 0, 0}.
inline Lanes loadFrame(const StereoIo& io, int frame) { return Lanes{io.left[frame], io.right[frame]}; }

inline void storeFrame(const StereoIo& io, int frame, Lanes lanes) {
    io.left[frame] = lanes[0];
    io.right[frame] = lanes[1];
}

// Branch-free helpers with one spelling for a float and for lanes.

inline float magnitude(float x) { return std::fabs(x); }
inline Lanes magnitude(Lanes x) { return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(x) & INT32_MAX); }

/// Both give `b` when either value is NaN.
inline float larger(float a, float b) { return a > b ? a : b; }
inline float smaller(float a, float b) { return a < b ? a : b; }

#ifdef __SSE2__
inline Lanes larger(Lanes a, Lanes b) { return _mm_max_ps(a, b); }
inline Lanes smaller(Lanes a, Lanes b) { return _mm_min_ps(a, b); }
#else
inline Lanes larger(Lanes a, Lanes b) { return a > b ? a : b; }
inline Lanes smaller(Lanes a, Lanes b) { return a < b ? a : b; }
#endif

inline float largestLane(Lanes x) { return larger(larger(x[0], x[1]), larger(x[2], x[3])); }

}  // namespace orv
