#include "framework/HostAudio.h"

#include <limits>

#include "orv_common/kernels.h"
#include "orv_common/lanes.h"

namespace orv {
namespace {

/// Ends the walk of a list that circles without returning to its head.
constexpr int kMaxListLength = 1024;
constexpr float kMaxSample = 16.0f;

/// The first node for which `visit` returns true, or null.
template <class Visit>
const ChannelNode* Walk(const ChannelNode* head, Visit visit) {
    const ChannelNode* node = head;
    for (int seen = 0; node && seen < kMaxListLength; ++seen) {
        if (visit(*node)) return node;
        node = node->next == head ? nullptr : node->next;
    }
    return nullptr;
}

Lanes Clean(Lanes samples) {
    const Lanes finite = magnitude(samples) <= std::numeric_limits<float>::max() ? samples : Lanes{};
    return larger(smaller(finite, splat(kMaxSample)), splat(-kMaxSample));
}

}  // namespace

float* FindChannelBuffer(std::int32_t channelId, const ChannelNode* list) {
    const ChannelNode* found =
        Walk(list, [&](const ChannelNode& node) { return node.channelId == channelId; });
    return found ? found->buffer : nullptr;
}

void PassThrough(const ChannelNode* in, const ChannelNode* out, std::int32_t frames) {
    Walk(in, [&](const ChannelNode& node) {
        float* destination = FindChannelBuffer(node.channelId, out);
        if (node.buffer && destination) orv_common_copy(node.buffer, destination, frames);
        return false;
    });
}

void CopyCleanSamples(const float* source, float* destination, std::int32_t frames) {
    std::int32_t i = 0;
    for (; i <= frames - kLanes; i += kLanes) storeLanes(destination + i, Clean(loadLanes(source + i)));
    for (; i < frames; ++i) destination[i] = Clean(splat(source[i]))[0];
}

}  // namespace orv
