// Every library of the DSP set reports four version bytes, and one that links others lists them.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

/// {major, minor, revision, release}.
using VersionBytes = std::array<std::uint8_t, 4>;
using VersionGetter = std::uint8_t (*)(std::int32_t index);

/// One line of a manifest: a constant array of these that ends with an all-zero entry.
struct LibVersionEntry {
    const char* name;
    VersionGetter getVersion;
};

/// The body of every getter. An index outside 0..3 reads as 0.
constexpr std::uint8_t versionByte(const VersionBytes& version, std::int32_t index) {
    return index >= 0 && index < 4 ? version[index] : 0;
}

std::uint8_t orv_common_getVersion(std::int32_t index);

}  // namespace orv
