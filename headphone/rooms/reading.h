// What the readers of both file formats share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fnd/status.h"

namespace orv {

/// What one reading of a file is for.
enum class VynRmMode { kShow = 0, kDump = 1, kSelectRoom = 2, kSelectHeadphoneEq = 3 };

/// The bytes of a `RoomModelBlob` or a `HeadphoneEqBlob`; empty when nothing was selected.
using VynRmBlob = std::vector<std::uint8_t>;

inline constexpr std::int32_t kNoHeadphoneEq = -1;

/// The most that a file may have the layer spend on its image or on its records. The largest room that
/// an engine can take has 8 MiB.
inline constexpr std::size_t kMaxReadingBytes = std::size_t{256} << 20;

using FileImage = std::vector<std::uint8_t>;

/// `VYN_ERR_OPEN_FAILED` unless the path opens as a regular file; `VYN_ERR_MEMORY_SIZE` when it has
/// more than `maxBytes` or cannot be read whole.
VynStatus readFileImage(const char* path, std::size_t maxBytes, FileImage& image);

}  // namespace orv
