/*
 * Generates test signals from formulas and a seeded generator that keeps no state between calls,
 * so equal arguments give equal samples. The music mix is built from the same noise and sine
 * helpers. Functions that alter a signal return a new one and leave the caller's as it was. Frame
 * counts must not be negative, since they become vector sizes.
 */
#include "support/signals.h"

#include <cmath>
#include <numbers>

namespace orv::test {
namespace {

double oscillation(double frequencyHz, double seconds) {
    return std::sin(2.0 * std::numbers::pi * frequencyHz * seconds);
}

}  // namespace

Signal silence(int frames) { return constant(frames, 0.0f); }

Signal constant(int frames, float value) {
    Signal signal(frames, value);
    return signal;
}

Signal impulse(int frames, int at, float amplitude) {
    Signal signal(frames);
    // Checked access: a position outside the signal throws.
    signal.at(at) = amplitude;
    return signal;
}

Signal sine(int frames, double frequencyHz, int sampleRate, double amplitude) {
    Signal signal(frames);
    for (int i = 0; i < frames; ++i) {
        // The phase comes from the index rather than a running sum, so rounding errors do not
        // build up over long signals.
        signal[i] =
            static_cast<float>(amplitude * oscillation(frequencyHz, static_cast<double>(i) / sampleRate));
    }
    return signal;
}

Signal noise(int frames, float amplitude, std::uint32_t seed) {
    Signal signal(frames);
    std::uint64_t state = seed * 0x9e3779b97f4a7c15u;
    for (float& sample : signal) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 24 bits fit a float exactly. A value of 0 becomes -amplitude, 2 to the power of
        // 23 becomes 0, and the largest ends just short of +amplitude.
        sample = amplitude * (static_cast<float>(state >> 40) * 0x1p-23f - 1.0f);
    }
    return signal;
}

StereoSignal music(int frames, int sampleRate) {
    constexpr double kBeatSeconds = 0.5;
    constexpr double kBassLineHz[] = {55.0, 82.4, 73.4, 98.0};
    // The channels start out as raw noise, which the loop reads as the cymbals' source before it
    // overwrites each sample with the mix.
    StereoSignal mix{noise(frames, 1.0f, 11), noise(frames, 1.0f, 12)};
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double sinceBeat = std::fmod(t, kBeatSeconds);
        // At 1.2 s the third beat is 0.2 s old and plays 73.4 Hz. The line repeats after four
        // beats, or 2 s.
        const double bassHz = kBassLineHz[static_cast<int>(t / kBeatSeconds) % 4];
        const double kick = 0.35 * std::exp(-18.0 * sinceBeat) * oscillation(60.0, sinceBeat);
        const double bass = 0.2 * std::exp(-3.0 * sinceBeat) * oscillation(bassHz, sinceBeat);
        const double centre = kick + bass + 0.07 * oscillation(440.0, t) + 0.03 * oscillation(1760.0, t);
        const double cymbals = 0.01 + 0.12 * std::exp(-40.0 * std::fmod(t, kBeatSeconds / 2));
        const double left = 0.08 * oscillation(261.6, t) + 0.04 * oscillation(1046.5, t);
        const double right = 0.08 * oscillation(329.6, t) + 0.04 * oscillation(1318.5, t);
        mix.left[i] = static_cast<float>(centre + left + cymbals * static_cast<double>(mix.left[i]));
        mix.right[i] = static_cast<float>(centre + right + cymbals * static_cast<double>(mix.right[i]));
    }
    return mix;
}

Signal scaled(Signal signal, float gain) {
    for (float& sample : signal) sample *= gain;
    return signal;
}

Signal delayed(const Signal& signal, int frames) {
    Signal result = joined(silence(frames), signal);
    // Drops what was pushed past the end: 1, 2, 3 delayed by one frame becomes 0, 1, 2.
    result.resize(signal.size());
    return result;
}

Signal joined(Signal first, const Signal& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace orv::test
