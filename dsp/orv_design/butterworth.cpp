/*
 * Builds Butterworth filters by placing the analogue pole pairs on a circle and mapping each
 * through the bilinear transform. Both public functions share one routine, which checks its
 * arguments before it writes anything, then emits the optional real pole, the pairs and the gain.
 * Order 0 yields no sections, just the gain.
 */
#include "orv_design/butterworth.h"

#include <cmath>
#include <numbers>

#include "orv_design/stability.h"

namespace orv {
namespace {

using std::numbers::pi;

enum class Pass { kLow, kHigh };

/// `k` is the cutoff, pre-warped for the bilinear transform.
BiquadCoefs realPoleSection(Pass pass, float k) {
    // At a quarter of the rate k = 1, so a1 = 0 and b0 = 0.5: the low-pass is then the mean of two
    // samples.
    const float a1 = (1.0f - k) / (1.0f + k);
    const float b0 = (pass == Pass::kLow ? k : 1.0f) / (k + 1.0f);
    return {b0, pass == Pass::kLow ? b0 : -b0, 0.0f, a1, 0.0f};
}

/// `c` is the real part of the analogue prototype's pole pair.
BiquadCoefs polePairSection(Pass pass, float k, float c) {
    const float k2 = k * k;
    const float a0 = 1.0f - 2.0f * c * k + k2;
    const float b0 = (pass == Pass::kLow ? k2 : 1.0f) / a0;
    const float b1 = (pass == Pass::kLow ? 2.0f * k2 : -2.0f) / a0;
    return {b0, b1, b0, (2.0f - 2.0f * k2) / a0, -(1.0f + 2.0f * c * k + k2) / a0};
}

DspStatus butterworth(Pass pass, int order, int sampleRate, float* out, float cutoffHz) {
    if (order < 0 || !isBelowNyquist(cutoffHz, sampleRate)) return kDspOutOfRange;
    const auto k = static_cast<float>(std::tan(pi * static_cast<double>(cutoffHz) / sampleRate));

    int sections = 0;
    if (order % 2 != 0) setCascadeSection(out, sections++, realPoleSection(pass, k));
    for (int pair = 1; pair <= order / 2; ++pair) {
        // The angle lies in the left half-plane, so c is negative and the poles are stable. Order
        // 4 gives -0.383 and then -0.924, a Q of -1 / (2c) = 1.31 and then 0.54.
        const auto c = static_cast<float>(std::cos((order + 2.0 * pair - 1.0) * pi / (2.0 * order)));
        setCascadeSection(out, sections++, polePairSection(pass, k, c));
    }
    setCascadeGain(out, sections, 1.0f);
    return kDspOk;
}

}  // namespace

DspStatus orv_design_butterworthLowpass(int order, int sampleRate, float* out, float cutoffHz) {
    return butterworth(Pass::kLow, order, sampleRate, out, cutoffHz);
}

DspStatus orv_design_butterworthHighpass(int order, int sampleRate, float* out, float cutoffHz) {
    return butterworth(Pass::kHigh, order, sampleRate, out, cutoffHz);
}

}  // namespace orv
