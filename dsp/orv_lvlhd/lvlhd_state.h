// The leveller's running state and the two gain stages that work on it.
#pragma once

#include <cstdint>
#include <optional>

#include "orv_common/levelling.h"
#include "orv_lvlhd/lvlhd.h"

namespace orv {

struct LvlhdChannel {
    float peak = 0.0f;  ///< Of the last block, as the first stage saw it.
    std::int32_t peakCount = 0;
    LookAheadLine history1{};
    LookAheadLine history2{};
    std::int32_t silentBlocks = 0;
    BlockRing<float, 10> peakHistory10;

    // Only the adaptive peak threshold uses these.
    float rms = 0.0f;
    float adaptiveThreshold = 0.2511886f;
    std::int32_t loudBlocks = 0, mediumBlocks = 0, quietBlocks = 0;

    BiquadState kState1{};
    BiquadState kState2{};
};

struct LvlhdStage {
    float target = 1.0f;
    float gain = 1.0f;  ///< At the end of the last block.
    PeakHold hold{};
};

struct LvlhdState {
    LvlhdChannel left, right;

    LvlhdStage stage1{.target = 8.0f};
    BlockRing<float, 20> peakHistory20;
    BlockRing<std::int32_t, 40> peakCountHistory;
    float slowPeak = 0.0f;
    FadingHistory slowPeakHistory;

    LvlhdStage stage2;
    BlockRing<float, 50> peakHistory50;
    float exponent = 1.0f;
    float loudness = 1.0f;  ///< Of the last block, raised to the intensity's power. 1 means not measured.
    float smoothedLoudness = 1.0f;
};

/// Both stages and the make-up gain, in place. `work` holds 2 x `frames` + `kLookAheadFrames` floats.
void lvlhdRunCore(const LvlhdObject& leveller, const StereoIo& io, int frames, float* work);

/// Measures one channel of the first stage's delayed block: its peak, silence and number of local peaks.
void lvlhdAnalyse(const LvlhdObject& leveller, LvlhdChannel& channel, const float* samples, int frames);

/// The K-weighted level of a block, or nothing when it holds no energy at all.
std::optional<float> lvlhdWeightedLevel(const LvlhdObject& leveller, const StereoIo& io, int frames);

}  // namespace orv
