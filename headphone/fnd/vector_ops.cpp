/*
 * Implements the shared sample loops element by element. Copies and clears turn their word count
 * into bytes for the C library, and the complex multiply-accumulate goes to the kernel table that
 * `fastestSpectralKernels` returns.
 */
#include "fnd/vector_ops.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "fnd/spectral_kernels.h"

namespace orv {

void vyn_vecAdd(float* dst, const float* src, std::uint32_t n) {
    for (std::size_t i = 0; i < n; ++i) dst[i] += src[i];
}

void vyn_vecMulAdd(const float* src, float* dst, float gain, std::uint32_t n) {
    for (std::size_t i = 0; i < n; ++i) dst[i] += gain * src[i];
}

void vyn_vecScaleCopy(const float* src, float* dst, float gain, std::uint32_t n) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = gain * src[i];
}

void vyn_vecScale(float* buffer, float gain, std::uint32_t n) {
    for (std::size_t i = 0; i < n; ++i) buffer[i] *= gain;
}

// Source and destination may overlap, since memmove copies as if through a temporary buffer.
void vyn_vecCopy(const void* src, void* dst, std::uint32_t n) {
    std::memmove(dst, src, n * sizeof(std::int32_t));
}

void vyn_vecZero(void* buffer, std::uint32_t n) { std::memset(buffer, 0, n * sizeof(std::int32_t)); }

void fnd_copy16(const void* src, void* dst, std::uint32_t n) {
    std::memmove(dst, src, n * sizeof(std::int16_t));
}

void fnd_zero16(void* buffer, std::uint32_t n) { std::memset(buffer, 0, n * sizeof(std::int16_t)); }

void vyn_vecFromInt16(const void* src, float* dst, int exponent, std::uint32_t n) {
    // An exponent of 15 gives a scale of 2^-15, so the word 16384 becomes 0.5. Below -127 the
    // scale is infinite, and 0 times infinity would be NaN, hence the separate case for 0.
    const float scale = std::ldexp(1.0f, -exponent);
    for (std::size_t i = 0; i < n; ++i) {
        std::int16_t word = 0;
        std::memcpy(&word, static_cast<const std::byte*>(src) + i * sizeof word, sizeof word);
        dst[i] = word == 0 ? 0.0f : static_cast<float>(word) * scale;
    }
}

void vyn_vecComplexMac(const float* a, const float* b, float* acc, std::uint32_t n) {
    // The kernel takes a list of products that share the factor `a`; this is a list of one.
    const VynProduct product{b, acc};
    fastestSpectralKernels().multiplyAccumulate(a, &product, 1, n);
}

void vyn_vecZeroComplex(float* buffer, std::uint32_t n) { vyn_vecZero(buffer, 2 * n); }

}  // namespace orv
