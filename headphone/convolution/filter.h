// An impulse response cut into partitions of one block.
//
// Held as spectra it costs least time; held as taps it takes a half or a quarter of the memory and
// is transformed anew for every block. `work` is always `vyn_conv_scratchSize` bytes.
#pragma once

#include <cstdint>

#include "convolution/partitioning.h"
#include "fnd/fft.h"
#include "fnd/status.h"

namespace orv {

enum class VynFilterStorage : std::uint8_t { kInt16Taps = 0, kFloatTaps = 1, kSpectra = 2 };

/// The start of a block of `vyn_conv_filterSize` bytes, whose rest holds the partitions.
struct VynConvFilter : VynPartitioning {
    VynFilterStorage storage;
    std::int16_t exponent;  ///< A 16-bit tap stands for its value times 2^-exponent.
    std::uint32_t length;
    std::uint32_t transformed;  ///< Partitions that hold their spectrum; the others still hold taps.
    void** partitionTable;
};

std::uint32_t vyn_conv_filterSize(std::uint32_t length, std::uint32_t block, VynFilterStorage storage);
std::uint32_t vyn_conv_scratchSize(std::uint32_t block, VynFilterStorage storage);

VynStatus vyn_conv_createFilter(void* memory, std::uint32_t length, std::uint32_t block,
                                VynFilterStorage storage);
void vyn_conv_releaseFilter(VynConvFilter* filter);

/// Takes `length` taps: 16-bit ones for that storage, else floats. Without an FFT, a filter of
/// spectra keeps the taps for `vyn_conv_transformPending`, which spreads the cost over many blocks.
VynStatus vyn_conv_loadFilter(VynConvFilter* filter, const void* taps, std::int16_t exponent,
                              const VynFft* fft, float* work);

std::uint32_t vyn_conv_pendingPartitions(const VynConvFilter* filter);
bool vyn_conv_isFilterComplete(const VynConvFilter* filter);
VynStatus vyn_conv_transformPending(VynConvFilter* filter, std::uint32_t count, const VynFft* fft,
                                    float* work);

/// The spectrum of one partition of a complete filter: where it is stored, or made in `work`.
VynStatus partitionSpectrum(const VynConvFilter& filter, std::uint32_t partition, const VynFft* fft,
                            float* work, const float** spectrum);

}  // namespace orv
