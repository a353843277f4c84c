/*
 * Converts audio channels between five sample formats. The public call picks one kernel from a
 * table indexed by source and destination format, then runs it on each channel in turn. A kernel
 * is a loop around a function for a single sample, and it moves the caller's pointers past what it
 * has handled, so that the next call carries on from there.
 */
#include "engine/sample_format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

using std::int16_t;
using std::int32_t;

// For 24 bits this is 2147483647 >> 8 = 8388607, and the lowest value is -8388608.
template <int Bits>
constexpr int32_t kHighest = INT32_MAX >> (32 - Bits);
template <int Bits>
constexpr int32_t kLowest = -kHighest<Bits> - 1;

template <int Bits>
int32_t clip(int32_t x) {
    return std::clamp(x, kLowest<Bits>, kHighest<Bits>);
}

template <int Bits, class Float>
int32_t truncateAndClip(Float x) {
    // A NaN would pass through the clamp, and casting it to an integer is undefined.
    if (std::isnan(x)) return 0;
    // The clamp has to come first, since casting a value out of range is undefined too. The cast
    // then drops the fraction: 1.9 becomes 1 and -1.9 becomes -1.
    return static_cast<int32_t>(std::clamp<Float>(x, kLowest<Bits>, kHighest<Bits>));
}

/// Rounds half up, in two steps so that the sum cannot overflow.
int32_t shiftDown(int32_t x, int bits) { return ((x >> (bits - 1)) + 1) >> 1; }

// One sample of each conversion. I24 and I16 lie in 32-bit words, P16 is packed.

float vyn_fmt_f32ToF32(float x) { return x; }
// Works in double because 2147483647 does not fit a float: it would round up to 2147483648, and
// the cast of a full-scale sample would overflow. The limits of 24 and 16 bits are exact in a
// float.
int32_t vyn_fmt_f32ToI32(float x) { return truncateAndClip<32>(static_cast<double>(x) * 2147483647.0); }
int32_t vyn_fmt_f32ToI24(float x) { return truncateAndClip<24>(x * 8388607.0f); }
int32_t vyn_fmt_f32ToI16(float x) { return truncateAndClip<16>(x * 32767.0f); }
int16_t vyn_fmt_f32ToP16(float x) { return static_cast<int16_t>(truncateAndClip<16>(x * 32767.0f + 0.5f)); }

// The divisor is a power of two, so the lowest integer becomes exactly -1, while 32767 in I16
// becomes 32767/32768, just under 1.
float vyn_fmt_i32ToF32(int32_t x) { return static_cast<float>(x) * 0x1p-31f; }
float vyn_fmt_i24ToF32(int32_t x) { return static_cast<float>(x) * 0x1p-23f; }
float vyn_fmt_i16ToF32(int32_t x) { return static_cast<float>(x) * 0x1p-15f; }
float vyn_fmt_p16ToF32(int16_t x) { return vyn_fmt_i16ToF32(x); }

template <int ToBits>
int32_t vyn_fmt_shiftDown8Clip(int32_t x) {
    // Rounding can step over the top, so the clip comes last: 2147483647 rounds to 8388608, which
    // is clipped to 8388607.
    return clip<ToBits>(shiftDown(x, 8));
}

template <int FromBits>
int32_t vyn_fmt_shiftUp8(int32_t x) {
    // Clipping first keeps the shifted value within the wider format, even if the word held more
    // than its nominal bits.
    return clip<FromBits>(x) << 8;
}

int32_t vyn_fmt_copy32(int32_t x) { return x; }
int32_t vyn_fmt_i32ToI16(int32_t x) { return clip<16>(shiftDown(x, 16)); }
int16_t vyn_fmt_i32ToP16(int32_t x) { return static_cast<int16_t>(vyn_fmt_i32ToI16(x)); }
int16_t vyn_fmt_i24ToP16(int32_t x) { return static_cast<int16_t>(vyn_fmt_shiftDown8Clip<16>(x)); }
int32_t vyn_fmt_i16ToI32(int32_t x) { return clip<16>(x) << 16; }
int16_t vyn_fmt_i16ToP16(int32_t x) { return static_cast<int16_t>(x); }

int32_t vyn_fmt_p16ToI32(int16_t x) { return x << 16; }
int32_t vyn_fmt_p16ToI24(int16_t x) { return x << 8; }
int32_t vyn_fmt_p16ToI16(int16_t x) { return x; }
int16_t vyn_fmt_p16ToP16(int16_t x) { return x; }

/// Converts one channel and advances both pointers.
using Kernel = void (*)(const void*& src, std::size_t srcStride, void*& dst, std::size_t dstStride,
                        std::uint32_t frames);

// Used only inside decltype, to deduce a conversion's argument type; it needs no body.
template <class From, class To>
From sourceOf(To (*)(From));

template <auto Convert>
void run(const void*& src, std::size_t srcStride, void*& dst, std::size_t dstStride, std::uint32_t frames) {
    const auto* from = static_cast<const decltype(sourceOf(Convert))*>(src);
    auto* to = static_cast<decltype(Convert(*from))*>(dst);
    for (std::size_t i = 0; i < frames; ++i) to[i * dstStride] = Convert(from[i * srcStride]);
    // With a stride of 2, 64 frames move the pointer by 128 samples.
    src = from + frames * srcStride;
    dst = to + frames * dstStride;
}

/// The same for a conversion that leaves 32-bit words as they are.
template <auto Copy>
void move(const void*& src, std::size_t srcStride, void*& dst, std::size_t dstStride, std::uint32_t frames) {
    // Only samples that lie next to each other can be copied as one block.
    if (srcStride != 1 || dstStride != 1) return run<Copy>(src, srcStride, dst, dstStride, frames);
    vyn_vecCopy(src, dst, frames);
    // Floats come through here as well; the step is right for them because they are also four
    // bytes wide.
    src = static_cast<const int32_t*>(src) + frames;
    dst = static_cast<int32_t*>(dst) + frames;
}

constexpr std::uint32_t kFormats = 5;

/// By source format, then by destination format.
constexpr Kernel kKernels[kFormats][kFormats] = {
    {move<vyn_fmt_f32ToF32>, run<vyn_fmt_f32ToI32>, run<vyn_fmt_f32ToI24>, run<vyn_fmt_f32ToI16>,
     run<vyn_fmt_f32ToP16>},
    {run<vyn_fmt_i32ToF32>, move<vyn_fmt_copy32>, run<vyn_fmt_shiftDown8Clip<24>>, run<vyn_fmt_i32ToI16>,
     run<vyn_fmt_i32ToP16>},
    {run<vyn_fmt_i24ToF32>, run<vyn_fmt_shiftUp8<24>>, move<vyn_fmt_copy32>, run<vyn_fmt_shiftDown8Clip<16>>,
     run<vyn_fmt_i24ToP16>},
    {run<vyn_fmt_i16ToF32>, run<vyn_fmt_i16ToI32>, run<vyn_fmt_shiftUp8<16>>, move<vyn_fmt_copy32>,
     run<vyn_fmt_i16ToP16>},
    {run<vyn_fmt_p16ToF32>, run<vyn_fmt_p16ToI32>, run<vyn_fmt_p16ToI24>, run<vyn_fmt_p16ToI16>,
     run<vyn_fmt_p16ToP16>},
};

}  // namespace

VynStatus vyn_fmt_convert(const void** src, std::uint32_t srcStride, VynSampleFormat srcFormat, void** dst,
                          std::uint32_t dstStride, VynSampleFormat dstFormat, std::uint32_t channels,
                          std::uint32_t frames) {
    const auto from = static_cast<std::uint32_t>(srcFormat), to = static_cast<std::uint32_t>(dstFormat);
    // Both values index the table, so they are checked before the lookup.
    if (from >= kFormats || to >= kFormats) return VYN_ERR_SAMPLE_FORMAT;

    const Kernel kernel = kKernels[from][to];
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
        // Channels ahead of a null pointer have by then been converted and their pointers
        // advanced.
        if (!src[channel] || !dst[channel]) return VYN_ERR_OUT_OF_RANGE;
        kernel(src[channel], srcStride, dst[channel], dstStride, frames);
    }
    return VYN_OK;
}

}  // namespace orv
