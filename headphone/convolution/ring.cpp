/*
 * Convolves by adding products into a circle of spectra, one slot for each output block to come.
 * An input spectrum times partition p lands p slots ahead of `current`; the output call then
 * inverts the current slot, empties it and steps on. All inputs of a block must therefore be added
 * before its output call, which comes once per block and ring. A filter may have no more
 * partitions than the ring it feeds.
 */
#include "convolution/ring.h"

#include <algorithm>
#include <array>
#include <new>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

std::size_t slotBytes(const VynPartitioning& shape) { return spectrumFloats(shape.fftSize) * sizeof(float); }

/// For at most one round of the ring, which spares a division.
std::uint32_t slotIndex(const VynConvRing& ring, std::uint32_t blocksAhead) {
    // With 4 slots and `current` at 3, two blocks ahead is 5, which wraps to slot 1. One
    // subtraction is enough because `current` stays below `partitions`.
    const std::uint32_t index = ring.current + blocksAhead;
    return index < ring.partitions ? index : index - ring.partitions;
}

float* slotDueIn(const VynConvRing& ring, std::uint32_t blocks) {
    return static_cast<float*>(ring.slotTable[slotIndex(ring, blocks)]);
}

}  // namespace

std::uint32_t vyn_conv_fdlSize(std::uint32_t length, std::uint32_t block) {
    const VynPartitioning shape = partitioningOf(length, block);
    return sizeof(VynConvRing) + partitionTableSize(shape.partitions, slotBytes(shape));
}

VynStatus vyn_conv_initFdl(void* memory, std::uint32_t length, std::uint32_t block) {
    if (!memory) return VYN_ERR_BAD_ARGUMENT;
    if (!isAligned(memory, alignof(VynConvRing))) return VYN_ERR_ALIGNMENT;

    // The header is built first, since the slots are carved behind it and sized from its shape.
    auto* ring = new (memory) VynConvRing{partitioningOf(length, block), 0, nullptr};
    ring->slotTable = carvePartitionTable(arenaBehind(ring, vyn_conv_fdlSize(length, block)),
                                          ring->partitions, slotBytes(*ring));
    return ring->slotTable ? VYN_OK : VYN_ERR_SIZE_MISMATCH;
}

void vyn_conv_clearFdl(VynConvRing* ring) {
    for (std::uint32_t p = 0; p < ring->partitions; ++p) {
        vyn_vecZeroComplex(slotDueIn(*ring, p), spectrumBins(ring->fftSize));
    }
}

// The slots lie in the same block as the ring, so only the pointer is dropped here.
void vyn_conv_releaseFdl(VynConvRing* ring) { ring->slotTable = nullptr; }

VynStatus vyn_conv_spectralMac(VynConvRing* ring, const float* spectrum, const VynConvFilter* filter,
                               const VynFft* fft, float* work) {
    if (!vyn_conv_isFilterComplete(filter)) return VYN_ERR_UNSUPPORTED_SIZE;
    for (std::uint32_t p = 0; p < filter->partitions; ++p) {
        const float* partition = nullptr;
        // A spectrum made in `work` lasts only until the next partition is fetched, so it is used
        // up at once.
        if (const VynStatus status = partitionSpectrum(*filter, p, fft, work, &partition)) return status;
        vyn_vecComplexMac(spectrum, partition, slotDueIn(*ring, p), spectrumBins(ring->fftSize));
    }
    return VYN_OK;
}

VynStatus spectralMacPair(std::span<VynConvRing* const, 2> rings, const float* spectrum,
                          std::span<VynConvFilter* const, 2> filters) {
    if (!std::ranges::all_of(filters, vyn_conv_isFilterComplete)) return VYN_ERR_UNSUPPORTED_SIZE;

    const VynPartitioning& shape = *rings[0];
    std::array<VynProduct, 4> batch;
    std::size_t count = 0;
    for (std::uint32_t p = 0; p < shape.partitions; ++p) {
        for (std::size_t i = 0; i < rings.size(); ++i) {
            batch[count++] = {static_cast<const float*>(filters[i]->partitionTable[p]),
                              slotDueIn(*rings[i], p)};
        }
        // Each partition adds two products, one per ring, so four fill up after two partitions.
        // With three partitions, the second test sends off the last two.
        if (count == batch.size() || p + 1 == shape.partitions) {
            fastestSpectralKernels().multiplyAccumulate(spectrum, batch.data(), count,
                                                        spectrumBins(shape.fftSize));
            count = 0;
        }
    }
    return VYN_OK;
}

VynStatus vyn_conv_outputBlock(VynConvRing* ring, float* out, float* overlap, const VynFft* fft,
                               float* work) {
    float* slot = slotDueIn(*ring, 0);
    if (const VynStatus status = vyn_fft_realInverse(fft, slot, out, overlap, work)) return status;
    // After the step this slot is the one farthest ahead, and new products are added to what it
    // holds. It must be empty by then.
    vyn_vecZeroComplex(slot, spectrumBins(ring->fftSize));
    ring->current = slotIndex(*ring, 1);
    return VYN_OK;
}

}  // namespace orv
