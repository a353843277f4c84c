// The decoder's judgement: from four measured levels to the gains of the output matrix.
//
// The work is cut into small steps, one for each of the first samples of a period, so that no sample
// costs much more than another. Level ratios are kept as log2 / 32, in which 0.0156 is 3 dB.
#pragma once

#include <array>

namespace orv {

/// The steps of the schedule in the order in which they run, each on the sample of the period one before
/// its number. A step reads what the steps before it worked out.
enum ScheduleStep : int {
    kWaitForLevels1 = 1,  ///< The first two pass while the period's levels are read off.
    kWaitForLevels2,
    kMeasureLeftRight,
    kSmoothLeftRight,
    kMeasureFrontBack,
    kSmoothFrontBack,
    kWeighDominance,
    kChooseInertia,
    kWeighFrontAgainstBack,
    kWeighSurroundPan,
    kWeighLeftAgainstRight,
    kLimitCancellation,
    kAimFrontGain,
    kAimLeftFromRight,
    kAimRightFromLeft,
    kAimSurroundGain,
    kAimCentreGain,
    kAimSpareGain1,
    kAimLeftSurroundGain,
    kAimSpareGain2,
    kAimRightSurroundGain,
    kSpareStep,
    kStartRamps,  ///< Sets the ramps off towards the new targets.
};

inline constexpr int kScheduleSteps = kStartRamps;

enum SteeringValue {
    kRightFromLeft,  ///< How much of the right input is cancelled in the left output.
    kLeftFromRight,
    kFrontGain,
    kCentreGain,
    kSurroundGain,
    kLeftSurroundGain,
    kRightSurroundGain,
    kSpareGain1,  ///< The spares settle at 1 in every mode, and the output matrix has no use for them.
    kSpareGain2,
    kSteeringValueCount
};

using SteeringValues = std::array<float, kSteeringValueCount>;

/// The straight lines along which the steering values travel to their targets.
struct SteeringRamp {
    int length = 0;
    float lengthAsFloat = 0.0f, inverseLength = 0.0f;
    SteeringValues target{}, current{}, step{};

    void aim();
};

/// Sums of rectified samples.
struct SteeringLevels {
    float left, right, difference, sum;
};

/// Notices a source that rests behind the listener and slightly to one side.
struct StationarityDetector {
    using History = std::array<float, 8>;  ///< Newest first.

    float certainty = 0.0f;  ///< 0..1
    History sideways{}, frontBack{};

    void update(float sidewaysNow, float frontBackNow);
};

/// What the steps hand to each other, within a period and from one to the next.
struct SteeringSchedule {
    float leftRightNow = 0.0f, leftRight = 0.0f;  ///< Positive to the right; as measured, and smoothed.
    float frontBackNow = 0.0f, frontBack = 0.0f;  ///< Positive towards the centre.
    float dominance = 0.0f;
    float inertia = 0.0f;  ///< Of the slow ratios: a clearly dominant sound is followed faster.
    float slowLeftRight = 0.0f, slowFrontBack = 0.0f;
    StationarityDetector detector;
    float centreExcess = 0.0f, surroundDepth = 0.0f, frontCut = 0.0f;
    float surroundPanWeight = 0.0f;
    float leftSurroundCut = 0.0f, rightSurroundCut = 0.0f;
    float pan = 0.0f;
    float rightFromLeftCut = 0.0f, leftFromRightCut = 0.0f;

    /// Runs one of the steps 1..`kScheduleSteps`.
    void run(int step, const SteeringLevels& levels, bool cinema, SteeringRamp& ramp);
};

/// About 10 to the power of the product, held to 0.0001..1.
float orv_nvdecoder_antilog(float amount, float slope);

}  // namespace orv
