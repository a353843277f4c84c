// What it takes to run one DSP component on its own.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "orv_common/memory.h"
#include "support/signals.h"

namespace orv::test {

/// A `DspAllocator` that owns what it hands out. Its blocks are dirty and misaligned, as a heap's may be.
class TestHeap {
public:
    /// Requests fail once `blocks` of them have been served.
    explicit TestHeap(int blocks = INT_MAX) : m_blocksLeft(blocks) {}

    static void* allocate(std::uint32_t size, std::uint32_t /*reserved*/, void* user) {
        auto& heap = *static_cast<TestHeap*>(user);
        if (heap.m_blocksLeft-- <= 0) return nullptr;
        return heap.m_blocks.emplace_back(size + 1, std::byte{0xa5}).data() + 1;
    }

    /// Calls a component's create function on this heap.
    template <class T, class... Parameters, class... Arguments>
    T* create(DspStatus (*createFunction)(T**, void*, DspAllocator, void*, Parameters...),
              Arguments... arguments) {
        T* object = nullptr;
        if (createFunction(&object, nullptr, allocate, this, arguments...) != kDspOk) {
            throw std::runtime_error("the component could not be created");
        }
        return object;
    }

    [[nodiscard]] int blockCount() const { return static_cast<int>(m_blocks.size()); }

    [[nodiscard]] std::size_t requestedBytes() const {
        std::size_t bytes = 0;
        for (const auto& block : m_blocks) bytes += block.size() - 1;
        return bytes;
    }

private:
    int m_blocksLeft;
    std::vector<std::vector<std::byte>> m_blocks;
};

inline StereoIo ioOf(StereoSignal& signal) { return {signal.left.data(), signal.right.data()}; }

/// Hands the signal to `process(io, frames)` block by block and returns what that left in place.
template <class Process>
StereoSignal inBlocks(StereoSignal signal, int blockFrames, Process process) {
    for (int at = 0; at < signal.frames(); at += blockFrames) {
        StereoIo io = ioOf(signal).advanced(at);
        process(io, std::min(blockFrames, signal.frames() - at));
    }
    return signal;
}

}  // namespace orv::test
