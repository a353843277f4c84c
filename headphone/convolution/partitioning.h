// What filters and rings have in common: a response cut into partitions of one block, and a table
// with a buffer for each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fnd/memory.h"

namespace orv {

struct VynPartitioning {
    std::uint32_t fftSize;
    std::uint32_t partitions;
    std::uint32_t half;  ///< Samples in a partition, and in a block.
};

/// There is always one partition, so a response without taps renders as silence.
VynPartitioning partitioningOf(std::uint32_t length, std::uint32_t block);

std::uint32_t partitionTableSize(std::uint32_t partitions, std::size_t bufferBytes);

/// Carves the table and its zeroed buffers; null when they do not fit.
void** carvePartitionTable(VynBumpArena arena, std::uint32_t partitions, std::size_t bufferBytes);

}  // namespace orv
