// The settings container: a file that is the encoding of one `Zelcs` message and nothing else.
//
// Containers come from outside, and two bytes of a file can stand for a message object of hundreds.
// So the bytes are weighed before they are parsed, and a file that would cost too much is invalid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "zelcsPB.pb.h"

namespace orv {

inline constexpr std::size_t kMaxContainerBytes = (std::size_t{64} << 20) - 1;

/// Counted over all depths. The values of number lists, such as coefficients, do not count.
inline constexpr int kMaxContainerFields = 1 << 20;

/// False when the bytes are malformed or beyond the limits; the container is then to be discarded.
[[nodiscard]] bool parseContainer(std::span<const std::uint8_t> bytes, zel::pb::zcc::Zelcs& container);

}  // namespace orv
