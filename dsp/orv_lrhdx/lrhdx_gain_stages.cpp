// The two look-ahead gain stages, which lift the shaped signal as far as its peaks allow.

#include <algorithm>
#include <cmath>
#include <functional>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

static_assert(kLrhdxLatencyFrames == 2 * kLookAheadFrames);

constexpr float kRampSpeed = 0.00015f;
constexpr float kHoldDecay = 0.9982f;
/// More peaks than this in 40 blocks mark sound that is dense already.
constexpr std::int32_t kDensePeakCount = 2500;
/// The second stage aims to end each block with the block's peak this far below full scale.
constexpr float kPeakMargin = 1.05f;
/// The first stage may lift to 1 + this times the dynamics level.
constexpr float kMostDynamicLift = 5.0f;
/// Below this mean peak the sound counts as absent, and the first stage's target falls.
constexpr float kSilentPeak = 1e-8f;
// The gain applied follows the computed one through a one-pole smoother.
constexpr float kSmoothingNew = 0.02f;
constexpr float kSmoothingOld = 0.98f;
/// A frame that is still too loud makes a retreat on the next one deeper by this factor.
constexpr float kRetreatDeepening = 0.9999f;

/// A ring's mean, as its sum times the reciprocal of its length.
template <class Ring>
float meanOf(const Ring& ring) {
    return (1.0f / static_cast<float>(ring.entries.size())) * ring.sum();
}

/// Gives the gains of one block, frame by frame: a ramp towards the target that retreats before each
/// peak, smoothed.
class GainComputer {
public:
    GainComputer(const LrhdxGainStage& stage, float step)
        : m_stage(stage), m_step(step), m_course(stage.ramp) {}

    /// `envelope` points at the frame that is being played.
    float operator()(const float* envelope) {
        auto& [target, ramp, hold, smoothed] = m_stage;
        hold.follow(envelope, kHoldDecay);
        m_course = hold.overshoots(m_course, m_step) ? ramp - hold.retreat(ramp) : m_course + m_step;
        smoothed = kSmoothingNew * m_course + kSmoothingOld * smoothed;
        ramp = *envelope * m_course > 1.0f ? kRetreatDeepening * m_course : m_course;
        return smoothed;
    }

    void save(LrhdxGainStage& stage) const { stage = m_stage; }

private:
    LrhdxGainStage m_stage;
    float m_step;
    float m_course;
};

float stepTowardsTarget(const LrhdxGainStage& stage) { return (stage.target - stage.ramp) * kRampSpeed; }

/// `finish(frame, gain)` gives each frame of the output. Whatever it does runs in the time that the gain
/// computer spends waiting for its own results.
template <class Finish>
void applyGains(LrhdxGainStage& stage, float step, const LrhdxBus& bus, const float* envelope,
                Finish finish) {
    GainComputer gain(stage, step);
    const StereoIo io = bus.io;
    for (int i = 0, frames = bus.frames; i < frames; ++i) {
        storeFrame(io, i, finish(loadFrame(io, i), gain(envelope + i)));
    }
    gain.save(stage);
}

/// Returns the peak of the delayed block.
float delayAndLookAhead(const LrhdxBus& bus, LookAheadLine LrhdxChannel::*line, float* envelope) {
    bus.forEachChannel([&](float* samples, LrhdxChannel& channel) {
        delayThrough(samples, bus.frames, (channel.*line).data(), kLookAheadFrames);
    });
    lookAheadEnvelope(bus.io, bus.frames, bus.left().*line, bus.right().*line, envelope);
    return peakMagnitude(envelope, bus.frames);
}

std::int32_t countPeaks(const LrhdxBus& bus, float threshold) {
    std::int32_t count = 0;
    bus.forEachChannel([&](const float* samples, const LrhdxChannel&) {
        count = std::max(count, countLocalPeaks(samples, bus.frames, threshold));
    });
    return count;
}

void steerFirstStage(LrhdxState& chain) {
    LrhdxRunState& run = *chain.runState;
    float& target = run.stage1.target;
    run.history.pushAndDivide(run.normaliserLevel);
    const float limit = run.history.gainLimit(target);

    const float maxGain = chain.liftsBass() ? 1.0f + kMostDynamicLift * chain.dynamicsLevel : 1.0f;
    if (!chain.gainStarted && chain.liftsBass()) {
        target = std::max(maxGain, chain.bassGain);
        chain.gainStarted = 1;
    }

    const float meanPeak = meanOf(run.stage1Peaks);
    const bool hasRoom = run.peakCounts.sum() <= kDensePeakCount && meanPeak > kSilentPeak;
    target = limitedTarget(hasRoom ? raisedTarget(target, maxGain, meanPeak) : relaxedTarget(target), limit);
}

/// The stage takes the bass gain off everything, and the shelf gives it back above the bass.
void runFirstStageAndShelf(LrhdxState& chain, const LrhdxBus& bus, float* envelope) {
    LrhdxRunState& run = *chain.runState;
    run.stage1Peaks.push(delayAndLookAhead(bus, &LrhdxChannel::delay1, envelope));
    run.peakCounts.push(countPeaks(bus, chain.peakThreshold));
    steerFirstStage(chain);

    const float step = stepTowardsTarget(run.stage1);
    if (bus.isMono() || chain.liftsBass()) {
        const float trim = chain.liftsBass() ? chain.bassGainInverse : 1.0f;
        FirstOrderLanes shelf(chain.filterC, bus.left().filterC, bus.right().filterC);
        applyGains(run.stage1, step, bus, envelope,
                   [&](Lanes x, float gain) { return shelf(x * (gain * trim)); });
        shelf.save(bus.left().filterC, bus.right().filterC);
    } else {
        applyGains(run.stage1, step, bus, envelope, std::multiplies{});
    }
}

void runSecondStage(LrhdxState& chain, const LrhdxBus& bus, float* envelope) {
    LrhdxRunState& run = *chain.runState;
    LrhdxGainStage& stage = run.stage2;
    const float peak = delayAndLookAhead(bus, &LrhdxChannel::delay2, envelope);
    run.stage2Peaks.push(peak);
    run.temporalFactor = nextGainExponent(run.temporalFactor, meanOf(run.stage2Peaks));
    stage.target = chain.liftsBass() ? std::pow(chain.bassGain, run.temporalFactor) : 1.0f;

    const auto frames = static_cast<float>(bus.frames);
    float step = stepTowardsTarget(stage);
    if ((frames * step + stage.ramp) * kPeakMargin * peak > 1.0f) {
        step = (1.0f / (kPeakMargin * peak) - stage.ramp) / frames;
    }
    applyGains(stage, step, bus, envelope, std::multiplies{});
}

}  // namespace

void lrhdxRunGainStages(LrhdxState& chain, const LrhdxBus& bus, float* work) {
    runFirstStageAndShelf(chain, bus, work);
    runSecondStage(chain, bus, work);
}

}  // namespace orv
