#include <gtest/gtest.h>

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

TEST(DebugLog, CutsALineThatDoesNotFit) {
    const CapturedLog log;
    DebugLog({"a", 7, "F"}, "%s", std::string(20000, 'x').c_str());
    DebugLogW({"a", 7, "F"}, L"%ls", std::wstring(20000, L'x').c_str());
    ASSERT_EQ(log.count("a(7) | F | "), 2);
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
