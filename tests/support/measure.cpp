/*
 * Computes levels, frequency content and differences of float samples, summing in double. Work at
 * a single frequency rests on responseAt, which gainDbAt turns into dB and amplitudeAt feeds with
 * windowed samples. Comparisons go through difference, which walks the length of its first
 * argument, so both callers compare the sizes beforehand.
 */
#include "support/measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orv::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> difference(Samples a, Samples b) {
    std::vector<float> result(a.size());
    std::transform(a.begin(), a.end(), b.begin(), result.begin(), std::minus<>());
    return result;
}

}  // namespace

double toDb(double ratio) { return 20.0 * std::log10(ratio); }

double peak(Samples samples) {
    double largest = 0.0;
    for (const double sample : samples) {
        // A comparison with NaN is false, so std::max would keep the old value and the NaN would
        // go unnoticed. allFinite and largestDifference rely on getting infinity here.
        if (std::isnan(sample)) return kInfinity;
        largest = std::max(largest, std::fabs(sample));
    }
    return largest;
}

double rms(Samples samples) {
    double energy = 0.0;
    for (const double sample : samples) energy += sample * sample;
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

bool allFinite(Samples samples) { return std::isfinite(peak(samples)); }

int onset(Samples samples, double threshold) {
    const auto found =
        std::ranges::find_if(samples, [&](double sample) { return std::fabs(sample) > threshold; });
    return found == samples.end() ? -1 : static_cast<int>(found - samples.begin());
}

double amplitudeAt(Samples samples, double frequencyHz, int sampleRate) {
    // A Hann window keeps other frequencies out, so the span need not hold whole periods.
    const auto count = static_cast<double>(samples.size());
    std::vector<float> windowed(samples.begin(), samples.end());
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        // This window averages 1 rather than the usual one half, so dividing by the count needs no
        // correction. A sine of amplitude 0.5 over 1000 samples sums to about 250, and 2 * 250 /
        // 1000 gives 0.5 again.
        windowed[i] *= static_cast<float>(1.0 - std::cos(kTwoPi * static_cast<double>(i) / count));
    }
    return 2.0 * std::abs(responseAt(windowed, frequencyHz, sampleRate)) / count;
}

std::complex<double> responseAt(Samples impulseResponse, double frequencyHz, int sampleRate) {
    // The turn per sample: 12000 Hz at a rate of 48000 is a quarter turn backwards, so the phasor
    // runs 1, -i, -1, i.
    const std::complex<double> turn = std::polar(1.0, -kTwoPi * frequencyHz / sampleRate);
    std::complex<double> phasor = 1.0;
    std::complex<double> sum = 0.0;
    for (const double sample : impulseResponse) {
        sum += sample * phasor;
        phasor *= turn;
    }
    return sum;
}

double gainDbAt(Samples impulseResponse, double frequencyHz, int sampleRate) {
    return toDb(std::abs(responseAt(impulseResponse, frequencyHz, sampleRate)));
}

double largestDifference(Samples actual, Samples expected) {
    return actual.size() == expected.size() ? peak(difference(actual, expected)) : kInfinity;
}

double agreementDb(Samples actual, Samples expected) {
    if (actual.size() != expected.size()) return -kInfinity;
    // An error a thousandth the size of the expected signal gives 60 dB, and an exact match of a
    // signal that is not silent gives infinity.
    return toDb(rms(expected) / rms(difference(actual, expected)));
}

}  // namespace orv::test
