/*
 * Checks that MakeFileName turns a title into a usable file name in place: forbidden characters
 * become dashes, the text is cut to 255 bytes, and the result is 1 if something changed and 0 if
 * not. Most inputs go through Clean, which supplies a writable copy and returns text and result
 * together. The cut is tried first with plain bytes, then with UTF-8 sequences placed around the
 * limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MakeFileName.h"

namespace {

struct Cleaned {
    std::string text;
    int result;
};

// The returned text is read up to the terminator, so its size is the length after the cut.
Cleaned Clean(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const int result = MakeFileName(buffer.data());
    return {buffer.data(), result};
}

}  // namespace

TEST(MakeFileName, ReplacesCharactersFileNamesCannotHold) {
    // Replacement is one for one: two colons give two dashes, and the length stays the same.
    struct {
        const char* title;
        const char* expected;
        int result;
    } cases[] = {
        {"News: World/Europe", "News- World-Europe", 1},
        {"a\\b/c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j", 1},
        {"Plain title (1) & more.", "Plain title (1) & more.", 0},
        {"", "", 0},
        {"::", "--", 1},
    };
    for (const auto& c : cases) {
        Cleaned cleaned = Clean(c.title);
        EXPECT_EQ(cleaned.text, c.expected) << c.title;
        EXPECT_EQ(cleaned.result, c.result) << c.title;
    }
}

TEST(MakeFileName, CutsAt255Bytes) {
    // 256 is the shortest length that is cut; exactly 255 passes unchanged with result 0.
    struct {
        size_t length;
        size_t expectedLength;
        int result;
    } cases[] = {{300, 255, 1}, {256, 255, 1}, {255, 255, 0}, {254, 254, 0}};
    for (const auto& c : cases) {
        Cleaned cleaned = Clean(std::string(c.length, 'x'));
        EXPECT_EQ(cleaned.text.size(), c.expectedLength) << c.length;
        EXPECT_EQ(cleaned.result, c.result) << c.length;
    }
    // Characters beyond the cut are dropped, not cleaned; the ones before it are cleaned.
    Cleaned cleaned = Clean(std::string(254, 'x') + ":" + std::string(10, '/'));
    // 254 letters and the colon fill the 255 bytes, so the colon becomes a dash and the ten
    // slashes disappear.
    EXPECT_EQ(cleaned.text, std::string(254, 'x') + "-");
}

TEST(MakeFileName, NullText) {
    // Null is accepted and reported like a text that needed no change.
    EXPECT_EQ(MakeFileName(nullptr), 0);
}

// In the default code page, UTF-8, the cut keeps every valid sequence whole.
TEST(MakeFileName, CutNeverSplitsAUtf8Character) {
    const std::string e = "\xC3\xA9";             // 2 bytes
    const std::string euro = "\xE2\x82\xAC";      // 3 bytes
    const std::string face = "\xF0\x9F\x98\x80";  // 4 bytes
    // A sequence that would cross byte 255 is dropped whole: 253 + 3 = 256 leaves 253. One that
    // ends there stays: 251 + 4 = 255, and the slash after it is cut off, which still gives result
    // 1.
    struct {
        const char* what;
        std::string text;
        std::string expected;
        int result;
    } cases[] = {
        {"two bytes over the limit", std::string(254, 'x') + e + "tail", std::string(254, 'x'), 1},
        {"two bytes ending at the limit", std::string(253, 'x') + e + "tail",
         std::string(253, 'x') + e, 1},
        {"three bytes over the limit", std::string(253, 'x') + euro, std::string(253, 'x'), 1},
        {"four bytes over the limit", std::string(252, 'x') + face + face, std::string(252, 'x'),
         1},
        {"four bytes ending at the limit", std::string(251, 'x') + face + "/",
         std::string(251, 'x') + face, 1},
        {"fits", std::string(251, 'x') + face, std::string(251, 'x') + face, 0},
        // Bytes of no valid sequence count one by one; forbidden characters next to them are
        // still replaced.
        {"invalid bytes", std::string(254, '\xC3') + ":" + e, std::string(254, '\xC3') + "-", 1},
        {"truncated at the end", "a:\xE2\x82", "a-\xE2\x82", 1},
    };
    // In the row with invalid bytes, 254 single bytes and the colon reach 255, so the two-byte
    // character behind them is dropped.
    for (const auto& c : cases) {
        const Cleaned cleaned = Clean(c.text);
        EXPECT_EQ(cleaned.text, c.expected) << c.what;
        EXPECT_EQ(cleaned.result, c.result) << c.what;
    }
}
