#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MakeFileName.h"

namespace {

struct Cleaned {
    std::string text;
    int result;
};

Cleaned Clean(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const int result = MakeFileName(buffer.data());
    return {buffer.data(), result};
}

}  // namespace

TEST(MakeFileName, ReplacesCharactersFileNamesCannotHold) {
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
    EXPECT_EQ(cleaned.text, std::string(254, 'x') + "-");
}

TEST(MakeFileName, NullText) {
    EXPECT_EQ(MakeFileName(nullptr), 0);
}
