/*
 * Gathers the caller's frames into float blocks of fixed size and hands rendered blocks back in
 * the caller's format. `filled` counts the input frames gathered, and `outRemaining` the output
 * frames still to be handed out. Buffered, a push takes in some frames and hands out as many older
 * ones, so the two counters always add up to one block. Unbuffered, a push takes a whole block and
 * the drain returns it after rendering. For each block the order is push, test for readiness,
 * restart, render, drain.
 */
#include "engine/frame_adapter.h"

#include <algorithm>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

using enum VynFrameAdapter::Mode;

/// The place in the blocks is worked out anew for every conversion. One that fails half-way has
/// advanced only some channels, and pointers that were kept would creep out of their blocks.
template <class Cursor>
Cursor cursorAt(const std::array<float*, kVynMaxInputs>& blocks, std::uint32_t channels,
                std::uint32_t frame) {
    Cursor cursor;
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
        cursor.channels[channel] = blocks[channel] + frame;
    }
    return cursor;
}

VynStatus convert(VynReadCursor& from, VynWriteCursor& to, std::uint32_t channels, std::uint32_t frames) {
    return vyn_fmt_convert(from.channels.data(), from.stride, from.format, to.channels.data(), to.stride,
                           to.format, channels, frames);
}

// Reading starts where the last call stopped: with 336 of 512 frames remaining, at frame 176. The
// count is lowered before the conversion, so that it stays in step with `filled` even if the
// conversion fails.
VynStatus handOut(VynFrameAdapter& adapter, VynWriteCursor& out, std::uint32_t frames) {
    auto workingOutput = cursorAt<VynReadCursor>(adapter.outputBlocks, adapter.outChannels,
                                                 adapter.blockSize - adapter.outRemaining);
    adapter.outRemaining -= frames;
    return convert(workingOutput, out, adapter.outChannels, frames);
}

}  // namespace

void vyn_frame_init(VynFrameAdapter* adapter, std::uint32_t blockSize) {
    *adapter = {.blockSize = blockSize, .outRemaining = blockSize};
}

// Only the pointers are copied, so the blocks must outlive the binding.
void vyn_frame_bind(VynFrameAdapter* adapter, std::uint32_t inChannels, std::uint32_t outChannels,
                    float* const* inputBlocks, float* const* outputBlocks) {
    adapter->inChannels = inChannels;
    adapter->outChannels = outChannels;
    std::copy_n(inputBlocks, inChannels, adapter->inputBlocks.begin());
    std::copy_n(outputBlocks, outChannels, adapter->outputBlocks.begin());
}

void vyn_frame_setLatency(VynFrameAdapter* adapter, std::int32_t latency, std::uint32_t* bufferLatency,
                          std::uint32_t* minFrame) {
    const VynFrameAdapter::Mode mode = latency == 0 ? kUnbuffered : kBuffered;
    // A partly filled block is never finished, and a buffered adapter begins on a silent block. Going
    // unbuffered between blocks keeps the rendered block, which a new layout then hands out.
    const bool startsAfresh = adapter->filled != 0 || (mode == kBuffered && adapter->mode == kUnbuffered);
    // The mode has to be set first, since `restartWithoutBlock` goes by it.
    adapter->mode = mode;
    if (startsAfresh) {
        restartWithoutBlock(adapter);
    } else if (mode == kUnbuffered) {
        // An unbuffered push hands nothing out, so a count left above 0 would keep the next block
        // from ever being ready.
        adapter->outRemaining = 0;
    }
    *bufferLatency = mode == kBuffered ? adapter->blockSize : 0;
    *minFrame = mode == kBuffered ? 1 : adapter->blockSize;
}

VynStatus vyn_frame_push(VynFrameAdapter* adapter, VynReadCursor* in, VynWriteCursor* out,
                         std::uint32_t* remaining) {
    // With 400 of 512 frames filled and 300 offered, 112 are taken and 188 are left for the next
    // push.
    const std::uint32_t frames = std::min(adapter->blockSize - adapter->filled, *remaining);
    if (adapter->mode == kUnbuffered && frames != adapter->blockSize) return VYN_ERR_OUT_OF_RANGE;
    *remaining -= frames;

    auto workingInput = cursorAt<VynWriteCursor>(adapter->inputBlocks, adapter->inChannels, adapter->filled);
    // After a failure `filled` has not moved, so the next push writes over whatever was converted.
    if (const VynStatus status = convert(*in, workingInput, adapter->inChannels, frames)) return status;
    adapter->filled += frames;
    return adapter->mode == kBuffered ? handOut(*adapter, *out, frames) : VYN_OK;
}

// Buffered, both conditions come true in the same push. Unbuffered, the first already holds, and a
// full input block decides.
bool vyn_frame_isBlockReady(const VynFrameAdapter* adapter) {
    return adapter->outRemaining == 0 && adapter->filled == adapter->blockSize;
}

void vyn_frame_restart(VynFrameAdapter* adapter) {
    for (std::uint32_t channel = 0; channel < adapter->outChannels; ++channel) {
        vyn_vecZero(adapter->outputBlocks[channel], adapter->blockSize);
    }
    adapter->filled = 0;
    adapter->outRemaining = adapter->blockSize;
}

// Leaves an unbuffered adapter with nothing to hand out and a buffered one with a block of
// silence, which keeps its latency constant.
void restartWithoutBlock(VynFrameAdapter* adapter) {
    vyn_frame_restart(adapter);
    if (adapter->mode == kUnbuffered) adapter->outRemaining = 0;
}

// The restart before the render has set `outRemaining` to a whole block, so reading starts at
// frame 0 and the count ends at 0, ready for the next push.
VynStatus vyn_frame_drain(VynFrameAdapter* adapter, VynWriteCursor* out) {
    return adapter->mode == kUnbuffered ? handOut(*adapter, *out, adapter->blockSize) : VYN_OK;
}

}  // namespace orv
