// Runs with the ANSI code page 932, where 0x5C ('\') is also a trail byte of double-byte
// characters (0x95 0x5C is one character).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "binding/AccessPathTable.h"
#include "mjplatform/testhooks.h"
#include "support/DbcsText.h"

using namespace std::string_literals;

namespace {

// The test registration's environment may not reach the process (CTest receives only the first
// of several variables), so the code page is also chosen here, before any test asks for it.
const bool g_codePage932 = [] {
    setenv("MJ_ACP", "932", 1);
    MJTestReloadEnvironment();
    return true;
}();

}  // namespace

TEST(AccessPathTableDbcs, CodePageIsDoubleByte) {
    ASSERT_NE(DbcsEnabled(), 0);
}

TEST(AccessPathTableDbcs, TrailByteBackslashIsNoSeparator) {
    AccessPathTable table;
    // The directory ends in a double-byte character whose trail byte is 0x5C: it still needs a
    // separator, while a real backslash after it does not get a second one.
    ApplyAccessPathBlock(table, "DT_Common=/lib/\x95\x5C\0DT_Codecs=/lib/\x95\x5C\\\0"s.c_str());
    ASSERT_NE(table.GetAccessPath(DT_Common), nullptr);
    EXPECT_EQ(std::string(table.GetAccessPath(DT_Common)), "/lib/\x95\x5C/");
    ASSERT_NE(table.GetAccessPath(DT_Codecs), nullptr);
    EXPECT_EQ(std::string(table.GetAccessPath(DT_Codecs)), "/lib/\x95\x5C\\");
}
