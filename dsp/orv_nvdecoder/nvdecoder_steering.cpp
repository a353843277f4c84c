#include "orv_nvdecoder/nvdecoder_steering.h"

#include <algorithm>
#include <utility>

#include "orv_common/kernels.h"
#include "orv_common/lanes.h"

namespace orv {
namespace {

// Each pair of levels is read off just ahead of the step that compares the two, and a step runs on the
// position one below its number.
constexpr int kSidesSnapshotPosition = kMeasureLeftRight - 2;
constexpr int kSumDifferenceSnapshotPosition = kMeasureFrontBack - 2;

void accumulate(SteeringLevels& levels, const StereoIo& io, int from, int to) {
    SteeringLevels sums = levels;
    for (int i = from; i < to; ++i) {
        sums.left += magnitude(io.left[i]);
        sums.right += magnitude(io.right[i]);
        sums.difference += magnitude(io.left[i] - io.right[i]);
        sums.sum += magnitude(io.left[i] + io.right[i]);
    }
    levels = sums;
}

void takeSnapshots(NvDecoderWork& work, int position) {
    if (position == kSidesSnapshotPosition) {
        work.snapshot.left = std::exchange(work.accumulated.left, 0.0f);
        work.snapshot.right = std::exchange(work.accumulated.right, 0.0f);
    } else if (position == kSumDifferenceSnapshotPosition) {
        work.snapshot.difference = std::exchange(work.accumulated.difference, 0.0f);
        work.snapshot.sum = std::exchange(work.accumulated.sum, 0.0f);
    }
}

void orv_nvdecoder_hold(const SteeringRamp& ramp, const SteeringSignals& signals, int from, int to) {
    for (int k = 0; k < kSteeringValueCount; ++k) {
        std::fill(signals[k] + from, signals[k] + to, float{ramp.current[k]});
    }
}

void orv_nvdecoder_interpolate(SteeringRamp& ramp, const SteeringSignals& signals, int from, int to) {
    SteeringValues current = ramp.current;
    const SteeringValues step = ramp.step;
    for (int i = from; i < to; ++i) {
        for (int k = 0; k < kSteeringValueCount; ++k) signals[k][i] = current[k] += step[k];
    }
    ramp.current = current;
}

}  // namespace

void orv_nvdecoder_clearState(NvDecoderWork& work) {
    work.accumulated = work.snapshot = {};
    work.schedule = {};
}

void orv_nvdecoder_filter(NvDecoderObject& decoder, const StereoIo& chunk, int frames,
                          const StereoIo& temporary) {
    // The prefilter is a high-pass: bass carries much of the level and little of the direction.
    NvDecoderWork& work = *decoder.work;
    copyStereo(chunk, temporary, frames);
    orv_common_biquadRunDf1(temporary.left, frames, decoder.levelPrefilter, &work.leftPrefilter);
    orv_common_biquadRunDf1(temporary.right, frames, decoder.levelPrefilter, &work.rightPrefilter);

    for (int at = 0; at < frames;) {
        const int position = (work.position + at) % work.period;
        const int run =
            position <= kSumDifferenceSnapshotPosition ? 1 : std::min(frames - at, work.period - position);
        accumulate(work.accumulated, temporary, at, at + run);
        takeSnapshots(work, position);
        at += run;
    }
}

void orv_nvdecoder_steer(NvDecoderObject& decoder, const SteeringSignals& signals, int from, int to) {
    NvDecoderWork& work = *decoder.work;
    const int rampEnd = kScheduleSteps + work.ramp.length;
    while (from < to) {
        int run = 1;
        if (work.position < kScheduleSteps) {
            work.schedule.run(work.position + 1, work.snapshot, decoder.mode == kNvDecoderCinema, work.ramp);
            orv_nvdecoder_hold(work.ramp, signals, from, from + run);
        } else if (work.position < rampEnd) {
            run = std::min(to - from, rampEnd - work.position);
            orv_nvdecoder_interpolate(work.ramp, signals, from, from + run);
        } else {
            run = std::min(to - from, work.period - work.position);
            orv_nvdecoder_hold(work.ramp, signals, from, from + run);
        }
        from += run;
        work.position += run;
        if (work.position == work.period) work.position = 0;
    }
}

}  // namespace orv
