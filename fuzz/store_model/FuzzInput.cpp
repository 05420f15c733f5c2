#include "FuzzInput.h"

#include <vector>

namespace {

const std::vector<std::vector<std::string>> kPools = {
    // titles
    {"a", "A", "b", "B ", " a", "a\tb", "x\"y", "&quot;", "t\nu", "<Var Title='z'/>", "\xC3\xA9",
     "", "Live"},
    // folders
    {"Jazz", "jazz", "JAZZ", "Rock", " Rock ", "rock\t", "My Favorites", "MY FAVORITES", "", " ",
     "a\"b", "n\nl", "f&quot;", "\xC3\xA9t\xC3\xA9"},
    // urls
    {"u1", "U1", "u2", "", " u1 ", "u\r1", "u\n1", "h\"q", "&quot;", "http://a/b?c=1&d=2"},
    // images
    {"", "1", "2", "01", "a\"b", "12345678", "123456789"},
    // start positions
    {"", "l", "l5", "p1", "P1", "p2", "d1", "d2", "x", "p\"1"},
};

// Characters that matter to trims, escapes, the tag reader and character boundaries.
const char* const kSymbols[] = {
    "a", "A", "b", " ",        "\t",   "\"",           "&quot;",           "\n",   "\r", "<", ">",
    "'", "=", "/", "\xC3\xA9", "\xC3", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5", "\x80", "_"};
constexpr size_t kSymbolCount = sizeof kSymbols / sizeof kSymbols[0];

}  // namespace

std::string FuzzInput::Bytes(size_t length) {
    std::string out;
    while (out.size() < length && !AtEnd()) {
        out += static_cast<char>(Byte());
    }
    return out;
}

std::string FuzzInput::Text(Pool pool) {
    const uint8_t choice = Byte();
    if (choice < 0xC0) {
        const auto& names = kPools[pool];
        return names[choice % names.size()];
    }
    return choice < 0xF0 ? Generated() : Long();
}

std::string FuzzInput::PoolFolder(size_t index) {
    return kPools[kFolders][index % kPools[kFolders].size()];
}

std::string FuzzInput::Generated() {
    std::string out;
    for (size_t n = Below(7); n > 0; --n) {
        out += kSymbols[Below(kSymbolCount)];
    }
    return out;
}

// Around one of the limits (64, 256 and 511 bytes), built of one symbol after a short head, so
// that a cut may fall inside a character.
std::string FuzzInput::Long() {
    static const size_t kLimits[] = {64, 256, 511};
    const size_t target = kLimits[Below(3)] + Below(9) - 4;
    std::string out = Generated();
    const std::string symbol = kSymbols[Below(kSymbolCount)];
    while (out.size() < target) {
        out += symbol;
    }
    return out;
}
