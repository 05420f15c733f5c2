/*
 * Fills an AccessPathTable from blocks of NUL-terminated name=directory texts or one path at a
 * time, then checks what it gives back by type number and as one forwarded block. To see the whole
 * content, a test lets ForwardAccessPaths hand the block to RecordBlock, which copies it into
 * g_forwarded, and compares the parsed copy as a map, so the order of the texts does not matter.
 * g_forwarded is shared by the tests and RecordBlock only appends to it, so it is cleared before
 * each forwarding.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "binding/AccessPathTable.h"

using namespace std::string_literals;

namespace {

// Every name=directory text of an access-path block.
std::map<std::string, std::string> ParseBlock(const char* block) {
    std::map<std::string, std::string> entries;
    // Each step skips one text and its NUL. A NUL where the next text would start is the empty
    // text that ends the block.
    for (const char* text = block; *text != '\0'; text += std::strlen(text) + 1) {
        const char* equals = std::strchr(text, '=');
        EXPECT_NE(equals, nullptr) << text;
        if (equals != nullptr) {
            // A name that occurs twice keeps its later directory, so the map alone would not
            // reveal a repeated text.
            entries[std::string(text, equals)] = equals + 1;
        }
    }
    return entries;
}

// RecordBlock is a plain function without a context argument, so what it receives has to go
// through a global. One element is one call.
std::vector<std::string> g_forwarded;

// Copies the block with its inner NULs. The walk stops on the closing NUL, and at + 1 takes that
// in too: "A=/a\0\0" is kept as 6 bytes.
HRESULT RecordBlock(const char* block) {
    const char* at = block;
    while (*at != '\0') {
        at += std::strlen(at) + 1;
    }
    g_forwarded.emplace_back(block, at + 1);
    return 0;
}

// Needs a table with at least one path, because an empty one makes no call and fails the size
// check. That check does not stop the function, so front() is still guarded.
std::map<std::string, std::string> Forwarded(const AccessPathTable& table) {
    g_forwarded.clear();
    EXPECT_EQ(table.ForwardAccessPaths(RecordBlock), 0);
    EXPECT_EQ(g_forwarded.size(), 1u);
    return g_forwarded.empty() ? std::map<std::string, std::string>{}
                               : ParseBlock(g_forwarded.front().c_str());
}

std::string PathOf(const AccessPathTable& table, DWORD type) {
    const char* path = table.GetAccessPath(type);
    // Building a std::string from a null pointer is undefined, so a missing path gets a text that
    // can be compared and printed.
    return path != nullptr ? path : "(null)";
}

}  // namespace

TEST(AccessPathTypes, NamesInNumberOrder) {
    const char* expected[] = {"DT_NotDef", "DT_Plugins", "DT_Codecs",
                              "DT_EncSDK", "DT_Common",  "DT_Update"};
    // The type number is the index into the name table, so expected needs one name for each number
    // below kAccessPathTypeCount.
    for (int i = 0; i < kAccessPathTypeCount; ++i) {
        EXPECT_STREQ(kAccessPathTypeNames[i], expected[i]);
    }
    EXPECT_EQ(DT_Common, 4);
}

// Blocks are written without their closing empty text: c_str() supplies it.
struct BlockCase {
    const char* what;
    // Written with the s suffix, because a plain literal converted to std::string would end at its
    // first NUL.
    std::string block;
    std::map<std::string, std::string> stored;
};

class AccessPathBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(AccessPathBlock, StoresWhatTheTextsSay) {
    AccessPathTable table;
    EXPECT_EQ(ApplyAccessPathBlock(table, GetParam().block.c_str()), 0);
    // An empty table does not call the function at all, so Forwarded, which demands exactly one
    // block, cannot serve here.
    if (GetParam().stored.empty()) {
        g_forwarded.clear();
        EXPECT_EQ(table.ForwardAccessPaths(RecordBlock), 0);
        EXPECT_TRUE(g_forwarded.empty()) << "an empty table forwards nothing";
    } else {
        EXPECT_EQ(Forwarded(table), GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessPathBlock,
    testing::Values(
        BlockCase{"separator appended", "DT_Common=C:\\Lib\0"s, {{"DT_Common", "C:\\Lib/"}}},
        BlockCase{"backslash kept", "DT_Common=D:\\\0"s, {{"DT_Common", "D:\\"}}},
        BlockCase{"slash kept", "DT_Codecs=/usr/lib/\0"s, {{"DT_Codecs", "/usr/lib/"}}},
        BlockCase{
            "later text replaces earlier", "DT_Common=/a\0DT_Common=/b\0"s, {{"DT_Common", "/b/"}}},
        BlockCase{"split at the first equals sign", "A=B=C\0"s, {{"A", "B=C/"}}},
        BlockCase{"empty directory and text without equals skipped",
                  "DT_Codecs=\0DT_Plugins\0DT_Update=/u\0"s,
                  {{"DT_Update", "/u/"}}},
        BlockCase{"names keep their case",
                  "dt_common=/x\0DT_Common=/y\0"s,
                  {{"dt_common", "/x/"}, {"DT_Common", "/y/"}}},
        BlockCase{"empty block", ""s, {}},
        BlockCase{"texts after the empty one are not read",
                  "DT_Common=/a\0\0DT_Codecs=/b\0"s,
                  {{"DT_Common", "/a/"}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "slash kept" becomes
        // "slash_kept". The texts must stay different after this replacement, since names within a
        // suite have to be unique.
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(AccessPathTable, SecondBlockReplacesDirectory) {
    AccessPathTable table;
    ApplyAccessPathBlock(table, "DT_Common=C:\\Lib\0"s.c_str());
    EXPECT_EQ(PathOf(table, DT_Common), "C:\\Lib/");
    // The new directory replaces the old one whole, and as it already ends in a backslash it gets
    // no slash.
    ApplyAccessPathBlock(table, "DT_Common=D:\\\0"s.c_str());
    EXPECT_EQ(PathOf(table, DT_Common), "D:\\");
}

TEST(AccessPathTable, NullBlockChangesNothing) {
    AccessPathTable table;
    table.SetAccessPath("DT_Common", "/lib");
    EXPECT_EQ(ApplyAccessPathBlock(table, nullptr), 0);
    // A null block is accepted even with a size that claims 10 bytes.
    EXPECT_EQ(ApplyAccessPathBlock(table, nullptr, 10), 0);
    EXPECT_EQ(PathOf(table, DT_Common), "/lib/");
}

// Only the low 16 bits of the number select the type: 0x00010004 and 0xFFFF0004 both give 4,
// DT_Common. The name found for the number is then matched with its case, so "dt_update" does not
// answer type 5. Numbers from 6 up have no name and give null.
TEST(AccessPathTable, GetAccessPathByTypeNumber) {
    AccessPathTable table;
    table.SetAccessPath("DT_NotDef", "/n");
    table.SetAccessPath("DT_Common", "/c");
    table.SetAccessPath("dt_update", "/u");
    struct {
        DWORD type;
        std::string expected;
    } cases[] = {
        {0, "/n/"},          {4, "/c/"},         {0x00010004, "/c/"},
        {0xFFFF0004, "/c/"}, {5, "(null)"},  // stored in lower case only
        {1, "(null)"},                       // never stored
        {6, "(null)"},       {0xFFFF, "(null)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathOf(table, c.type), c.expected) << "type " << std::hex << c.type;
    }
}

TEST(AccessPathTable, EmptyDirectoryKeepsEarlierOne) {
    AccessPathTable table;
    table.SetAccessPath("DT_Codecs", "/codecs");
    // Both calls report success but store nothing, so an empty directory cannot be used to remove
    // a path.
    EXPECT_EQ(table.SetAccessPath("DT_Codecs", ""), 0);
    EXPECT_EQ(table.SetAccessPath("DT_Codecs", nullptr), 0);
    EXPECT_EQ(PathOf(table, DT_Codecs), "/codecs/");
}

TEST(AccessPathTable, ForwardedBlockEndsWithEmptyText) {
    AccessPathTable table;
    table.SetAccessPath("DT_Common", "/c");
    table.SetAccessPath("DT_Plugins", "/p/");
    g_forwarded.clear();
    table.ForwardAccessPaths(RecordBlock);
    ASSERT_EQ(g_forwarded.size(), 1u);
    const std::string& block = g_forwarded.front();
    // The size is 14 + 15 + 1 = 30 bytes: two texts with their NULs and the closing one. Comparing
    // only the size leaves the order of the texts open.
    EXPECT_EQ(block.size(), "DT_Common=/c/\0DT_Plugins=/p/\0\0"s.size());
    EXPECT_EQ(block.substr(block.size() - 2), "\0\0"s);
    EXPECT_EQ(ParseBlock(block.c_str()),
              (std::map<std::string, std::string>{{"DT_Common", "/c/"}, {"DT_Plugins", "/p/"}}));
}

TEST(AccessPathTable, ProcessWideTableIsOneObject) {
    EXPECT_EQ(&TheAccessPathTable(), &TheAccessPathTable());
}

// A block of known size: parsing stops at the end of the buffer as well as at the empty text.
TEST(AccessPathTable, SizedBlockWithoutClosingText) {
    // With a size given, a text counts only if its NUL lies inside the buffer. "DT_Codecs=/b"
    // without one is dropped whole, not stored as far as it goes.
    struct {
        const char* what;
        std::string bytes;  // passed without any NUL beyond them
        std::map<std::string, std::string> stored;
    } cases[] = {
        {"complete last text", "DT_Common=/a\0"s, {{"DT_Common", "/a/"}}},
        {"last text cut off", "DT_Common=/a\0DT_Codecs=/b"s, {{"DT_Common", "/a/"}}},
        {"nothing terminated", "DT_Common=/a"s, {}},
        {"closing text present", "DT_Common=/a\0\0DT_Codecs=/b\0"s, {{"DT_Common", "/a/"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size copy, so that reading past it is caught by the sanitizer build.
        std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
        AccessPathTable table;
        EXPECT_EQ(ApplyAccessPathBlock(table, buffer.data(), buffer.size()), 0);
        g_forwarded.clear();
        table.ForwardAccessPaths(RecordBlock);
        std::map<std::string, std::string> stored;
        // When no text was complete the table is empty and nothing was forwarded, so front() must
        // not be called.
        if (!g_forwarded.empty()) {
            stored = ParseBlock(g_forwarded.front().c_str());
        }
        EXPECT_EQ(stored, c.stored);
    }
}
