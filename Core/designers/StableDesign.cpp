#include "designers/StableDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "orv_design/stability.h"

namespace orv {
namespace {

constexpr float kMaxBandGainDb = 48.0f;
constexpr float kMaxBandQ = 10000.0f;

/// Above this gain a shelf is held to slope 1. Steeper, its corner can turn into a narrow resonance up
/// to 33 dB above the shelf itself (81 dB in all at 48 dB), and a dozen such bands in series would
/// carry a loud sample past the range of a float.
constexpr float kMaxSteepShelfGainDb = 24.0f;

/// As a share of the rate. Beyond it the bass enhancer's clarity all-pass would pass half the rate.
constexpr float kMaxCustomSize = 0.28f;

/// Well above the steepest high-pass of any product (order 10).
constexpr int kLongestOrderOnStack = 32;

/// Tries `frequencyHz`, then goes from it towards the middle of the band a hertz at a time.
template <class IsStableAt>
std::optional<float> NearestStableFrequency(float frequencyHz, int sampleRate, IsStableAt isStableAt) {
    constexpr int kMaxSteps = 200;
    const float startHz = frequencyHz > 0.0f ? frequencyHz : 1.0f;
    const float stepHz = startHz < 0.25f * static_cast<float>(sampleRate) ? 1.0f : -1.0f;
    for (int steps = 0; steps <= kMaxSteps; ++steps) {
        const float candidateHz = startHz + static_cast<float>(steps) * stepHz;
        if (candidateHz <= 0.0f || !isBelowNyquist(candidateHz, sampleRate)) break;
        if (isStableAt(candidateHz)) return candidateHz;
    }
    return std::nullopt;
}

bool IsStable(const LrhdResonatorSet& set) {
    const auto resonatorIsStable = [](const LrhdResonatorCoefs& resonator) {
        return isStable(BiquadCoefs{resonator.b, 0.0f, -resonator.b, resonator.a1, resonator.a2});
    };
    return isStable(FirstOrderCoefs{set.lowPass.c0, set.lowPass.c0, set.lowPass.c1}) &&
           resonatorIsStable(set.resonator1) && resonatorIsStable(set.resonator2);
}

std::optional<float> NearestStableSize(float sizeHz, int sampleRate) {
    const float maxHz = kMaxCustomSize * static_cast<float>(sampleRate);
    return NearestStableFrequency(std::min(sizeHz, maxHz), sampleRate, [&](float candidateHz) {
        const auto bothSizesHz = static_cast<double>(candidateHz);
        LrhdCustomCoefs coefs{};
        orv_design_lrhdCustomSize(sampleRate, &coefs, bothSizesHz, bothSizesHz);
        return IsStable(coefs.audio) && isStableCascade(coefs.clarityAllPass.data(), 1);
    });
}

}  // namespace

std::optional<float> NearestStableCutoff(ButterworthDesign design, int order, int sampleRate,
                                         float cutoffHz) {
    // Control calls come here on the audio thread, so the orders that the designers use are tried on
    // the stack; only a longer cascade takes memory from the heap.
    const int sections = sectionsForOrder(order);
    std::array<float, cascadeFloats(sectionsForOrder(kLongestOrderOnStack))> onStack{};
    std::vector<float> onHeap(order > kLongestOrderOnStack ? cascadeFloats(sections) : 0);
    float* trial = onHeap.empty() ? onStack.data() : onHeap.data();
    return NearestStableFrequency(cutoffHz, sampleRate, [&](float candidateHz) {
        return design(order, sampleRate, trial, candidateHz) == kDspOk && isStableCascade(trial, sections);
    });
}

DspStatus DesignStableButterworth(ButterworthDesign design, int order, int sampleRate, float* out,
                                  float cutoffHz) {
    const std::optional<float> stableHz = NearestStableCutoff(design, order, sampleRate, cutoffHz);
    return stableHz ? design(order, sampleRate, out, *stableHz) : kDspOutOfRange;
}

BiquadBandSpec NearestStableBand(BiquadBandSpec band, int sampleRate) {
    const bool isShelf = band.type == kBandLowShelf || band.type == kBandHighShelf;
    band.gainDb = std::clamp(band.gainDb, -kMaxBandGainDb, kMaxBandGainDb);
    band.q = std::min(band.q, isShelf && std::fabs(band.gainDb) > kMaxSteepShelfGainDb ? 1.0f : kMaxBandQ);

    const auto isStableAt = [&](float candidateHz) {
        band.freqHz = candidateHz;
        return isStable(designBand(band, sampleRate).rounded());
    };
    if (NearestStableFrequency(band.freqHz, sampleRate, isStableAt)) return band;
    return {kBandGain, 0.0f, 1.0f, 0.0f, 0};
}

void DesignStableCustomSize(int sampleRate, LrhdCustomCoefs* out, float audioSizeHz, float analysisSizeHz) {
    const std::optional<double> audioHz = NearestStableSize(audioSizeHz, sampleRate);
    const std::optional<double> analysisHz = NearestStableSize(analysisSizeHz, sampleRate);
    if (audioHz && analysisHz) orv_design_lrhdCustomSize(sampleRate, out, *audioHz, *analysisHz);
}

}  // namespace orv
