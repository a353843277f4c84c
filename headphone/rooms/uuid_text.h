// UUIDs in their text form: 32 hexadecimal digits, grouped 8-4-4-4-12 by hyphens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/blobs.h"

namespace orv {

/// Of the low four bits.
constexpr char hexDigit(unsigned value) { return "0123456789abcdef"[value & 0xf]; }

/// In lower case.
std::string formatUuid(const VynUuid& uuid);

/// Takes either case, but insists on the grouping. Whatever follows the last digit is ignored.
std::optional<VynUuid> scanUuid(std::string_view text);

/// Takes the digits of a text of 36 characters wherever they stand. True when they filled all
/// 16 bytes; those that they did not fill are zero.
bool vyn_rm_parseUuidText(std::string_view text, VynUuid& uuid);

}  // namespace orv
