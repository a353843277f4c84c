// The plain loops that all stages of the engine share. The compiler vectorises them.
#pragma once

#include <cstdint>

namespace orv {

void vyn_vecAdd(float* dst, const float* src, std::uint32_t n);
void vyn_vecMulAdd(const float* src, float* dst, float gain, std::uint32_t n);
void vyn_vecScaleCopy(const float* src, float* dst, float gain, std::uint32_t n);
void vyn_vecScale(float* buffer, float gain, std::uint32_t n);

// These two count 32-bit words.
void vyn_vecCopy(const void* src, void* dst, std::uint32_t n);
void vyn_vecZero(void* buffer, std::uint32_t n);

// These two count 16-bit words.
void fnd_copy16(const void* src, void* dst, std::uint32_t n);
void fnd_zero16(void* buffer, std::uint32_t n);

/// 16-bit words at any address, times 2^-exponent. A word of 0 stays 0, however large the scale.
void vyn_vecFromInt16(const void* src, float* dst, int exponent, std::uint32_t n);

// Complex vectors hold their `n` real parts first and then their `n` imaginary parts, so that a
// product needs no shuffling. `n` is a multiple of eight.
void vyn_vecComplexMac(const float* a, const float* b, float* acc, std::uint32_t n);
void vyn_vecZeroComplex(float* buffer, std::uint32_t n);

}  // namespace orv
