/*
 * Derives a bass enhancer's filters from the speaker size given in Hz. Each resonator set is a
 * first-order low-pass and two resonators whose frequencies and gains follow from the size. The
 * custom version builds one set for the audio size and one for the analysis size, then adds an
 * all-pass that depends on the audio size alone.
 */
#include "orv_design/lrhd_design.h"

#include <cmath>
#include <numbers>

#include "orv_design/bands.h"

namespace orv {
namespace {

using std::numbers::pi;

/// From this size on, the upper filters keep a fixed distance instead of a fixed ratio.
constexpr double kSmallSpeakerHz = 275.0;

struct Resonance {
    double frequencyHz, gainDb, q;
};

enum class Cosine { kSingle, kDouble };

/// Exactly 3 dB down at the size.
LrhdLowPassCoefs lowPass(double sizeHz, int sampleRate) {
    constexpr double kLogOf3Db = 0.6907755278982138;
    const double w = 2.0 * pi * sizeHz;
    // The exponential is 1.995, the power ratio of 3 dB, so the root is about 0.998. Both w and k
    // are per second, not per sample.
    const double k = 2.0 * std::sqrt(std::exp(kLogOf3Db) - 1.0) * sampleRate;
    return {static_cast<float>(w / (w + k)), static_cast<float>((k - w) / (w + k))};
}

LrhdResonatorCoefs resonator(const Resonance& resonance, int sampleRate, Cosine precision) {
    const auto [frequencyHz, gainDb, q] = resonance;
    const double w = 2.0 * pi * frequencyHz / sampleRate;
    // The poles lie at this radius, and a2 is minus its square. The root in the next line is real
    // only for q of at least 0.5.
    const double radius = std::exp(-pi * frequencyHz / (sampleRate * q));
    const double a1 = 2.0 * radius * std::cos(w * std::sqrt(1.0 - 1.0 / (4.0 * q * q)));
    const double a2 = -std::exp(-2.0 * pi * frequencyHz / (sampleRate * q));

    const double cosW =
        precision == Cosine::kSingle ? static_cast<double>(static_cast<float>(std::cos(w))) : std::cos(w);
    // These are the distances of the denominator and numerator from zero at the centre frequency.
    // Their ratio sets b so that the gain there is gainDb. The numerator vanishes at 0 Hz and half
    // the rate, so the frequency must lie between them. The precision choice affects b only.
    const double poles = std::hypot(std::cos(2.0 * w) - a1 * cosW - a2, std::sin(2.0 * w) - a1 * std::sin(w));
    const double zeros = std::hypot(std::cos(2.0 * w) - 1.0, std::sin(2.0 * w));
    const double b = std::pow(10.0, gainDb / 20.0) * poles / zeros;
    return {static_cast<float>(-b), static_cast<float>(a1), static_cast<float>(a2)};
}

}  // namespace

void orv_design_lrhdResonators(int sampleRate, LrhdResonatorSet* out, double sizeHz) {
    const bool low = sizeHz < kSmallSpeakerHz;
    // A size of 100 gives 101 and 175 Hz. A size of exactly 275 takes the second branch: 288.75
    // Hz, then 147 Hz more, 435.75.
    const Resonance first = low ? Resonance{sizeHz * 1.01, -2.5, 2.1} : Resonance{sizeHz * 1.05, 1.5, 1.77};
    const Resonance second =
        low ? Resonance{sizeHz * 1.75, 6.1, 1.34} : Resonance{first.frequencyHz + 147.0, 5.4, 1.82};
    *out = {lowPass(sizeHz, sampleRate), resonator(first, sampleRate, Cosine::kSingle),
            resonator(second, sampleRate, Cosine::kDouble)};
}

void orv_design_lrhdCustomSize(int sampleRate, LrhdCustomCoefs* out, double audioSizeHz,
                               double analysisSizeHz) {
    orv_design_lrhdResonators(sampleRate, &out->audio, audioSizeHz);
    orv_design_lrhdResonators(sampleRate, &out->analysis, analysisSizeHz);

    const double allPassHz =
        audioSizeHz < kSmallSpeakerHz ? audioSizeHz * 2.835 : audioSizeHz * 1.701 + 283.5;
    const BiquadBandSpec allPass{kBandAllPass, static_cast<float>(allPassHz), 1.0f, 0.0f, 0};
    const BiquadDesignRequest request{1, &allPass, sampleRate};
    // The identity replaces the whole block, since a rejected band leaves it unwritten.
    if (orv_design_biquadCascade(&request, out->clarityAllPass.data()) != kDspOk) {
        out->clarityAllPass = kIdentityCascade;
    }
}

}  // namespace orv
