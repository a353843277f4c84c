// L1 scaling of a cascade: shares the gain out among the sections so that no output or state of any of
// them can exceed the input's peak, which is what fixed-point arithmetic needs.
#pragma once

namespace orv {

inline constexpr int kScalingPassFrames = 128;

/// The size of the work area: two states and three sums per section, and three buffers.
constexpr int sectionScalingFloats(int nSections) { return 5 * nSections + 3 * kScalingPassFrames; }

float orv_design_absSum128(const float* samples);

/// Rescales the sections and replaces the cascade's gain, taken to be 1, by the one that restores the
/// overall response. A cascade whose response overflows or vanishes is left as it is.
void orv_design_sectionScaling(float* cascade, int nSections, float* work);

}  // namespace orv
