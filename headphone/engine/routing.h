// Which input channel plays on which speaker of the room.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/config.h"

namespace orv {

/// One block of each input channel, in mask order. Channels beyond the mask's have no position.
struct VynInputs {
    std::array<float*, kVynMaxInputs> blocks;
    std::uint32_t count;
    std::uint32_t mask;
};

/// The block that each pair of the room renders; null for a silent speaker.
using VynSpeakerFeeds = std::array<const float*, kVynMaxChannelPairs>;

/// Empty when the room cannot play the inputs: it has fewer pairs than there are inputs, or lacks a
/// position other than LFE.
std::optional<VynSpeakerFeeds> routeToSpeakers(VynInputs inputs, std::uint32_t roomMask,
                                               std::uint32_t roomPairs);

}  // namespace orv
