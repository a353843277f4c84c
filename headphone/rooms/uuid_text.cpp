#include "rooms/uuid_text.h"

#include <algorithm>

namespace orv {
namespace {

constexpr std::string_view kPattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

std::optional<int> digitValue(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::string formatUuid(const VynUuid& uuid) {
    std::string text;
    for (const std::uint8_t byte : uuid) {
        if (kPattern[text.size()] == '-') text += '-';
        text += hexDigit(byte >> 4);
        text += hexDigit(byte);
    }
    return text;
}

// Each digit must stand where the grouping puts it. Reading each byte as a number of up to two digits
// would also take blanks and signs, and a group a digit short as the bytes of some other UUID: a text
// that names no record could then select one.
std::optional<VynUuid> scanUuid(std::string_view text) {
    const auto fits = [](char character, char wanted) {
        return wanted == '-' ? character == '-' : digitValue(character).has_value();
    };
    text = text.substr(0, kPattern.size());
    VynUuid uuid;
    if (!std::ranges::equal(text, kPattern, fits) || !vyn_rm_parseUuidText(text, uuid)) return std::nullopt;
    return uuid;
}

bool vyn_rm_parseUuidText(std::string_view text, VynUuid& uuid) {
    uuid = {};
    if (text.size() != kPattern.size()) return false;

    std::size_t digits = 0;
    int latest = 0;
    for (const char character : text) {
        const std::optional<int> digit = digitValue(character);
        if (!digit) continue;
        if (digits % 2 == 1) uuid[digits / 2] = static_cast<std::uint8_t>(latest << 4 | *digit);
        latest = *digit;
        if (++digits == 2 * uuid.size()) return true;
    }
    return false;
}

}  // namespace orv
