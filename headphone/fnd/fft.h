// The real FFT of the block convolution: half a frame of samples in, padded with zeros, and half a
// frame out, with the other half carried into the next block.
//
// A spectrum of size N is a complex vector (see vector_ops.h) of `spectrumBins(N)` elements: bins
// 0 .. N/2 in order, then zeros.
#pragma once

#include <cstdint>

#include "fnd/spectral_kernels.h"
#include "fnd/status.h"

namespace orv {

/// The start of a block of `vyn_fft_stateSize` bytes, whose rest holds the tables.
struct VynFft {
    std::uint32_t size;
    VynFftTables tables;
    const VynSpectralKernels* kernels;  ///< Null for a size that cannot be transformed.
};

/// Sizes are powers of two from this one up.
inline constexpr std::uint32_t kVynMinFftSize = 16;

constexpr std::uint32_t spectrumBins(std::uint32_t fftSize) { return fftSize / 2 + kVynSpectrumPadding; }
constexpr std::uint32_t spectrumFloats(std::uint32_t fftSize) { return 2 * spectrumBins(fftSize); }

// Sizes in bytes.
std::uint32_t fnd_fftTablesSize(std::uint32_t size);
std::uint32_t fnd_fftScratchSize(std::uint32_t size);
std::uint32_t vyn_fft_stateSize(std::uint32_t size);
std::uint32_t vyn_fft_workSize(std::uint32_t size);

VynStatus fnd_fftInitTables(VynFft* fft, std::uint32_t size);
VynStatus vyn_fft_init(VynFft* fft, std::uint32_t size);
void vyn_fft_clear(VynFft* fft);

/// The spectrum of N/2 samples followed by as many zeros. It may overwrite the samples.
VynStatus vyn_fft_realForward(const VynFft* fft, const float* in, float* spectrum, float* work);

/// The first N/2 samples of the inverse transform, plus the overlap and divided by N. The other N/2
/// become the new overlap, unscaled.
VynStatus vyn_fft_realInverse(const VynFft* fft, const float* spectrum, float* out, float* overlap,
                              float* work);

}  // namespace orv
