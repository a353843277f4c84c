// RIFF room-model files, sound or otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace orv::test {

struct RiffEntry {
    std::array<std::uint8_t, 16> uuid{};
    std::string name;
    std::uint16_t extRefType = 0xffff;
    std::string extRef;
    std::uint32_t sampleRate = 48000;
    std::uint32_t maxOrder = 0;
    std::vector<std::int16_t> data;           ///< The payload of its data chunk.
    std::optional<std::uint32_t> dataOffset;  ///< In place of the true one.
};

using RiffEq = RiffEntry;

struct RiffRoom : RiffEntry {
    std::uint32_t pairs = 0;
    std::uint32_t channelMask = 0;
};

/// Entries filled with noise. The seed is also the first byte of the UUID. A room's reverb setting for
/// an order is a gain of 1000 times the order and a corner of 100 times the order.
RiffRoom riffRoom(std::uint32_t channelMask, std::uint32_t maxOrder, std::uint8_t seed = 1);
RiffEq riffEq(std::uint32_t maxOrder, std::uint8_t seed = 1);

/// The header, the records, and then their data chunks in the same order.
Bytes riffFile(const std::vector<RiffRoom>& rooms, const std::vector<RiffEq>& eqs = {},
               std::uint32_t headerSize = 20);

/// The file with the 32-bit word at the offset replaced.
Bytes patched(Bytes file, std::size_t offset, std::uint32_t value);

/// Offsets in a file with a header of the usual size.
inline constexpr std::size_t kRiffSizeAt = 4;
inline constexpr std::size_t kRiffHeaderSizeAt = 16;
inline constexpr std::size_t kRiffVersionAt = 20;
inline constexpr std::size_t kRiffRoomCountAt = 28;
inline constexpr std::size_t kRiffEqCountAt = 32;
inline constexpr std::size_t kRiffFirstRecordAt = 40;

}  // namespace orv::test
