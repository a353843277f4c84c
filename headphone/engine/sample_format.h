// Conversion between the sample formats that callers may use and the engine's floats.
#pragma once

#include <cstdint>

#include "fnd/status.h"

namespace orv {

enum class VynSampleFormat : std::uint32_t {
    kFloat32 = 0,
    kInt32 = 1,
    kInt24In32 = 2,  ///< Right-aligned and sign-extended, like the next one.
    kInt16In32 = 3,
    kPacked16 = 4,
};

/// Converts `frames` samples of each channel and advances the pointers of both arrays past them.
/// Strides count samples. A float beyond full scale saturates, and a NaN becomes the integer 0.
VynStatus vyn_fmt_convert(const void** src, std::uint32_t srcStride, VynSampleFormat srcFormat, void** dst,
                          std::uint32_t dstStride, VynSampleFormat dstFormat, std::uint32_t channels,
                          std::uint32_t frames);

}  // namespace orv
