#include "engine/routing.h"

#include <algorithm>

#include "engine/channel_mask.h"

namespace orv {
namespace {

using enum VynSpeaker;

constexpr int kMaskBits = 32;

/// A 7.1 room has no Ls and Rs; its rear speakers play them. That puts them behind LFE1 in mask order.
void moveSurroundsToRear(VynInputs& inputs) {
    const auto surrounds = inputs.blocks.begin() + channelCount(inputs.mask & maskOf(kC, kL, kR));
    if (holds(inputs.mask, kLfe1)) std::rotate(surrounds, surrounds + 2, surrounds + 3);
    inputs.mask ^= maskOf(kLs, kRs, kLsr, kRsr);
}

}  // namespace

std::optional<VynSpeakerFeeds> routeToSpeakers(VynInputs inputs, std::uint32_t roomMask,
                                               std::uint32_t roomPairs) {
    if (inputs.count > roomPairs) return {};
    if (roomMask == kVynLayout7_1 && inputs.mask <= kVynLayout5_1 && holds(inputs.mask, kLs) &&
        holds(inputs.mask, kRs)) {
        moveSurroundsToRear(inputs);
    }

    VynSpeakerFeeds feeds{};
    std::uint32_t pair = 0, taken = 0;
    for (int bit = 0; bit < kMaskBits; ++bit) {
        const auto speaker = static_cast<VynSpeaker>(bit);
        const float* block = holds(inputs.mask, speaker) ? inputs.blocks[taken++] : nullptr;
        if (holds(roomMask, speaker)) {
            if (pair == roomPairs) return {};
            feeds[pair++] = block;
        } else if (block && speaker != kLfe1 && speaker != kLfe2) {
            return {};
        }
    }

    // Inputs without a position go to pairs without one, as far as the input count reaches.
    while (pair < inputs.count && taken < inputs.count) feeds[pair++] = inputs.blocks[taken++];
    return feeds;
}

}  // namespace orv
