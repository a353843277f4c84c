// Speed as a ratio to a yardstick measured in the same run, which means the same on any machine.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "orv_common/types.h"

namespace orv::bench {

/// Processes the next block of audio and returns how many frames that was.
using Workload = std::function<int()>;

struct Case {
    std::string name;
    std::function<Workload()> prepare;  ///< Runs outside the timing.
    std::string yardstick = {};         ///< Name of the case that this one is compared with, if any.
    double target = 0.0;                ///< The ratio it should stay under; 0 for none.
};

/// A static object of this type adds its cases to the run.
struct Suite {
    Suite(std::initializer_list<Case> members);
};

inline constexpr int kSampleRate = 48000;
inline constexpr int kSpeakerBlockFrames = 256;
inline constexpr const char* kBiquadYardstick = "yardstick: 24 scalar biquads";

/// Feeds a loop of music, block by block, to a stage that works in place.
Workload onMusic(std::function<void(const StereoIo& io, int frames)> process);

}  // namespace orv::bench
