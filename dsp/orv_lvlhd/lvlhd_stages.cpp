// The leveller's two gain stages.

#include <algorithm>
#include <cmath>

#include "orv_common/kernels.h"
#include "orv_lvlhd/lvlhd_state.h"

namespace orv {
namespace {

/// The level towards which the second stage works. The make-up gain goes on from there to the target.
constexpr float kWorkingLevel = 0.707f;
constexpr float kMaxStage2Gain = 8.0f;
constexpr float kStage1Speed = 4e-5f;
constexpr float kStage2Speed = 7e-5f;
constexpr float kHoldDecay = 0.9995f;
/// More peaks than this in 40 blocks mark sound that is dense already.
constexpr std::int32_t kDensePeakCount = 1000;
constexpr std::int32_t kSilentBlocksToRelease = 10;

/// One block on its way through the stages.
struct Block {
    StereoIo io;
    int frames;
    float* envelope;
    float* gains;
};

float intensityPower(const LvlhdObject& leveller) { return 0.1f + 0.36f * leveller.levelIntensity; }

void delayAndLookAhead(const Block& block, LookAheadLine& left, LookAheadLine& right) {
    delayThrough(block.io.left, block.frames, left.data(), kLookAheadFrames);
    delayThrough(block.io.right, block.frames, right.data(), kLookAheadFrames);
    lookAheadEnvelope(block.io, block.frames, left, right, block.envelope);
}

/// Replaces gains[1..span] by the straight line from gains[0] to gains[span].
void straighten(float* gains, int span) {
    const float start = gains[0];
    const float rise = gains[span] - start;
    for (int j = 1; j <= span; ++j) {
        gains[j] = start + static_cast<float>(j) * rise / static_cast<float>(span);
    }
}

/// Moves the gain towards its target, retreating before each peak. Between two retreats it runs straight
/// instead of climbing and falling back, which would be heard as roughness.
void applyRamp(const Block& block, LvlhdStage& stage, float speed) {
    const float step = (stage.target - stage.gain) * speed;
    float gain = stage.gain;
    PeakHold hold = stage.hold;
    int lastRetreat = 0;
    for (int i = 0; i < block.frames; ++i) {
        hold.follow(block.envelope + i, kHoldDecay);
        if (hold.overshoots(gain, step)) {
            gain -= hold.retreat(gain);
            block.gains[i] = gain;
            if (i - lastRetreat > 1) straighten(block.gains + lastRetreat, i - lastRetreat);
            lastRetreat = i;
        } else {
            gain += step;
            block.gains[i] = gain;
        }
    }
    stage.hold = hold;
    stage.gain = block.gains[block.frames - 1];
    applyGainCurve(block.io, block.frames, block.gains);
    clipStereo(block.io, block.frames);
}

/// The most gain that the peaks of the last second or two allow.
float slowPeakLimit(LvlhdState& state) {
    const float recent = std::max(state.left.peakHistory10.mean(), state.right.peakHistory10.mean());
    state.slowPeak = 0.98f * state.slowPeak + 0.02f * (recent == 0.0f ? 1.0f : std::max(recent, 0.01f));
    state.slowPeakHistory.pushAndMultiply(state.slowPeak);
    return state.slowPeakHistory.gainLimit(state.stage1.target);
}

void steerFirstStage(const LvlhdObject& leveller, LvlhdState& state) {
    state.peakHistory20.push(std::max(state.left.peak, state.right.peak));
    state.peakCountHistory.push(std::max(state.left.peakCount, state.right.peakCount));
    const float limit = slowPeakLimit(state);
    const float meanPeak = state.peakHistory20.mean();
    const float maxGain = 1.0f + 31.0f * intensityPower(leveller);

    float& target = state.stage1.target;
    const bool denseOrAbsent = state.peakCountHistory.sum() > kDensePeakCount || meanPeak <= 1e-6f;
    target =
        limitedTarget(denseOrAbsent ? relaxedTarget(target) : raisedTarget(target, maxGain, meanPeak), limit);
}

void runFirstStage(const LvlhdObject& leveller, LvlhdState& state, const Block& block) {
    delayAndLookAhead(block, state.left.history1, state.right.history1);
    lvlhdAnalyse(leveller, state.left, block.io.left, block.frames);
    lvlhdAnalyse(leveller, state.right, block.io.right, block.frames);
    steerFirstStage(leveller, state);
    if (leveller.stage1Enable) applyRamp(block, state.stage1, kStage1Speed);
}

float gainForLoudness(const LvlhdObject& leveller, const LvlhdState& state) {
    const float loudness = leveller.useSmoothedLoudness ? state.smoothedLoudness : state.loudness;
    if (loudness == 1.0f) return 1.0f;
    if (loudness == 0.0f) return leveller.useSmoothedLoudness ? state.stage2.target : kMaxStage2Gain;
    return kWorkingLevel / loudness;
}

void runSecondStage(const LvlhdObject& leveller, LvlhdState& state, const Block& block) {
    delayAndLookAhead(block, state.left.history2, state.right.history2);
    state.peakHistory50.push(peakMagnitude(block.envelope, block.frames));
    state.exponent = nextGainExponent(state.exponent, state.peakHistory50.mean());

    // A target above the working level is reached here, where the peaks are still watched.
    const float extra = std::max(leveller.targetLevel / kWorkingLevel, 1.0f);
    const float wanted = std::min(gainForLoudness(leveller, state) * extra, kMaxStage2Gain);
    state.stage2.target = std::pow(wanted, state.exponent);
    applyRamp(block, state.stage2, kStage2Speed);
}

/// Steers the second stage on the next block.
void measureLoudness(const LvlhdObject& leveller, LvlhdState& state, const Block& block) {
    const std::optional<float> level = lvlhdWeightedLevel(leveller, block.io, block.frames);
    state.loudness = level ? std::pow(*level, intensityPower(leveller)) : 1.0f;
    if (state.loudness != 1.0f) {
        state.smoothedLoudness = 0.2f * state.smoothedLoudness + 0.8f * state.loudness;
    }
}

/// Lets the gain go during a pause, so that what follows does not start too loud.
void releaseInSilence(LvlhdState& state) {
    if (std::min(state.left.silentBlocks, state.right.silentBlocks) <= kSilentBlocksToRelease) return;
    state.left.silentBlocks = state.right.silentBlocks = kSilentBlocksToRelease;
    state.stage2.gain = std::max(state.stage2.gain * 0.95f, 1.0f);
}

}  // namespace

void lvlhdRunCore(const LvlhdObject& leveller, const StereoIo& io, int frames, float* work) {
    LvlhdState& state = *leveller.state;
    const Block block{.io = io, .frames = frames, .envelope = work + frames, .gains = work};
    runFirstStage(leveller, state, block);
    runSecondStage(leveller, state, block);
    measureLoudness(leveller, state, block);
    releaseInSilence(state);

    const float makeUp = leveller.targetLevel / kWorkingLevel;
    if (makeUp <= 1.0f && state.loudness != 1.0f) applyGain(io, frames, makeUp);
}

}  // namespace orv
