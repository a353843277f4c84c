/*
 * Checks the text that the narrow and wide debug log calls produce: the location prefix, a single
 * 0x before addresses, the cut at a fixed capacity and the version banner. Each test creates a
 * CapturedLog before it logs anything, then compares the lines that it collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "framework/ORVAPOUtils.h"
#include "support/captured_log.h"

namespace orv::test {
namespace {

TEST(DebugLog, PrefixesTheLocationAndAddsNoLineEnd) {
    const CapturedLog log;
    DebugLog({"a", 7, "F"}, "value %d\n", 5);
    DebugLogW({"b", 8, "G::H"}, L"wide %d", 6);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"a(7) | F | value 5\n", "b(8) | G::H | wide 6"}));
}

TEST(DebugLog, WritesOneZeroXBeforeAnAddressAndLeavesTheRestAlone) {
    const CapturedLog log;
    int target = 0;
    void* const address = &target;
    DebugLog({"a", 7, "F"}, "0x%p >> %s, 5%%p 0x%x\n", address, "0x%p", 42);
    DebugLogW({"a", 7, "F"}, L"0x%p >> %d", address, 6);

    // Here the 0x belongs to the conversion before, and the address keeps the one it prints itself.
    DebugLog({"a", 7, "F"}, "%0x%p|", 42u, address);

    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    // How %p prints differs between platforms, so the expected text comes from the local snprintf.
    char own[32];
    std::snprintf(own, sizeof own, "%p", address);
    EXPECT_EQ(lines[2], "a(7) | F | 2a" + std::string(own) + "|");
    const std::string before = "a(7) | F | 0x";
    // The text given for %s contains 0x%p itself and must come out untouched, since only the
    // format may be rewritten. Comparing the parsed number allows for leading zeros and either
    // case of digits.
    for (const auto& [line, after] : {std::pair{lines[0], " >> 0x%p, 5%p 0x2a\n"}, {lines[1], " >> 6"}}) {
        ASSERT_TRUE(line.starts_with(before)) << line;
        const std::size_t end = line.find(" >> ");
        ASSERT_NE(end, std::string::npos) << line;
        const std::string digits = line.substr(before.size(), end - before.size());
        EXPECT_TRUE(std::ranges::all_of(digits, [](char c) { return std::isxdigit(c) != 0; })) << line;
        EXPECT_EQ(std::stoull(digits, nullptr, 16), reinterpret_cast<std::uintptr_t>(address)) << line;
        EXPECT_EQ(line.substr(end), after);
    }
}

TEST(DebugLog, CutsALineThatDoesNotFit) {
    const CapturedLog log;
    DebugLog({"a", 7, "F"}, "%s", std::string(20000, 'x').c_str());
    DebugLogW({"a", 7, "F"}, L"%ls", std::wstring(20000, L'x').c_str());
    ASSERT_EQ(log.count("a(7) | F | "), 2);
    // The narrow line fills the buffer up to the terminator, while the wide one need only stay
    // below the capacity.
    EXPECT_EQ(log.lines()[0].size(), kLogLineCapacity - 1);
    EXPECT_LT(log.lines()[1].size(), kLogLineCapacity);
}

TEST(DebugLog, BannerFramesTheTechnologysVersion) {
    const CapturedLog log;
    ORVAPOUtils::PrintVersionBanner("Name", "9.8.7");
    ASSERT_EQ(log.count("| ORVAPOUtils::PrintVersionBanner | "), 5);
    EXPECT_EQ(log.count("| " + std::string(67, '*') + "\n"), 2);
    EXPECT_NE(log.lines()[3].find("|   Name     9.8.7      "), std::string::npos);
}

}  // namespace
}  // namespace orv::test
