// The 360 headphone filter: six channels folded onto two ears by fixed networks.
//
// An ear hears the channel of its own side through a band-pass and a notch in parallel, and the
// channel of the other side at half level and 0.54 ms later, the time sound takes around a head.
// The front and the surround pair each have such a network, with a colour of its own. The centre
// joins both front channels ahead of their filters; the low-frequency channel is not filtered.
//
// No latency. Scratch: 4 floats per frame.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

inline constexpr int kOrbit360MaxDelay = 26;

struct Orbit360Filters {
    BiquadCoefs bandPass, notch;
};

/// What a network remembers of one of its two channels.
struct Orbit360Channel {
    BiquadState bandPass, notch;
    std::array<float, kOrbit360MaxDelay> line;  ///< The last `delay` inputs, oldest first.
};

struct Orbit360Work {
    Orbit360Channel left, right, leftSurround, rightSurround;
};

struct Orbit360Object {
    std::int32_t enable = 1;
    float inputGain = 1.0f;  ///< Scales the caller's left and right buffers in place, and no others.
    float outputGain = 1.0f;
    float bypassGain = 0.71f;
    std::int32_t delay = 0;  ///< Of the cross-feed, in samples.
    const Orbit360Filters* front = nullptr;
    const Orbit360Filters* surround = nullptr;
    Orbit360Work* work = nullptr;

    [[nodiscard]] bool hasRate() const { return front != nullptr; }
};

DspStatus orv_orbit360_create(Orbit360Object** out, void* workspace, DspAllocator allocator, void* user);

DspStatus orv_orbit360_init48k(Orbit360Object* filter);
DspStatus orv_orbit360_init44k(Orbit360Object* filter);
DspStatus orv_orbit360_init32k(Orbit360Object* filter);

/// Silences the filters. The cross-feed lines are cleared by the inits only.
void orv_orbit360_clearState(Orbit360Work* work);

/// The eight buffers are distinct. Disabled, only left and right get through.
DspStatus orv_orbit360_process(Orbit360Object* filter, const SurroundIo* in, const StereoIo* out, int frames,
                               void* scratch);

std::uint8_t orv_orbit360_getVersion(std::int32_t index);

}  // namespace orv
