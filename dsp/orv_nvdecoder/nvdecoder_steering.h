// The decoder's control path. Each period the levels are read off, the schedule works out new
// targets, the steering values ramp to them and then rest until the period ends.
#pragma once

#include <array>

#include "orv_common/filters.h"
#include "orv_nvdecoder/nvdecoder.h"
#include "orv_nvdecoder/nvdecoder_schedule.h"

namespace orv {

struct NvDecoderWork {
    int period = 0;
    int position = 0;  ///< Within the period. The schedule's next step is this plus 1.
    SteeringLevels accumulated{}, snapshot{};
    SteeringSchedule schedule;
    SteeringRamp ramp;
    DirectFormState leftPrefilter{}, rightPrefilter{};

    /// A whole chunk is measured before it is steered. One of this length cannot hold both a step
    /// and, after it, the next snapshot of the levels that the step reads.
    [[nodiscard]] int longestChunk() const { return period - 1; }
};

/// One buffer for each steering value.
using SteeringSignals = std::array<float*, kSteeringValueCount>;

/// Forgets the measured levels and all that was concluded from them.
void orv_nvdecoder_clearState(NvDecoderWork& work);

/// Measures a chunk that starts at the period position. `temporary` has room for it.
void orv_nvdecoder_filter(NvDecoderObject& decoder, const StereoIo& chunk, int frames,
                          const StereoIo& temporary);

/// Writes the steering values of the samples `from` up to `to`, and moves the period position on.
void orv_nvdecoder_steer(NvDecoderObject& decoder, const SteeringSignals& signals, int from, int to);

}  // namespace orv
