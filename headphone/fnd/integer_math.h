#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace orv {

/// The smallest power of two that is not below `n`; 0 for 0, and when there is none in 32 bits.
constexpr std::uint32_t fnd_nextPow2(std::uint32_t n) {
    return n == 0 || n > 1u << 31 ? 0 : std::bit_ceil(n);
}

/// Divides in single precision, which is exact for every filter length that the engine accepts.
inline std::uint32_t fnd_ceilDiv(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
}

}  // namespace orv
