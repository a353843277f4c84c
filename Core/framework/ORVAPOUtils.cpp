#include "framework/ORVAPOUtils.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "debugger_output.h"

namespace orv {
namespace {

constexpr LogSource kLog{"ORVAPOUtils"};

// Fixed at each release, so that a build is reproducible.
constexpr const char* kPackageVersion = "3.5.3.0";
constexpr const char* kPackageDate = "Sat Dec 26 12:00:00 2026";
constexpr const char* kBuildTimeStamp = "Dec 26 2026 12:00:00 +0000";

void FormatInto(char* buffer, std::size_t capacity, const char* format, std::va_list arguments) {
    if (std::vsnprintf(buffer, capacity, format, arguments) < 0) buffer[0] = '\0';
}

void FormatInto(wchar_t* buffer, std::size_t capacity, const wchar_t* format, std::va_list arguments) {
    // The wide formatter does not terminate a text that it had to cut or give up on.
    std::fill_n(buffer, capacity, L'\0');
    std::vswprintf(buffer, capacity, format, arguments);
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
