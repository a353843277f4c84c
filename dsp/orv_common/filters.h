// Single filters that run over a whole block. Each applies the denormal guard to its state afterwards.
#pragma once

#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

void orv_common_firstOrderRun(float* buffer, int frames, const FirstOrderCoefs* coefs, float* state);
void biquadRun(float* buffer, int frames, const BiquadCoefs& coefs, BiquadState& state);

/// The last input and output of a first-order section in direct form I.
struct DirectFormState {
    float x1, y1;
};

/// First order despite its name, in direct form I.
void orv_common_biquadRunDf1(float* buffer, int frames, const FirstOrderCoefs* coefs, DirectFormState* state);

/// `taps` holds `tapCount` taps and then the output gain; `history` the last `tapCount` - 1 inputs,
/// oldest first. Input and output must not overlap.
void orv_common_firRun(const float* input, int frames, const float* taps, int tapCount, float* output,
                       float* history);

inline constexpr int kPhaseNetworkStates = 6;

/// Three all-pass sections on each channel, tuned to leave the two about 90 degrees apart.
void orv_common_phaseNetworkRun(const StereoIo* in, const StereoIo* out, float* state, int frames);

/// A first-order filter with an output level. The owner tests `enable` and sets `coefs`.
struct LevelFilter {
    std::int32_t enable = 1;
    float inputGain = 0.5f, outputGain = 1.0f, bypassGain = 0.707f;  ///< Processing reads none of the three.
    float level = 0.4f;
    const FirstOrderCoefs* coefs = nullptr;
    float state = 0.0f;

    [[nodiscard]] float gain() const { return level; }

    /// Takes the record of a sample rate and starts from silence.
    void tune(const FirstOrderCoefs& record) {
        coefs = &record;
        state = 0.0f;
    }
};

/// The same around a biquad, with 12 dB more gain for a given level.
struct BiquadLevelFilter {
    std::int32_t enable = 1;
    float inputGain = 0.5f, outputGain = 1.0f, bypassGain = 0.71f;  ///< Processing reads none of the three.
    float level = 0.4f;
    const BiquadCoefs* coefs = nullptr;
    BiquadState state{};

    [[nodiscard]] float gain() const { return 4.0f * level; }

    void tune(const BiquadCoefs& record) {
        coefs = &record;
        state = {};
    }
};

DspStatus orv_common_levelFilterCreate(LevelFilter** out, void* workspace, DspAllocator allocator,
                                       void* user);
void orv_common_levelFilterProcess(LevelFilter* filter, float* buffer, int frames);

DspStatus orv_common_biquadLevelCreate(BiquadLevelFilter** out, void* workspace, DspAllocator allocator,
                                       void* user);
void orv_common_biquadLevelProcess(BiquadLevelFilter* filter, float* buffer, int frames);

}  // namespace orv
