#include <algorithm>
#include <array>

#include "orv_common/lanes.h"
#include "orv_hardlimiter/hardlimiter.h"

namespace orv {
namespace {

constexpr int kSteps = 128;
constexpr float kStepsPerUnit = 32.0f;
constexpr int kStepsPerKnot = 8;

/// The share of a sample that is taken off it, for magnitudes from 0 to 4 in quarters.
constexpr double kKnots[kSteps / kStepsPerKnot + 1] = {
    0.057728, 0.0684051, 0.0995518, 0.148605, 0.211585, 0.283516, 0.358961, 0.432635, 0.500025,
    0.557957, 0.605013,  0.641695,  0.670238, 0.693923, 0.715773, 0.736454, 0.751238};

constexpr auto kCurve = [] {
    std::array<float, kSteps + 1> curve{};
    for (int step = 0; step <= kSteps; ++step) {
        const int knot = std::min(step, kSteps - 1) / kStepsPerKnot;
        const double beyond = static_cast<double>(step) / kStepsPerKnot - knot;
        curve[step] = static_cast<float>(kKnots[knot] + (kKnots[knot + 1] - kKnots[knot]) * beyond);
    }
    return curve;
}();

}  // namespace

void orv_hardlimiter_softClip(float* buffer, int frames, float drive) {
    for (int i = 0; i < frames; ++i) {
        const float driven = buffer[i] * drive;
        // Whatever lies past the end of the curve, a NaN included, reads its last entry.
        const float position = smaller(kStepsPerUnit * magnitude(driven), float{kSteps});
        const int step = std::min(static_cast<int>(position), kSteps - 1);
        const float cut =
            kCurve[step] + (kCurve[step + 1] - kCurve[step]) * (position - static_cast<float>(step));
        buffer[i] = (1.0f - cut) * driven;
    }
}

}  // namespace orv
