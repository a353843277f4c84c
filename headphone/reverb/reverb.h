// The diffuse late reverberation that follows a room's measured response.
//
//     ear -> gain -> low-pass -> five allpasses -+-> added to the same ear
//                                                +-> x 0.7 -> 0.4 ms -> added to the other ear
//
// The room supplies the gain and the corner. Delay lines are tuned for 48000 and 44100 Hz; at other
// rates they keep their last lengths. No latency. Scratch: two floats per frame.
#pragma once

#include <array>
#include <cstdint>

#include "fnd/status.h"
#include "reverb/sections.h"

namespace orv {

inline constexpr std::size_t kVynAllpassStages = 5;

/// The start of a block of `vyn_reverb_stateSize` bytes, whose rest holds the lines' samples.
struct VynReverb {
    std::int32_t rate = 0;  ///< What the delay lines are tuned for.
    float gain = 0.0f;
    std::uint32_t cutoffHz = 0;  ///< As requested, usable or not.
    std::array<VynLowPass, 2> lowPasses;
    std::array<std::array<VynAllpass, kVynAllpassStages>, 2> allpasses;
    std::array<VynDelayLine, 2> crossFeeds;
};

std::uint32_t vyn_reverb_stateSize();
void vyn_reverb_init(VynReverb** out, void* memory);

/// Silences the tail.
VynStatus vyn_reverb_reset(VynReverb* reverb);

VynStatus vyn_reverb_setDelayLines(VynReverb* reverb, std::int32_t rate);
VynStatus vyn_reverb_setSampleRate(VynReverb* reverb, std::int32_t rate);

/// The filter is designed from the nearest corner that lies above 0 and below half the rate.
void vyn_reverb_setCutoff(VynReverb* reverb, std::uint32_t cutoffHz, std::int32_t rate);

/// `reverbGain` has 16 fractional bits; 0 switches the reverberation off.
void vyn_reverb_setGain(VynReverb* reverb, std::int32_t reverbGain);

/// Adds the reverberation to the two ears.
VynStatus vyn_reverb_process(VynReverb* reverb, float* const* ears, std::uint32_t frames, float* scratch);

}  // namespace orv
