// The records in which rooms and headphone EQs reach the engine.
//
// A blob is packed and little-endian: one of the headers below, then 16-bit words. It may lie at any
// address. A tap's value is its word times 2^-exponent. The engine cannot see where a blob ends, so
// whoever builds one makes sure that it holds all that its header promises. Sizes are counted in 64
// bits, where header fields below 2^31 cannot overflow them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace orv {

using VynUuid = std::array<std::uint8_t, 16>;

/// Followed by an exponent for each filter, then by `brirLength` taps for each filter. Filter 2i is
/// the left ear of pair i and filter 2i + 1 its right ear; pair i is the i-th set bit of the mask.
struct RoomModelBlob {
    VynUuid uuid;
    std::uint32_t channelMask;
    std::uint32_t numPairs;
    std::int32_t brirLength;
    std::uint32_t sampleRate;
    std::int32_t reverbGain;  ///< With 16 fractional bits.
    std::uint32_t reverbCut;  ///< In Hz.
};

/// Followed by `length` taps for the left ear, then as many for the right.
struct HeadphoneEqBlob {
    VynUuid uuid;
    std::uint32_t sampleRate;
    std::int32_t length;
    std::array<std::int16_t, 2> exponents;
};

static_assert(sizeof(RoomModelBlob) == 40 && sizeof(HeadphoneEqBlob) == 28);
static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kBlobWordBytes = sizeof(std::int16_t);

constexpr std::uint64_t roomExponentOffset(std::uint64_t filter) {
    return sizeof(RoomModelBlob) + kBlobWordBytes * filter;
}

constexpr std::uint64_t roomTapsOffset(std::uint64_t numPairs, std::uint64_t brirLength,
                                       std::uint64_t filter) {
    return roomExponentOffset(2 * numPairs) + kBlobWordBytes * brirLength * filter;
}

constexpr std::uint64_t roomBlobSize(std::uint64_t numPairs, std::uint64_t brirLength) {
    return roomTapsOffset(numPairs, brirLength, 2 * numPairs);
}

/// Ear 0 is the left one.
constexpr std::uint64_t headphoneEqTapsOffset(std::uint64_t length, std::uint64_t ear) {
    return sizeof(HeadphoneEqBlob) + kBlobWordBytes * length * ear;
}

constexpr std::uint64_t headphoneEqBlobSize(std::uint64_t length) { return headphoneEqTapsOffset(length, 2); }

}  // namespace orv
