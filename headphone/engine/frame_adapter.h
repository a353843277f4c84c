// Between the caller's runs of samples, of any length and format, and the renderer's float blocks.
//
// Buffered, it hands out one sample of the last rendered block for each sample it takes in, which
// delays the sound by a block. Unbuffered, it takes whole blocks only and adds no delay.
#pragma once

#include <array>
#include <cstdint>

#include "engine/config.h"
#include "engine/sample_format.h"

namespace orv {

/// Where a run of samples goes on: a pointer for each channel, which conversions advance.
template <class Pointer>
struct VynSampleCursor {
    std::array<Pointer, kVynMaxInputs> channels{};
    std::uint32_t stride = 1;
    VynSampleFormat format = VynSampleFormat::kFloat32;
};

using VynReadCursor = VynSampleCursor<const void*>;
using VynWriteCursor = VynSampleCursor<void*>;

struct VynFrameAdapter {
    enum class Mode : std::uint32_t { kUnbuffered = 0, kBuffered = 1 };

    Mode mode = Mode::kBuffered;
    std::uint32_t blockSize = 0;
    std::uint32_t inChannels = 0;
    std::uint32_t outChannels = 0;
    std::array<float*, kVynMaxInputs> inputBlocks{};
    std::array<float*, kVynMaxInputs> outputBlocks{};
    std::uint32_t filled = 0;        ///< Samples in the input blocks.
    std::uint32_t outRemaining = 0;  ///< Samples of the output blocks that the caller has yet to get.
};

void vyn_frame_init(VynFrameAdapter* adapter, std::uint32_t blockSize);
void vyn_frame_bind(VynFrameAdapter* adapter, std::uint32_t inChannels, std::uint32_t outChannels,
                    float* const* inputBlocks, float* const* outputBlocks);

/// 0 selects unbuffered operation and any other value buffered operation. A partly filled block is
/// dropped, and a switch to buffered operation begins with a block of silence.
void vyn_frame_setLatency(VynFrameAdapter* adapter, std::int32_t latency, std::uint32_t* bufferLatency,
                          std::uint32_t* minFrame);

/// Takes input up to the end of the block and, when buffered, hands out as much output.
VynStatus vyn_frame_push(VynFrameAdapter* adapter, VynReadCursor* in, VynWriteCursor* out,
                         std::uint32_t* remaining);

bool vyn_frame_isBlockReady(const VynFrameAdapter* adapter);

/// Begins the next input block and clears the output blocks for the renderer.
void vyn_frame_restart(VynFrameAdapter* adapter);

/// Restarts when no rendered block will follow: buffered, a block of silence takes its place.
void restartWithoutBlock(VynFrameAdapter* adapter);

/// Hands out the rendered block when unbuffered.
VynStatus vyn_frame_drain(VynFrameAdapter* adapter, VynWriteCursor* out);

}  // namespace orv
