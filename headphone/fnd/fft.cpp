/*
 * Prepares and runs the real FFT inside one block of the caller's memory. Initialisation writes
 * the record, places the twiddle tables behind it and chooses the kernels; the transforms then
 * only read this state and hand their buffers to those kernels. The record points into its own
 * block, so the block must stay where it was initialised.
 */
#include "fnd/fft.h"

#include <bit>
#include <complex>
#include <cstring>
#include <numbers>

#include "fnd/memory.h"

namespace orv {
namespace {

constexpr std::uint32_t kMinStateSize = 8;

bool isTransformable(std::uint32_t size) { return size >= kVynMinFftSize && std::has_single_bit(size); }

std::size_t twiddleBytes(std::uint32_t size) {
    if (!isTransformable(size)) return 0;
    const std::size_t points = size / 2;
    // Must match the number of passes that writeTables fills. Size 64 has 32 points: 5 / 2 - 1 = 1
    // middle pass, and 32 + 48 + 32 = 112 floats in total.
    const std::size_t middlePasses = std::countr_zero(points) / 2 - 1;
    return (points + middlePasses * 6 * (points / 4) + points) * sizeof(float);
}

/// e^(-2 pi i step / period)
std::complex<double> twiddle(std::size_t step, std::size_t period) {
    return std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(step) / static_cast<double>(period));
}

/// Writes `valueAt(k)` for k below `count`, real parts first. Returns the row's end.
float* writeRow(float* row, std::size_t count, auto valueAt) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::complex<double> value = valueAt(k);
        row[k] = static_cast<float>(value.real());
        row[count + k] = static_cast<float>(value.imag());
    }
    return row + 2 * count;
}

VynFftTables writeTables(float* memory, std::size_t points) {
    float* const middle = writeRow(memory, points / 2, [=](std::size_t k) { return twiddle(k, points); });
    float* row = middle;
    for (std::size_t run = 2; run < points / 4; run *= 4) {
        for (std::size_t output = 1; output < 4; ++output) {
            // Butterflies of the same run share a factor: with a run of 2, k = 2 and k = 3 both
            // use step 2 * output.
            row = writeRow(row, points / 4,
                           [=](std::size_t k) { return twiddle(output * (k - k % run), points); });
        }
    }
    writeRow(row, points / 2,
             [=](std::size_t k) { return 0.5 - std::complex(0.0, 0.5) * twiddle(k + 1, 2 * points); });
    return {points, memory, middle, row};
}

}  // namespace

std::uint32_t fnd_fftTablesSize(std::uint32_t size) {
    return sizeof(VynFft) + paddedSize(twiddleBytes(size), kVynVectorAlignment);
}

std::uint32_t fnd_fftScratchSize(std::uint32_t size) { return std::has_single_bit(size) ? 4 : 8 * size + 4; }

std::uint32_t vyn_fft_stateSize(std::uint32_t size) { return fnd_fftTablesSize(size); }

std::uint32_t vyn_fft_workSize(std::uint32_t size) {
    // The kernels alternate between two complex buffers of size / 2 elements, which together take
    // 2 * size floats.
    return fnd_fftScratchSize(size) + 2 * size * sizeof(float);
}

VynStatus fnd_fftInitTables(VynFft* fft, std::uint32_t size) {
    *fft = {size, {}, nullptr};
    // Such a size still succeeds, with null kernels; the transforms then report it as unsupported.
    if (!isTransformable(size)) return VYN_OK;

    VynBumpArena arena = arenaBehind(fft, fnd_fftTablesSize(size));
    auto* twiddles = carve<float>(arena, twiddleBytes(size), kVynVectorAlignment);
    if (!twiddles) return VYN_ERR_SIZE_MISMATCH;
    fft->tables = writeTables(twiddles, size / 2);

    const VynSpectralKernels& fastest = fastestSpectralKernels();
    // Size 16 has only 8 points, too few for four lanes, which need 16, so it runs on the scalar
    // kernels.
    fft->kernels = fft->tables.points >= fastest.minPoints ? &fastest : &kScalarSpectralKernels;
    return VYN_OK;
}

VynStatus vyn_fft_init(VynFft* fft, std::uint32_t size) {
    if (!fft) return VYN_ERR_BAD_ARGUMENT;
    if (!isAligned(fft, alignof(VynFft))) return VYN_ERR_ALIGNMENT;
    if (size < kMinStateSize) return VYN_ERR_UNSUPPORTED_SIZE;
    return fnd_fftInitTables(fft, size);
}

// The length is worked out from the size before that is zeroed. Afterwards the kernels are null,
// so transforms are refused until the next initialisation.
void vyn_fft_clear(VynFft* fft) { std::memset(fft, 0, fnd_fftTablesSize(fft->size)); }

VynStatus vyn_fft_realForward(const VynFft* fft, const float* in, float* spectrum, float* work) {
    if (!fft->kernels) return VYN_ERR_UNSUPPORTED_SIZE;
    fft->kernels->forward(fft->tables, in, spectrum, work);
    return VYN_OK;
}

VynStatus vyn_fft_realInverse(const VynFft* fft, const float* spectrum, float* out, float* overlap,
                              float* work) {
    if (!fft->kernels) return VYN_ERR_UNSUPPORTED_SIZE;
    fft->kernels->inverse(fft->tables, spectrum, out, overlap, work);
    return VYN_OK;
}

}  // namespace orv
