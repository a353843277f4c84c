// Uniformly partitioned convolution, which adds no delay of its own.
//
// A ring holds the spectra of the output blocks to come. The spectrum of an input block is
// multiplied with every partition of a filter and added to the block in which that partition is
// due. Any number of inputs may feed one ring, and a single inverse transform renders their sum.
#pragma once

#include <cstdint>
#include <span>

#include "convolution/filter.h"

namespace orv {

/// The start of a block of `vyn_conv_fdlSize` bytes, whose rest holds the slots. It is built for the
/// same length and block as the filters that feed it.
struct VynConvRing : VynPartitioning {
    std::uint32_t current;  ///< The slot of the next output block.
    void** slotTable;
};

std::uint32_t vyn_conv_fdlSize(std::uint32_t length, std::uint32_t block);
VynStatus vyn_conv_initFdl(void* memory, std::uint32_t length, std::uint32_t block);
void vyn_conv_clearFdl(VynConvRing* ring);
void vyn_conv_releaseFdl(VynConvRing* ring);

/// Refuses a filter that still has pending partitions.
VynStatus vyn_conv_spectralMac(VynConvRing* ring, const float* spectrum, const VynConvFilter* filter,
                               const VynFft* fft, float* work);

/// The same sums for two filters of spectra, each into its own ring, in less time than two calls take.
VynStatus spectralMacPair(std::span<VynConvRing* const, 2> rings, const float* spectrum,
                          std::span<VynConvFilter* const, 2> filters);

/// Renders the current slot and moves on. `out` and `overlap` hold one block each.
VynStatus vyn_conv_outputBlock(VynConvRing* ring, float* out, float* overlap, const VynFft* fft, float* work);

}  // namespace orv
