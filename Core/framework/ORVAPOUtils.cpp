#include "framework/ORVAPOUtils.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

#include "debugger_output.h"

namespace orv {
namespace {

constexpr LogSource kLog{"ORVAPOUtils"};

// Fixed at each release, so that a build is reproducible.
constexpr const char* kPackageVersion = "3.5.3.0";
constexpr const char* kPackageDate = "Sat Dec 26 12:00:00 2026";
constexpr const char* kBuildTimeStamp = "Dec 26 2026 12:00:00 +0000";

/// Far longer than any format of this library.
constexpr std::size_t kLongestMendedFormat = 512;

/// Lines write an address as "0x%p", for a C library whose %p writes the digits alone. Where %p
/// writes a 0x of its own, the line would read 0x0x.
bool PointersArePrefixed() {
    static const bool prefixed = [] {
        char text[8] = {};
        std::snprintf(text, sizeof text, "%p", static_cast<void*>(text));
        return text[0] == '0' && text[1] == 'x';
    }();
    return prefixed;
}

template <class Char>
constexpr const Char* kPrefixedPointer = nullptr;
template <>
constexpr const char* kPrefixedPointer<char> = "0x%p";
template <>
constexpr const wchar_t* kPrefixedPointer<wchar_t> = L"0x%p";

template <class Char>
bool IsAnyOf(Char c, std::string_view characters) {
    return c > 0 && c < 0x80 && characters.find(static_cast<char>(c)) != std::string_view::npos;
}

/// Just past the type letter of the conversion that starts at `percent`, or at the terminator.
template <class Char>
const Char* PastConversion(const Char* percent) {
    const Char* at = percent + 1;
    while (*at && !IsAnyOf(*at, "%diouxXeEfFgGaAcCsSpnm")) ++at;
    return *at ? at + 1 : at;
}

/// The format, in `copy` without the 0x that stands before each %p where the C library writes one.
/// A format that does not fit is used as it is. Every Process logs a line, so a format without an
/// address is passed over at once, and the others are copied a run of plain text at a time.
template <class Char, std::size_t kCapacity>
const Char* WithOnePointerPrefix(const Char* format, Char (&copy)[kCapacity]) {
    if (!PointersArePrefixed()) return format;
    const std::basic_string_view<Char> text(format);
    const std::basic_string_view<Char> pointer(kPrefixedPointer<Char>);
    if (text.find(pointer) == text.npos) return format;
    const std::basic_string_view<Char> prefix = pointer.substr(0, 2);
    std::size_t length = 0;
    const auto append = [&](std::basic_string_view<Char> part) {
        if (length + part.size() >= kCapacity) return false;
        part.copy(copy + length, part.size());
        length += part.size();
        return true;
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t percent = std::min(text.find(Char{'%'}, at), text.size());
        std::basic_string_view<Char> plain = text.substr(at, percent - at);
        if (percent + 1 < text.size() && text[percent + 1] == Char{'p'} && plain.ends_with(prefix)) {
            plain.remove_suffix(prefix.size());
        }
        if (!append(plain)) return format;
        if (percent == text.size()) break;
        at = static_cast<std::size_t>(PastConversion(format + percent) - format);
        if (!append(text.substr(percent, at - percent))) return format;
    }
    copy[length] = Char{};
    return copy;
}

void FormatInto(char* buffer, std::size_t capacity, const char* format, std::va_list arguments) {
    char mended[kLongestMendedFormat];
    if (std::vsnprintf(buffer, capacity, WithOnePointerPrefix(format, mended), arguments) < 0) {
        buffer[0] = '\0';
    }
}

void FormatInto(wchar_t* buffer, std::size_t capacity, const wchar_t* format, std::va_list arguments) {
    // The wide formatter does not terminate a text that it had to cut or give up on.
    std::fill_n(buffer, capacity, L'\0');
    wchar_t mended[kLongestMendedFormat];
    std::vswprintf(buffer, capacity, WithOnePointerPrefix(format, mended), arguments);
    buffer[capacity - 1] = L'\0';
}

template <class Char>
void AppendAndWrite(Char* line, const Char* format, std::va_list arguments) {
    const std::size_t prefixLength = std::char_traits<Char>::length(line);
    FormatInto(line + prefixLength, kLogLineCapacity - prefixLength, format, arguments);
    writeDebuggerOutput(line);
}

}  // namespace

void FormatLine(char* buffer, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    FormatInto(buffer, kLogLineCapacity, format, arguments);
    va_end(arguments);
}

void FormatLineW(wchar_t* buffer, const wchar_t* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    FormatInto(buffer, kLogLineCapacity, format, arguments);
    va_end(arguments);
}

void DebugLogV(const SourceLocation& where, const char* format, std::va_list arguments) {
    char line[kLogLineCapacity];
    FormatLine(line, "%s(%d) | %s | ", where.file, where.line, where.function);
    AppendAndWrite(line, format, arguments);
}

void DebugLogVW(const SourceLocation& where, const wchar_t* format, std::va_list arguments) {
    wchar_t line[kLogLineCapacity];
    FormatLineW(line, L"%hs(%d) | %hs | ", where.file, where.line, where.function);
    AppendAndWrite(line, format, arguments);
}

void DebugLog(const SourceLocation& where, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    DebugLogV(where, format, arguments);
    va_end(arguments);
}

void DebugLogW(const SourceLocation& where, const wchar_t* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    DebugLogVW(where, format, arguments);
    va_end(arguments);
}

void ORVAPOUtils::PrintVersionBanner(const char* name, const char* version) {
    constexpr const char* kFunction = "ORVAPOUtils::PrintVersionBanner";
    constexpr const char* kRule = "*******************************************************************\n";
    DebugLog(kLog.In(kFunction), "%s", kRule);
    DebugLog(kLog.In(kFunction), "  Name       Version     Built \n");
    DebugLog(kLog.In(kFunction), "  ZEL APO    %s      %s    \n", kPackageVersion, kPackageDate);
    DebugLog(kLog.In(kFunction), "  %s     %s      %s    \n", name, version, kBuildTimeStamp);
    DebugLog(kLog.In(kFunction), "%s", kRule);
}

}  // namespace orv
