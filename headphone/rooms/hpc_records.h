// The RIFF room-model file, or HPC file. Integers are little-endian, and chunks are not padded.
//
//     "RIFF" size "VYNC"
//     "VYNC"  header: version and counts
//     "ZRMC"  one record for each room
//     "HPEQ"  one record for each headphone EQ
//     "data"  anywhere, at the offsets that the records name
//
// The data of a record is an exponent for each filter, then 2^maxOrder taps for each filter, all of
// 16 bits. A room may be cut to a lower order, and the reverberator then has more to make up for: so
// its data ends with a reverb setting for every order from 10 to maxOrder.
#pragma once

#include <array>
#include <cstdint>

#include "engine/blobs.h"

namespace orv {

inline constexpr std::uint32_t kHpcMaxTextLength = 2048;
inline constexpr std::uint16_t kHpcNoExtRef = 0xffff;
inline constexpr std::uint32_t kHpcFirstReverbOrder = 10;

/// Terminated.
using HpcText = std::array<char, kHpcMaxTextLength + 1>;

struct HpcRoomRecord {
    std::uint32_t reserved;
    VynUuid uuid;
    VynUuid secondId;
    std::uint32_t sampleRate;
    std::uint32_t pairs;
    std::uint32_t maxOrder;
    std::uint32_t order;  ///< Chosen by the parser: 2^order taps of each filter are used.
    std::uint32_t channelMask;
    std::uint32_t dataOffset;
    HpcText name;
    std::uint16_t extRefType;
    HpcText extRef;
    bool refused;  ///< Its numbers describe no blob that could be built; it has no order.
};

struct HpcHpeqRecord {
    std::uint32_t reserved;
    VynUuid uuid;
    std::uint32_t sampleRate;
    std::uint32_t maxOrder;
    std::uint32_t order;
    std::uint32_t dataOffset;
    HpcText name;
    std::uint16_t extRefType;
    HpcText extRef;
    bool refused;
};

constexpr std::uint64_t tapsOfOrder(std::uint32_t order) { return std::uint64_t{1} << order; }

constexpr std::uint64_t blobSizeAt(const HpcRoomRecord& room, std::uint32_t order) {
    return roomBlobSize(room.pairs, tapsOfOrder(order));
}

constexpr std::uint64_t blobSizeAt(const HpcHpeqRecord& /*eq*/, std::uint32_t order) {
    return headphoneEqBlobSize(tapsOfOrder(order));
}

}  // namespace orv
