// Test signals. All of them are deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace orv::test {

using Signal = std::vector<float>;

struct StereoSignal {
    Signal left;
    Signal right;

    [[nodiscard]] int frames() const { return static_cast<int>(left.size()); }
    bool operator==(const StereoSignal&) const = default;
};

Signal silence(int frames);
Signal constant(int frames, float value);
Signal impulse(int frames, int at = 0, float amplitude = 1.0f);
Signal sine(int frames, double frequencyHz, int sampleRate, double amplitude = 1.0);
/// White and uniform within the amplitude.
Signal noise(int frames, float amplitude = 1.0f, std::uint32_t seed = 1);

/// A kick drum, a bass line, a wide chord and cymbals, peaking near 0.8.
StereoSignal music(int frames, int sampleRate = 48000);

Signal scaled(Signal signal, float gain);
/// Later by `frames`, at the same length.
Signal delayed(const Signal& signal, int frames);
Signal joined(Signal first, const Signal& second);

inline StereoSignal centred(const Signal& signal) { return {signal, signal}; }
inline StereoSignal antiphase(const Signal& signal) { return {signal, scaled(signal, -1.0f)}; }
inline StereoSignal leftOnly(const Signal& signal) { return {signal, Signal(signal.size())}; }
inline StereoSignal rightOnly(const Signal& signal) { return {Signal(signal.size()), signal}; }

}  // namespace orv::test
