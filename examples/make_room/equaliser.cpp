/*
 * Builds one correction filter from many responses and applies it to any of them. The constructor
 * averages their power spectra, smooths and inverts the result, and keeps it as a minimum-phase
 * spectrum. The call operator multiplies a response by that spectrum and returns to the time
 * domain. Both pad in the same way, so the responses must share one length for the bins to line
 * up.
 */
#include "equaliser.h"

#include <algorithm>
#include <bit>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

using Spectrum = std::vector<std::complex<double>>;

// Beyond this range a measurement holds little but noise, and the correction levels off.
constexpr double kLowestHz = 70.0;
constexpr double kHighestHz = 15000.0;
// About the sixth root of two. Applied to both sides of a frequency it averages over a third of an
// octave: 891 to 1122 Hz around 1000 Hz.
constexpr double kSixthOfAnOctave = 1.1225;

/// The length is a power of two.
Spectrum transform(const Spectrum& values, bool inverse = false) {
    // Splits into even and odd entries until one value is left, which is its own transform.
    const std::size_t half = values.size() / 2;
    if (half == 0) return values;
    Spectrum parts[2];
    for (std::size_t i = 0; i < values.size(); ++i) parts[i % 2].push_back(values[i]);
    const Spectrum even = transform(parts[0], inverse), odd = transform(parts[1], inverse);

    Spectrum result(values.size());
    for (std::size_t k = 0; k < result.size(); ++k) {
        const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(half);
        // Each half's spectrum repeats after `half` bins. From there on the angle has passed pi,
        // which flips the sign of the odd part without a separate case.
        result[k] = even[k % half] + odd[k % half] * std::polar(1.0, inverse ? angle : -angle);
        // Halving at each level amounts to dividing by the length: three levels give 1/8 for 8
        // values.
        if (inverse) result[k] /= 2.0;
    }
    return result;
}

Spectrum paddedSpectrum(const Filter& filter) {
    Spectrum values(filter.begin(), filter.end());
    // A response of 1024 taps becomes 4096 values. Multiplying spectra convolves in a circle, and
    // the zeros give the tail room before it wraps onto the start.
    values.resize(4 * std::bit_ceil(filter.size()));
    return transform(values);
}

/// The spectrum with these magnitudes, given as logarithms, that delays the sound least.
Spectrum minimumPhase(const Spectrum& logMagnitudes) {
    Spectrum cepstrum = transform(logMagnitudes, true);
    const std::size_t half = cepstrum.size() / 2;
    // Folds the negative times onto the positive ones, which makes the filter causal and keeps its
    // magnitudes. With 8 values, 1, 2 and 3 take up 7, 6 and 5, while 0 and 4 have no partner and
    // stay.
    for (std::size_t i = 1; i < half; ++i) cepstrum[i] += std::exchange(cepstrum[2 * half - i], 0.0);
    Spectrum spectrum = transform(cepstrum);
    for (auto& bin : spectrum) bin = std::exp(bin);
    return spectrum;
}

}  // namespace

Equaliser::Equaliser(const std::vector<Filter>& responses, int sampleRate) {
    std::vector<double> power;
    for (const Filter& response : responses) {
        const Spectrum spectrum = paddedSpectrum(response);
        // Only the first response fills the vector; for the others the size already fits. The tiny
        // start value keeps the logarithm finite where all responses are silent.
        power.resize(spectrum.size(), 1e-12);
        for (std::size_t k = 0; k < power.size(); ++k) {
            power[k] += std::norm(spectrum[k]) / std::ssize(responses);
        }
    }

    const double binsPerHz = static_cast<double>(power.size()) / sampleRate;
    Spectrum logGains(power.size());
    for (std::size_t k = 0; k < power.size(); ++k) {
        // The upper half of the bins mirrors the lower one. Equal gains on both sides keep the
        // filter's taps real.
        const auto folded = static_cast<double>(std::min(k, power.size() - k));
        const double bin = std::clamp(folded, kLowestHz * binsPerHz, kHighestHz * binsPerHz);
        const auto from = power.begin() + std::lround(bin / kSixthOfAnOctave);
        // The added 1 makes the end exclusive and the range never empty. At 48 kHz and 4096 bins,
        // 70 Hz is bin 5.97 and averages bins 5 to 7.
        const auto to = power.begin() + std::lround(bin * kSixthOfAnOctave) + 1;
        // The half turns power into magnitude and the minus inverts it: a mean power of 4 gives a
        // gain of 0.5.
        logGains[k] = -0.5 * std::log(std::accumulate(from, to, 0.0) / static_cast<double>(to - from));
    }
    m_spectrum = minimumPhase(logGains);
}

Filter Equaliser::operator()(const Filter& response) const {
    Spectrum spectrum = paddedSpectrum(response);
    std::ranges::transform(spectrum, m_spectrum, spectrum.begin(), std::multiplies());
    const Spectrum taps = transform(spectrum, true);
    Filter result(response.size());
    // The imaginary parts are only rounding residue, and whatever rings on past the original
    // length is cut off.
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = static_cast<float>(taps[i].real());
    return result;
}
