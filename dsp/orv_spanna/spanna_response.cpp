#include "orv_spanna/spanna_response.h"

#include <cmath>
#include <numbers>

#include "orv_design/bands.h"

namespace orv {
namespace {

constexpr int kTaps = kSpannaBlockFrames + 1;
using Taps = std::array<double, kTaps>;

Taps shelfTaps(int sampleRate) {
    constexpr double kLevel = 0.485;
    const PreciseBiquad shelf = designBand({kBandHighShelf, 7250.0f, 2.0f, 2.1f, 0}, sampleRate);
    Taps taps{shelf.b0, shelf.b1, shelf.b2};
    taps[1] += shelf.a1 * taps[0];
    for (int n = 2; n < kTaps; ++n) taps[n] += shelf.a1 * taps[n - 1] + shelf.a2 * taps[n - 2];
    for (double& tap : taps) tap *= kLevel;
    return taps;
}

/// Adds a decaying tail to every second tap, from `first` on, so that those taps reach the given sum.
void trimToSum(Taps& taps, int first, double sum) {
    constexpr double kDecay = 0.935;
    double tailSum = 0.0;
    for (int n = first; n < kTaps; n += 2) {
        sum -= taps[n];
        tailSum += std::pow(kDecay, n);
    }
    for (int n = first; n < kTaps; n += 2) taps[n] += sum / tailSum * std::pow(kDecay, n);
}

}  // namespace

SpannaResponse spannaDesignResponse(int sampleRate) {
    // The sums of the even and the odd taps fix the gains at 0 Hz and at half the rate.
    Taps taps = shelfTaps(sampleRate);
    trimToSum(taps, 0, 0.2692155);
    trimToSum(taps, 1, 0.2323345);

    SpannaResponse response{};
    for (int entry = 0; entry < kSpannaFftLength; ++entry) {
        const bool isReal = entry <= kSpannaFftLength / 2;
        const int bin = isReal ? entry : kSpannaFftLength - entry;
        double sum = 0.0;
        for (int n = 0; n < kTaps; ++n) {
            const double angle = 2.0 * std::numbers::pi * bin * n / kSpannaFftLength;
            sum += taps[n] * (isReal ? std::cos(angle) : std::sin(angle));
        }
        response[entry] = static_cast<float>(-sum);
    }
    return response;
}

}  // namespace orv
