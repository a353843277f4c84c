// What the fuzzers share.
#pragma once

#include <cstdint>
#include <span>

#include "engine/param_ids.h"

namespace orv::fuzz {

/// Ends the run with a finding unless the condition holds.
void require(bool condition, const char* what);

/// Offers the bytes to the room-model layer as the kind of file that `fileParameter` names: lists
/// and dumps it, then selects its first rooms and headphone EQs and renders through each.
void exerciseRoomFile(VynParamId fileParameter, std::span<const std::uint8_t> content);

}  // namespace orv::fuzz
