/*
 * Stores a long filter as equal partitions for convolution by FFT, in memory that the caller
 * provides. The caller asks for the size, creates the filter there and loads taps, which are kept
 * as 16-bit integers, floats or spectra. Spectra can be computed at loading or a few at a time by
 * vyn_conv_transformPending; for the other storages partitionSpectrum computes them at each use.
 */
#include "convolution/filter.h"

#include <algorithm>
#include <new>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

using enum VynFilterStorage;

// A spectrum takes more room than its taps, and kSpectra transforms in place, so its partitions
// have the larger size from the start.
std::size_t partitionBytes(const VynPartitioning& shape, VynFilterStorage storage) {
    if (storage == kInt16Taps) return shape.half * sizeof(std::int16_t);
    return (storage == kFloatTaps ? shape.half : spectrumFloats(shape.fftSize)) * sizeof(float);
}

/// Fills the partitions with taps, and with zeros behind the last one.
template <class Tap>
void spreadTaps(VynConvFilter& filter, const Tap* taps, auto copy, auto zero) {
    // With 600 taps and a half of 256, the third partition gets the last 88 taps and 168 zeros.
    std::uint32_t remaining = filter.length;
    for (std::uint32_t p = 0; p < filter.partitions; ++p) {
        auto* partition = static_cast<Tap*>(filter.partitionTable[p]);
        const std::uint32_t count = std::min(remaining, filter.half);
        copy(taps, partition, count);
        zero(partition + count, filter.half - count);
        taps += count;
        remaining -= count;
    }
}

}  // namespace

std::uint32_t vyn_conv_filterSize(std::uint32_t length, std::uint32_t block, VynFilterStorage storage) {
    const VynPartitioning shape = partitioningOf(length, block);
    return sizeof(VynConvFilter) + partitionTableSize(shape.partitions, partitionBytes(shape, storage));
}

// Covers the work area of partitionSpectrum: the spectrum first, unless the filter stores it, and
// the FFT's own work behind it.
std::uint32_t vyn_conv_scratchSize(std::uint32_t block, VynFilterStorage storage) {
    const VynPartitioning shape = partitioningOf(block, block);
    const std::uint32_t spectrumBytes = storage == kSpectra ? 0 : partitionBytes(shape, kSpectra);
    return spectrumBytes + vyn_fft_workSize(shape.fftSize);
}

// The memory must have the size that vyn_conv_filterSize gives for the same arguments; its real
// size is not passed in and cannot be checked.
VynStatus vyn_conv_createFilter(void* memory, std::uint32_t length, std::uint32_t block,
                                VynFilterStorage storage) {
    if (!memory || storage > kSpectra) return VYN_ERR_BAD_ARGUMENT;
    if (!isAligned(memory, alignof(VynConvFilter))) return VYN_ERR_ALIGNMENT;

    auto* filter = new (memory) VynConvFilter{partitioningOf(length, block), storage, 0, length, 0, nullptr};
    filter->partitionTable =
        carvePartitionTable(arenaBehind(filter, vyn_conv_filterSize(length, block, storage)),
                            filter->partitions, partitionBytes(*filter, storage));
    return filter->partitionTable ? VYN_OK : VYN_ERR_SIZE_MISMATCH;
}

// Frees nothing, as the memory belongs to the caller.
void vyn_conv_releaseFilter(VynConvFilter* filter) { filter->partitionTable = nullptr; }

VynStatus vyn_conv_loadFilter(VynConvFilter* filter, const void* taps, std::int16_t exponent,
                              const VynFft* fft, float* work) {
    if (filter->storage == kInt16Taps) {
        spreadTaps(*filter, static_cast<const std::int16_t*>(taps), fnd_copy16, fnd_zero16);
    } else {
        spreadTaps(*filter, static_cast<const float*>(taps), vyn_vecCopy, vyn_vecZero);
    }
    filter->exponent = exponent;
    filter->transformed = 0;
    // Without an FFT, a filter of spectra stays pending until vyn_conv_transformPending has gone
    // through it.
    return fft ? vyn_conv_transformPending(filter, filter->partitions, fft, work) : VYN_OK;
}

std::uint32_t vyn_conv_pendingPartitions(const VynConvFilter* filter) {
    return filter->storage == kSpectra ? filter->partitions - filter->transformed : 0;
}

bool vyn_conv_isFilterComplete(const VynConvFilter* filter) {
    return vyn_conv_pendingPartitions(filter) == 0;
}

VynStatus vyn_conv_transformPending(VynConvFilter* filter, std::uint32_t count, const VynFft* fft,
                                    float* work) {
    // Clamped to what is left: 10 partitions at 4 a call take 4, 4 and 2. Partitions below
    // transformed hold spectra, the rest still taps.
    for (count = std::min(count, vyn_conv_pendingPartitions(filter)); count > 0; --count) {
        auto* partition = static_cast<float*>(filter->partitionTable[filter->transformed]);
        if (const VynStatus status = vyn_fft_realForward(fft, partition, partition, work)) return status;
        // Counted only after success, so a failed partition stays pending.
        ++filter->transformed;
    }
    return VYN_OK;
}

// A stored spectrum is returned in place, without a check that it has been transformed. Otherwise
// the result lies in work and lasts until work is used again.
VynStatus partitionSpectrum(const VynConvFilter& filter, std::uint32_t partition, const VynFft* fft,
                            float* work, const float** spectrum) {
    const void* stored = filter.partitionTable[partition];
    if (filter.storage == kSpectra) {
        *spectrum = static_cast<const float*>(stored);
        return VYN_OK;
    }
    if (filter.storage == kInt16Taps) {
        vyn_vecFromInt16(stored, work, filter.exponent, filter.half);
        stored = work;
    }
    *spectrum = work;
    return vyn_fft_realForward(fft, static_cast<const float*>(stored), work,
                               work + spectrumFloats(filter.fftSize));
}

}  // namespace orv
