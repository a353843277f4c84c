// Settings containers, encoded by hand: a program that links the schema's generated code cannot also
// load the library. The nth room of a container is the nth given here.
//
//     TempFile file(container({containerRoom(noiseRoom(kVynLayout2_0, 256).blob())}));
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/files.h"

namespace orv::test {

Bytes varint(std::uint64_t value);
Bytes varintField(int number, std::int64_t value);
/// A text, a message or a packed list.
Bytes lengthField(int number, const Bytes& payload);

struct ContainerTable {
    std::optional<std::int32_t> sampleRate;
    std::vector<std::int32_t> values;  ///< The exponents, then the taps, filter by filter.
};

struct ContainerEntry {
    std::string uuid;
    std::string name;
    std::optional<std::string> uri;
    std::uint32_t length = 0;  ///< Taps per filter.
    std::vector<ContainerTable> tables;
};

using ContainerEq = ContainerEntry;

struct ContainerRoom : ContainerEntry {
    std::uint32_t channelMask = 0;
    std::uint32_t numPairs = 0;
    std::int32_t reverbGain = 0;
    std::uint32_t reverbCut = 0;
};

/// The entries from which the room-model layer builds these blobs again.
ContainerRoom containerRoom(std::span<const std::byte> blob);
ContainerEq containerEq(std::span<const std::byte> blob);

/// A container of one listening model. Two of them added together are a container of two.
Bytes container(const std::vector<ContainerRoom>& rooms, const std::vector<ContainerEq>& eqs = {});

}  // namespace orv::test
