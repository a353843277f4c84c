// The host's channel lists and samples, neither of which is trusted.
#pragma once

#include <orvtech/orvtech.h>

#include <cstdint>

namespace orv {

inline constexpr std::int32_t kLeftChannelId = 0;
inline constexpr std::int32_t kRightChannelId = 1;

/// The buffer of the first node with this id, or null.
float* FindChannelBuffer(std::int32_t channelId, const ChannelNode* list);

/// Copies each input channel exactly to the output channel of the same id, where there is one.
void PassThrough(const ChannelNode* in, const ChannelNode* out, std::int32_t frames);

/// Copies samples that are about to enter a filter, which one bad value would poison for good:
/// those that are not finite become 0 and the rest are limited to +-16.
void CopyCleanSamples(const float* source, float* destination, std::int32_t frames);

}  // namespace orv
