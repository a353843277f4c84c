#include "convolution/ring.h"

#include <new>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

std::size_t slotBytes(const VynPartitioning& shape) { return spectrumFloats(shape.fftSize) * sizeof(float); }

float* slotDueIn(const VynConvRing& ring, std::uint32_t blocks) {
    return static_cast<float*>(ring.slotTable[(ring.current + blocks) % ring.partitions]);
}

}  // namespace

std::uint32_t vyn_conv_fdlSize(std::uint32_t length, std::uint32_t block) {
    const VynPartitioning shape = partitioningOf(length, block);
    return sizeof(VynConvRing) + partitionTableSize(shape.partitions, slotBytes(shape));
}

VynStatus vyn_conv_initFdl(void* memory, std::uint32_t length, std::uint32_t block) {
    if (!memory) return VYN_ERR_BAD_ARGUMENT;
    if (!isAligned(memory, alignof(VynConvRing))) return VYN_ERR_ALIGNMENT;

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

void vyn_conv_releaseFdl(VynConvRing* ring) { ring->slotTable = nullptr; }

VynStatus vyn_conv_spectralMac(VynConvRing* ring, const float* spectrum, const VynConvFilter* filter,
                               const VynFft* fft, float* work) {
    if (!vyn_conv_isFilterComplete(filter)) return VYN_ERR_UNSUPPORTED_SIZE;
    for (std::uint32_t p = 0; p < filter->partitions; ++p) {
        const float* partition = nullptr;
        if (const VynStatus status = partitionSpectrum(*filter, p, fft, work, &partition)) return status;
        vyn_vecComplexMac(spectrum, partition, slotDueIn(*ring, p), spectrumBins(ring->fftSize));
    }
    return VYN_OK;
}

VynStatus vyn_conv_outputBlock(VynConvRing* ring, float* out, float* overlap, const VynFft* fft,
                               float* work) {
    float* slot = slotDueIn(*ring, 0);
    if (const VynStatus status = vyn_fft_realInverse(fft, slot, out, overlap, work)) return status;
    vyn_vecZeroComplex(slot, spectrumBins(ring->fftSize));
    ring->current = (ring->current + 1) % ring->partitions;
    return VYN_OK;
}

}  // namespace orv
