// The record behind an engine handle. Its block of memory goes on with the block buffers, the core
// and the scratch memory.
#pragma once

#include <array>
#include <cstdint>

#include "engine/channel_mask.h"
#include "engine/core.h"
#include "engine/engine.h"
#include "engine/frame_adapter.h"

namespace orv {

extern const char kVynBanner[];

struct VynInstance {
    std::uint32_t inSampleRate;
    std::uint32_t inChannels;
    VynChannelMask inChannelMask;
    std::uint32_t outSampleRate;
    std::uint32_t outChannels;
    VynChannelMask outChannelMask;
    std::uint32_t bufferLatency;
    std::uint32_t minFrame;
    std::uint32_t algorithmLatency;
    const char* banner;
    const char* version;

    VynCore* core;  ///< Null once it has been released.
    void* scratch;
    void* heapBlock;  ///< What `vyn_destroy` frees; null in a caller's memory.

    float* blockSamples;
    std::array<float*, kVynMaxInputs + kVynEars> blockBuffers;  ///< The inputs, then the ears.
    VynFrameAdapter adapter;
};

/// A handle is the start of the instance's memory, which a caller need only align to four bytes.
/// Null for a null handle and for an instance that has been reset.
VynInstance* liveInstance(VynInstance* handle);

/// Starts the frame adapter afresh, buffered, on the instance's channel counts.
void attachAdapter(VynInstance& instance);

}  // namespace orv
