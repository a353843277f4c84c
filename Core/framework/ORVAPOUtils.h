// Diagnostics for the debugger output, one line per event: file(line) | function | message.
//
// Each call formats on its own stack and allocates nothing, so any thread may log, the audio thread
// included. A line that does not fit is cut. No line end is added.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace orv {

/// Characters of a line, its terminator included.
inline constexpr std::size_t kLogLineCapacity = 16384;

struct SourceLocation {
    const char* file;
    std::int32_t line;
    const char* function;  ///< Written as Class::Operation.
};

/// A source file as the log names it: `DebugLog(kLog.In("Class::Operation"), ...)`.
struct LogSource {
    const char* file;

    [[nodiscard]] constexpr SourceLocation In(const char* function,
                                              std::int32_t line = __builtin_LINE()) const {
        return {file, line, function};
    }
};

[[gnu::format(printf, 2, 3)]] void DebugLog(const SourceLocation& where, const char* format, ...);
void DebugLogV(const SourceLocation& where, const char* format, std::va_list arguments);
void DebugLogW(const SourceLocation& where, const wchar_t* format, ...);
void DebugLogVW(const SourceLocation& where, const wchar_t* format, std::va_list arguments);

/// Both format into a buffer of `kLogLineCapacity` characters.
[[gnu::format(printf, 2, 3)]] void FormatLine(char* buffer, const char* format, ...);
void FormatLineW(wchar_t* buffer, const wchar_t* format, ...);

namespace ORVAPOUtils {

/// Five lines that name the package and one technology with their versions.
void PrintVersionBanner(const char* name, const char* version);

}  // namespace ORVAPOUtils
}  // namespace orv
