// An independent reading of UTF-8 for the fuzz targets' checks: decodes the code point and tests
// it against the rules (no overlong form, no surrogate, nothing past U+10FFFF) rather than against
// a table of byte ranges, so that it does not share a mistake with the code it checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_oracle {

// The length of the valid UTF-8 sequence starting at text[at] and lying wholly before `end`, or 0.
inline size_t ValidUtf8Length(const char* text, size_t at, size_t end) {
    const auto* s = reinterpret_cast<const unsigned char*>(text) + at;
    const size_t available = end - at;
    size_t length;
    uint32_t codePoint;
    if ((s[0] & 0x80) == 0) {
        return 1;
    } else if ((s[0] & 0xE0) == 0xC0) {
        length = 2;
        codePoint = s[0] & 0x1F;
    } else if ((s[0] & 0xF0) == 0xE0) {
        length = 3;
        codePoint = s[0] & 0x0F;
    } else if ((s[0] & 0xF8) == 0xF0) {
        length = 4;
        codePoint = s[0] & 0x07;
    } else {
        return 0;
    }
    if (length > available) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (s[i] & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Whether position `cut` of text (of `size` bytes) lies strictly inside a valid sequence.
inline bool CutsAValidSequence(const char* text, size_t size, size_t cut) {
    for (size_t back = 1; back <= 3 && back <= cut; ++back) {
        const size_t start = cut - back;
        if (ValidUtf8Length(text, start, size) > back) {
            return true;
        }
    }
    return false;
}

// Whether the whole text is valid UTF-8.
inline bool IsValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = ValidUtf8Length(text.data(), at, text.size());
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Whether the text is valid UTF-8 without a line break, as a title or a location must be.
inline bool OneValidLine(const std::string& text) {
    return IsValidUtf8(text) && text.find('\n') == std::string::npos &&
           text.find('\r') == std::string::npos;
}

}  // namespace fuzz_oracle
