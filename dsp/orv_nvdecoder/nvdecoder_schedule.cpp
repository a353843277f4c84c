#include "orv_nvdecoder/nvdecoder_schedule.h"

#include <algorithm>
#include <utility>

#include "orv_common/lanes.h"

namespace orv {
namespace {

// Level ratios, as log2 / 32.
constexpr float kRatio3Db = 0.015571537f;
constexpr float kRatio14Db = 0.072667174f;
constexpr float kRatio30Db = 0.15571538f;
constexpr float kRatio60Db = 0.31143075f;
/// A dominance below this, a hundredth of 14 dB, has no direction at all.
constexpr float kNoDirection = 0.0007266718f;

// Slopes for `orv_nvdecoder_antilog`: the dB by which an output falls for each dB of its ratio are
// 2, 0.8 and 0.28.
constexpr float kSteepSlope = -19.26592f;
constexpr float kSurroundSlope = -7.706368f;
constexpr float kGentleSlope = -2.71f;

/// About log2(level) / 32 up to 1. Louder levels stay on the parabola, which bends down again.
float periodLog(float level) {
    float x = larger(level, 0x1p-31f);
    float octaves = 0.0f;
    while (x < 0.5f) {
        x *= 2.0f;
        octaves -= 1.0f;
    }
    return (0.12477448f - 0.04215279f * x) * x - 0.08282631f + 0.03125f * octaves;
}

float smoothRatio(float smoothed, float now) { return 0.345f * now + 0.75f * smoothed; }

float follow(float slow, float ratio, float inertia) { return (1.0f - inertia) * ratio + inertia * slow; }

float inertiaFor(float dominance, bool cinema) {
    // With no direction at all, as in silence, the steering lets go quickly.
    const float speed =
        dominance < kNoDirection ? 1.0f : std::clamp(dominance, kRatio14Db, cinema ? kRatio60Db : kRatio30Db);
    return 1.024525f - 0.368133f * speed;
}

void weighFrontAgainstBack(SteeringSchedule& s) {
    s.slowFrontBack = follow(s.slowFrontBack, 2.6f * s.frontBack, s.inertia);
    s.detector.update(magnitude(s.leftRight), s.frontBack);
    if (s.slowFrontBack < 0.0f) {
        const float behind = s.detector.certainty - s.slowFrontBack;
        s.centreExcess = 0.0f;
        s.surroundDepth = -s.slowFrontBack;
        s.frontCut = larger((1.3486135f * behind + 0.0335188f) * behind - 0.0444056f, 0.0f);
    } else {
        s.centreExcess = s.slowFrontBack;
        s.surroundDepth = s.frontCut = 0.0f;
    }
}

/// The further back a sound lies, the more its lean to one side silences the other surround.
float surroundPanWeightFor(float depth) {
    return 0.91177356f * std::clamp(depth, 0.16298209f, 0.24395409f) - 0.14430588f;
}

void weighLeftAgainstRight(SteeringSchedule& s) {
    s.slowLeftRight = follow(s.slowLeftRight, s.leftRight, s.inertia);
    const float surroundPan = s.slowLeftRight * s.surroundPanWeight * 128.0f;
    s.leftSurroundCut = larger(surroundPan, 0.0f);
    s.rightSurroundCut = larger(-surroundPan, 0.0f);
    s.pan = 0.5f * s.slowLeftRight;
}

/// The fronts cancel each other as far as the centre dominates. A dominant side stays out of the other.
void limitCancellation(SteeringSchedule& s) {
    const float least = kRatio30Db - 1.5f * s.centreExcess;
    s.rightFromLeftCut = larger(least, larger(s.pan, 0.0f));
    s.leftFromRightCut = larger(least, larger(-s.pan, 0.0f));
}

float frontGainFor(float cut) {
    if (cut > 0.12222f) return 0.01f;
    const float square = cut * cut;
    const float cube = square * cut;
    return 857.0f * (0.0011647f - 0.0013519f * cut - 0.1951225f * square + 0.999218f * cube +
                     0.6388448f * (cube * cut));
}

float cancellationFor(float cut, bool cinema) {
    return cinema ? orv_nvdecoder_antilog(cut, kSteepSlope) : 0.0f;
}

/// Cinema holds the centre 6 dB down until it dominates.
float cinemaCentreGain(const SteeringSchedule& s) {
    return orv_nvdecoder_antilog(0.5f * magnitude(s.pan) + kRatio3Db - 0.075f * s.centreExcess, kSteepSlope);
}

float sideGainFor(float cut, bool cinema) {
    return orv_nvdecoder_antilog(cut, cinema ? kSurroundSlope : kGentleSlope);
}

bool isSteady(const StationarityDetector::History& history, float now, float tolerance) {
    constexpr float kFalling = -0.0005f;
    const bool keepsDirection = (history[0] - history[1] >= kFalling) == (now - history[0] >= kFalling);
    return magnitude(now - history.back()) < tolerance && keepsDirection;
}

void remember(StationarityDetector::History& history, float now) {
    std::shift_right(history.begin(), history.end(), 1);
    history.front() = now;
}

}  // namespace

float orv_nvdecoder_antilog(float amount, float slope) {
    constexpr std::array kDecades{1.0f, 0.1f, 0.01f, 0.001f};
    const float exponent = larger(amount * slope, -4.0f);
    if (exponent > 0.0f) return 1.0f;
    const int decades = (exponent < -1.0f) + (exponent < -2.0f) + (exponent < -3.0f);
    const float f = exponent + static_cast<float>(decades);
    return ((((0.391355f * f + 1.481234f) * f + 2.4720685f) * f + 2.2821896f) * f + 1.0f) * kDecades[decades];
}

void SteeringRamp::aim() {
    for (int k = 0; k < kSteeringValueCount; ++k) {
        step[k] = (target[k] - current[k]) * inverseLength;
        current[k] = target[k] - lengthAsFloat * step[k];
    }
}

void StationarityDetector::update(float sidewaysNow, float frontBackNow) {
    constexpr float kChangePerPeriod = 0.0173f;
    const bool inSector =
        frontBackNow > -0.118f && frontBackNow < -0.09f && sidewaysNow > 0.012f && sidewaysNow < 0.024f;
    if (!inSector) {
        certainty -= kChangePerPeriod;
    } else if (isSteady(sideways, sidewaysNow, 0.002f) && isSteady(frontBack, frontBackNow, 0.004f)) {
        certainty += kChangePerPeriod;
    }
    certainty = std::clamp(certainty, 0.0f, 1.0f);
    remember(sideways, sidewaysNow);
    remember(frontBack, frontBackNow);
}

namespace {

/// What a step reads besides the schedule's own values, and where it leaves the targets.
struct Context {
    const SteeringLevels& levels;
    bool cinema;
    SteeringValues& target;
    SteeringRamp& ramp;
};

using Schedule = SteeringSchedule;

struct StepRow {
    ScheduleStep step;
    void (*run)(Schedule& s, const Context& c);
};

void idle(Schedule& /*s*/, const Context& /*c*/) {}

constexpr std::array<StepRow, kScheduleSteps> kSchedule{{
    {kWaitForLevels1, idle},
    {kWaitForLevels2, idle},
    {kMeasureLeftRight,
     [](Schedule& s, const Context& c) {
         s.leftRightNow = periodLog(c.levels.right) - periodLog(c.levels.left);
     }},
    {kSmoothLeftRight,
     [](Schedule& s, const Context&) { s.leftRight = smoothRatio(s.leftRight, s.leftRightNow); }},
    {kMeasureFrontBack,
     [](Schedule& s, const Context& c) {
         s.frontBackNow = periodLog(c.levels.sum) - periodLog(c.levels.difference);
     }},
    {kSmoothFrontBack,
     [](Schedule& s, const Context&) { s.frontBack = smoothRatio(s.frontBack, s.frontBackNow); }},
    {kWeighDominance,
     [](Schedule& s, const Context&) {
         s.dominance = 2.0f * larger(magnitude(s.leftRight), magnitude(1.3f * s.frontBack));
     }},
    {kChooseInertia, [](Schedule& s, const Context& c) { s.inertia = inertiaFor(s.dominance, c.cinema); }},
    {kWeighFrontAgainstBack, [](Schedule& s, const Context&) { weighFrontAgainstBack(s); }},
    {kWeighSurroundPan,
     [](Schedule& s, const Context&) { s.surroundPanWeight = surroundPanWeightFor(s.surroundDepth); }},
    {kWeighLeftAgainstRight, [](Schedule& s, const Context&) { weighLeftAgainstRight(s); }},
    {kLimitCancellation, [](Schedule& s, const Context&) { limitCancellation(s); }},
    {kAimFrontGain, [](Schedule& s, const Context& c) { c.target[kFrontGain] = frontGainFor(s.frontCut); }},
    {kAimLeftFromRight,
     [](Schedule& s, const Context& c) {
         c.target[kLeftFromRight] = cancellationFor(s.leftFromRightCut, c.cinema);
     }},
    {kAimRightFromLeft,
     [](Schedule& s, const Context& c) {
         c.target[kRightFromLeft] = cancellationFor(s.rightFromLeftCut, c.cinema);
     }},
    {kAimSurroundGain,
     [](Schedule& s, const Context& c) {
         c.target[kSurroundGain] = orv_nvdecoder_antilog(magnitude(s.pan), kSurroundSlope);
     }},
    {kAimCentreGain,
     [](Schedule& s, const Context& c) {
         c.target[kCentreGain] = c.cinema ? cinemaCentreGain(s) : c.target[kSurroundGain];
     }},
    {kAimSpareGain1, [](Schedule&, const Context& c) { c.target[kSpareGain1] = 1.0f; }},
    {kAimLeftSurroundGain,
     [](Schedule& s, const Context& c) {
         c.target[kLeftSurroundGain] = sideGainFor(s.leftSurroundCut, c.cinema);
     }},
    {kAimSpareGain2, [](Schedule&, const Context& c) { c.target[kSpareGain2] = 1.0f; }},
    {kAimRightSurroundGain,
     [](Schedule& s, const Context& c) {
         c.target[kRightSurroundGain] = sideGainFor(s.rightSurroundCut, c.cinema);
     }},
    {kSpareStep, idle},
    {kStartRamps, [](Schedule&, const Context& c) { c.ramp.aim(); }},
}};

constexpr bool rowsFollowTheSteps() {
    for (int k = 0; k < kScheduleSteps; ++k) {
        if (kSchedule[k].step != k + 1) return false;
    }
    return true;
}
static_assert(rowsFollowTheSteps(), "One row for each step, in the order of the steps");

/// Runs the row of the step. Each row's function is known when this is compiled, so the rows are inlined
/// as the cases of one jump; a call through the pointer would cost the whole decoder 4 %.
template <std::size_t... Row>
void runRow(int step, Schedule& s, const Context& c, std::index_sequence<Row...> /*rows*/) {
    static_cast<void>(((step == kSchedule[Row].step && (kSchedule[Row].run(s, c), true)) || ...));
}

}  // namespace

void SteeringSchedule::run(int step, const SteeringLevels& levels, bool cinema, SteeringRamp& ramp) {
    runRow(step, *this, {levels, cinema, ramp.target, ramp}, std::make_index_sequence<kScheduleSteps>());
}

}  // namespace orv
