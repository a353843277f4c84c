/*
 * Computes the filters of a bass enhancer from a speaker size in Hz, an output rate and level
 * settings. The size is first turned into a corner frequency, from which the crossover pairs, the
 * two peaking analysis filters and the first-order shelf take their own frequencies. Levels that
 * call for no boost give identity filters instead.
 */
#include "orv_design/lrhdx_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orv_design/bands.h"

namespace orv {
namespace {

using std::numbers::pi;

constexpr float kRoot2 = std::numbers::sqrt2_v<float>;
constexpr float kMinBiquadRatio = 0.05f;

/// Where the speaker's corner is taken to lie, as a share of its nominal size.
template <class Real>
Real cornerShare(Real sizeHz) {
    // A size of 100 gives 0.770, a corner near 77 Hz; 400 gives 0.870, near 348 Hz.
    return Real(0.00033211955) * sizeHz + Real(0.7368902);
}

float tangent(float angle) { return static_cast<float>(std::tan(static_cast<double>(angle))); }

LrhdxFilterSet lowpassSet(float k) {
    // Dividing through by k squared leaves the formulas in c = 1 / k, so k must not be zero here.
    // The high-pass below works in k itself and accepts zero.
    const float c = 1.0f / k;
    const float b = 1.0f / (c + 1.0f);
    const float g = 1.0f / (c * c + kRoot2 * c + 1.0f);
    return {{b, b, (c - 1.0f) / (c + 1.0f)},
            {g, 2.0f * g, g, (2.0f * c * c - 2.0f) * g, -(c * c - kRoot2 * c + 1.0f) * g}};
}

LrhdxFilterSet highpassSet(float k) {
    const float b = 1.0f / (k + 1.0f);
    const float g = 1.0f / (k * k + kRoot2 * k + 1.0f);
    return {{b, -b, (1.0f - k) / (1.0f + k)},
            {g, -2.0f * g, g, (2.0f - 2.0f * k * k) * g, -(k * k - kRoot2 * k + 1.0f) * g}};
}

double bandwidthFactor(double cornerHz) {
    if (cornerHz < 100.0) return 1.7;
    if (cornerHz < 200.0) return 1.2;
    if (cornerHz < 300.0) return 1.35;
    return cornerHz < 400.0 ? 1.55 : 1.7;
}

/// `centre` and `width` in radians per sample.
BiquadCoefs peak(double centre, double width, double gain) {
    // Takes the form of a peaking boost: the gain is reached at the centre, while 0 Hz and half
    // the rate stay at 1.
    const double t = std::tan(width * 0.5);
    const double d = 1.0 / (t + 1.0);
    const double a1 = 2.0 * std::cos(centre) * d;
    return PreciseBiquad{(1.0 + t * gain) * d, -a1, (1.0 - t * gain) * d, a1, -(1.0 - t) * d}.rounded();
}

}  // namespace

double lrhdxSizeFactor(int sizeHz) {
    struct Step {
        int upToHz;
        double factor;
    };
    constexpr Step kSteps[]{{60, 1.377}, {100, 1.262}, {200, 1.187},
                            {300, 1.04}, {400, 0.972}, {500, 0.9826}};
    // The first match wins, so the steps must stay in ascending order. Limits are inclusive: 60
    // gives 1.377, 61 gives 1.262 and 501 falls through to 1.07.
    for (const Step& step : kSteps) {
        if (sizeHz <= step.upToHz) return step.factor;
    }
    return 1.07;
}

void orv_design_lrhdxCrossover(LrhdxFilterSet* lowpass, LrhdxFilterSet* highpass, int sizeHz, int sampleRate,
                               float highPassRatio) {
    const auto size = static_cast<float>(sizeHz);
    const float share = cornerShare(size);
    // This is already half the angle per sample, as the tangent needs. For a size of 100 the
    // low-pass multiplier is about 1.926, which puts it near 148 Hz against the 77 Hz corner.
    const float corner = std::numbers::pi_v<float> * size * share / static_cast<float>(sampleRate);
    *lowpass = lowpassSet(tangent((1.9793812f - 0.0006936957f * size * share) * corner));
    *highpass = highpassSet(tangent(corner * highPassRatio));
    // As the ratio nears 0 both poles of the biquad approach the unit circle at 0 Hz. The negated
    // test also sends NaN to the identity. The first-order filter is kept.
    if (!(highPassRatio >= kMinBiquadRatio)) highpass->biquad = kIdentityBiquad;
}

void orv_design_lrhdxAnalysisFilters(BiquadCoefs* a, BiquadCoefs* b, int sizeHz, int sampleRate,
                                     float extendedBassLevel, float level) {
    const double lift = static_cast<double>(level) + 1.0;
    if (lift <= 1.0) {
        *a = *b = kIdentityBiquad;
        return;
    }
    const double cornerHz = sizeHz * cornerShare<double>(sizeHz);
    const double q = bandwidthFactor(cornerHz);
    const double gain = lrhdxPeakGain(lift, sizeHz);
    // A level of 0 halves the first filter's width and 1 gives it in full; the second filter's
    // width does not depend on it.
    const double extension = 0.5 * static_cast<double>(extendedBassLevel) + 0.5;
    *a = peak(3.8704422 * cornerHz / sampleRate, q * 2.0 * pi * cornerHz / sampleRate * extension, gain);
    *b = peak(0.77 * 1.25 * 2.0 * pi * cornerHz / sampleRate, q * 5.340708 * cornerHz / sampleRate, gain);
}

void orv_design_lrhdxHighShelf(FirstOrderCoefs* out, int sizeHz, int sampleRate, float level) {
    const double gain = lrhdxBassGain(static_cast<double>(level) + 1.0, sizeHz);
    if (gain <= 1.0) {
        *out = kIdentityFirstOrder;
        return;
    }
    // Beyond half the rate the tangent would turn negative, and the negative c would put the pole
    // outside the unit circle.
    const double cornerHz = std::min(1.5 * sizeHz * cornerShare<double>(sizeHz), sampleRate / 2.0);
    const double c = 1.0 / std::tan(pi * cornerHz / sampleRate);
    // The result has a gain of 1 at 0 Hz and `gain` at half the rate.
    const double d = 1.0 / (c + 1.0);
    *out = {static_cast<float>((c * gain + 1.0) * d), static_cast<float>((1.0 - c * gain) * d),
            static_cast<float>(-(1.0 - c) * d)};
}

}  // namespace orv
