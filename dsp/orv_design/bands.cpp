/*
 * Turns each band's frequency, q and decibel gain into biquad coefficients, kept in double and
 * rounded to float only when stored. designBand converts the units into a Band, section picks the
 * formula by type, and the helpers divide by the leading denominator term. a1 and a2 are the
 * negated denominator terms, so feedback is added and not subtracted. The cascade function checks
 * each frequency before it designs that section, and writes the overall gain last.
 */
#include "orv_design/bands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orv_design/stability.h"

namespace orv {
namespace {

/// A band in the terms that the formulas use.
struct Band {
    double w0;  ///< Radians per sample.
    double q;
    double gain;
    double rootGain;

    [[nodiscard]] double alpha(double quality) const { return std::sin(w0) / (2.0 * quality); }
};

PreciseBiquad dividedBy(double a0, const PreciseBiquad& s) {
    return {s.b0 / a0, s.b1 / a0, s.b2 / a0, s.a1 / a0, s.a2 / a0};
}

/// The given zeros over a resonance at the band's frequency.
PreciseBiquad overResonance(const Band& band, double alpha, double b0, double b1, double b2) {
    return dividedBy(1.0 + alpha, {b0, b1, b2, 2.0 * std::cos(band.w0), -(1.0 - alpha)});
}

// A gain of 2 gives g = 1 and b0 = (1 + 2t) / (1 + t). A gain of 0.5 gives g = 0.5 and b0 = (1 +
// t) / (1 + 2t), the exact reciprocal, so a boost and the equal cut cancel.
PreciseBiquad peaking(const Band& band) {
    const double g = std::min(band.gain, 1.0);
    const double t = std::tan(band.w0 / (3.0 * band.q));
    const double centre = 2.0 * g * std::cos(band.w0);
    return dividedBy(t + g, {t * band.gain + g, -centre, g - t * band.gain, centre, t - g});
}

/// A high shelf is a low shelf mirrored about a quarter of the rate: `side` is 1 for low, -1 for high.
PreciseBiquad shelf(const Band& band, double side) {
    // The floor keeps some damping where the slope is too steep for the gain.
    constexpr double kMinRadicand = 0.0081;
    const double r = band.rootGain;
    const double c = side * std::cos(band.w0);
    // 12 dB with q = 10 gives about 3.99 - 4.48 = -0.49, whose root would be NaN; the floor makes
    // it 0.0081, a root of 0.09.
    const double radicand = (band.gain + 1.0) * (1.0 / band.q - 1.0) + 2.0 * r;
    const double alpha = std::sin(band.w0) * std::sqrt(std::max(radicand, kMinRadicand));
    const double zeros = (r + 1.0) - (r - 1.0) * c;
    const double poles = (r + 1.0) + (r - 1.0) * c;
    // Mirroring replaces z by -z, which flips the sign of the odd terms only: `side` therefore
    // multiplies b1 and a1, while b0, b2 and a2 change through c alone.
    return dividedBy(poles + alpha,
                     {r * (zeros + alpha), side * 2.0 * r * ((r - 1.0) - (r + 1.0) * c), r * (zeros - alpha),
                      side * 2.0 * ((r - 1.0) + (r + 1.0) * c), -(poles - alpha)});
}

PreciseBiquad section(std::int32_t type, const Band& band) {
    const double c = std::cos(band.w0);
    const double gain = band.gain;
    const double alpha = band.alpha(band.q);
    switch (type) {
    case kBandPeaking: return peaking(band);
    case kBandLowShelf: return shelf(band, 1.0);
    case kBandHighShelf: return shelf(band, -1.0);
    case kBandLowPass:
        // This resonance has a gain at the corner equal to the quality passed to alpha. Passing
        // the linear gain thus puts 6 dB there for a quality of about 2, while 0 Hz stays at 1.
        return overResonance(band, band.alpha(gain), (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0);
    case kBandHighPass:
        return overResonance(band, band.alpha(gain), (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0);
    case kBandBandPass: return overResonance(band, alpha, alpha * gain, 0.0, -alpha * gain);
    case kBandAllPass:
        return overResonance(band, alpha, (1.0 - alpha) * gain, -2.0 * c * gain, (1.0 + alpha) * gain);
    case kBandNotch: return overResonance(band, alpha, 1.0, -2.0 * c, 1.0);
    case kBandCookbookPeaking: {
        const double width = alpha / band.rootGain;
        return overResonance(band, width, 1.0 + width * gain, -2.0 * c, 1.0 - width * gain);
    }
    case kBandGain: return {gain, 0.0, 0.0, 0.0, 0.0};
    default: return {1.0, 0.0, 0.0, 0.0, 0.0};
    }
}

}  // namespace

BiquadCoefs PreciseBiquad::rounded() const {
    return {static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2), static_cast<float>(a1),
            static_cast<float>(a2)};
}

PreciseBiquad designBand(const BiquadBandSpec& band, int sampleRate) {
    const auto gainDb = static_cast<double>(band.gainDb);
    const double w0 = 2.0 * std::numbers::pi * static_cast<double>(band.freqHz) / sampleRate;
    const PreciseBiquad s = section(
        band.type,
        {w0, static_cast<double>(band.q), std::pow(10.0, gainDb / 20.0), std::pow(10.0, gainDb / 40.0)});
    // Only the numerator changes sign; negating a1 and a2 too would move the poles and change the
    // response.
    return band.invert ? PreciseBiquad{-s.b0, -s.b1, -s.b2, s.a1, s.a2} : s;
}

DspStatus orv_design_biquadCascade(const BiquadDesignRequest* request, float* out) {
    if (request->count < 0) return kDspOutOfRange;
    for (int k = 0; k < request->count; ++k) {
        const BiquadBandSpec& band = request->bands[k];
        if (!isBelowNyquist(band.freqHz, request->sampleRate)) return kDspOutOfRange;
        setCascadeSection(out, k, designBand(band, request->sampleRate).rounded());
    }
    setCascadeGain(out, request->count, 1.0f);
    return kDspOk;
}

}  // namespace orv
