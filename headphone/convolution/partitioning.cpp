/*
 * Works out the shape of a partitioned response and lays out its pointer table with the buffers
 * behind it.
 */
#include "convolution/partitioning.h"

#include <algorithm>
#include <cstring>

#include "fnd/integer_math.h"

namespace orv {

VynPartitioning partitioningOf(std::uint32_t length, std::uint32_t block) {
    const std::uint32_t fftSize = fnd_nextPow2(2 * block);
    // A block of zero would divide by zero, so it counts as no partitions and gets the minimum of
    // one; 1000 taps in blocks of 512 give two.
    const std::uint32_t partitions = block == 0 ? 0 : fnd_ceilDiv(length, block);
    return {fftSize, std::max(partitions, 1u), fftSize / 2};
}

std::uint32_t partitionTableSize(std::uint32_t partitions, std::size_t bufferBytes) {
    // Has to cover the two pieces that `carvePartitionTable` takes, each padded for its own
    // alignment.
    return paddedSize(partitions * sizeof(void*), alignof(void*)) +
           paddedSize(partitions * bufferBytes, kVynVectorAlignment);
}

void** carvePartitionTable(VynBumpArena arena, std::uint32_t partitions, std::size_t bufferBytes) {
    auto* table = carve<void*>(arena, partitions * sizeof(void*));
    auto* buffers = carve<std::byte>(arena, partitions * bufferBytes, kVynVectorAlignment);
    if (!table || !buffers) return nullptr;

    std::memset(buffers, 0, partitions * bufferBytes);
    for (std::size_t p = 0; p < partitions; ++p) table[p] = buffers + p * bufferBytes;
    return table;
}

}  // namespace orv
