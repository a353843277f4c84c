#include "orv_vcro/vcro_detector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "orv_common/sections.h"

namespace orv {
namespace {

constexpr float kGainFloor = 0.9f;

/// Lag 0, which is the energy, and the 11 that the lowest rate looks at.
constexpr int kLagGroups = 3;
constexpr int kLags = kLagGroups * kLanes;

void extractSpeechBand(VcroObject& enhancer, const StereoIo io, int frames, float* band) {
    Biquad bandPass(*enhancer.bandPass, enhancer.state->bpState);
    for (int i = 0; i < frames; ++i) band[i] = bandPass(io.left[i] + io.right[i]);
    bandPass.save(enhancer.state->bpState);
}

/// The mean of x[i] x[i + lag] for each lag; 0 for a lag that the block is too short for.
std::array<float, kLags> autocorrelate(const float* x, int frames) {
    Lanes sums[kLagGroups]{};
    const int withEveryLag = std::max(frames - kLags + 1, 0);
    for (int i = 0; i < withEveryLag; ++i) {
        for (int group = 0; group < kLagGroups; ++group) {
            sums[group] += x[i] * loadLanes(x + i + group * kLanes);
        }
    }

    std::array<float, kLags> means{};
    for (int lag = 0; lag < std::min(kLags, frames); ++lag) {
        float sum = sums[lag / kLanes][lag % kLanes];
        for (int i = withEveryLag; i < frames - lag; ++i) sum += x[i] * x[i + lag];
        means[lag] = sum / static_cast<float>(frames - lag);
    }
    return means;
}

/// A voiced sound resembles itself a few samples later; noise does not.
void measurePeriodicity(VcroObject& enhancer, const float* band, int frames) {
    constexpr float kMinLevel = 3.0517578e-5f;
    VcroState& state = *enhancer.state;
    const auto correlation = autocorrelate(band, frames);
    state.sumPower = correlation[0];
    state.sumLevel = enhancer.levelCoef * std::sqrt(state.sumPower) + enhancer.levelKeep * state.sumLevel;

    float likeness = 0.0f;
    for (int lag = 1; lag <= enhancer.lagCount; ++lag) likeness += magnitude(correlation[lag]);
    const float measure = (state.sumPower + 2.0f * likeness) / (state.sumLevel + kMinLevel);
    state.measure = enhancer.attackCoef * measure + enhancer.attackKeep * state.measure;
}

/// Rises from 1.8 for the least periodicity to about 8 for the most.
float gainCurve(float measure) {
    const float u = (32768.0f * std::clamp(measure, 0.2441406f, 6.1035156f) - 104000.0f) * 1.8042056e-5f;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float u4 = u3 * u;
    const float u5 = u4 * u;
    const float u6 = u5 * u;
    const float fit = -0.022618923f * u6 + 0.03714766f * u5 + 0.028054312f * u4 - 0.0015557812f * u3 -
                      0.20003903f * u2 + 0.78976756f * u + 8.002633f - 5.0f;
    return 2.0f * std::clamp(fit, kGainFloor, 4.0f);
}

}  // namespace

float vcroDetectGain(VcroObject& enhancer, const StereoIo& io, int frames, float* work) {
    extractSpeechBand(enhancer, io, frames, work);
    measurePeriodicity(enhancer, work, frames);

    // The gain comes up within a syllable and stays through the pauses between words.
    float& gain = enhancer.state->smoothedGain;
    const float target = smaller(gainCurve(enhancer.state->measure), enhancer.processLevel);
    gain = target > gain ? enhancer.attackCoef * target + enhancer.attackKeep * gain
                         : enhancer.releaseCoef * target + enhancer.releaseKeep * gain;
    return larger(gain, kGainFloor);
}

}  // namespace orv
