#include "model/ModelText.h"

namespace model {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    size_t end = text.size();
    while (end > first && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

namespace {

unsigned char Lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

int CompareNames(const std::string& a, const std::string& b) {
    for (size_t i = 0;; ++i) {
        const unsigned char x = i < a.size() ? Lower(a[i]) : 0;
        const unsigned char y = i < b.size() ? Lower(b[i]) : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

bool SameName(const std::string& a, const std::string& b) {
    return CompareNames(a, b) == 0;
}

// The well-formed UTF-8 byte sequences (Unicode, table 3-7): the first byte's range, and the
// range of the second byte; every later byte is 80-BF.
struct Utf8Form {
    unsigned char firstLow, firstHigh, secondLow, secondHigh;
    size_t length;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// In the default code page, 65001, a well-formed UTF-8 sequence is one character; any other byte
// is a character of its own.
size_t CharLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    for (const Utf8Form& form : kUtf8Forms) {
        if (byte(i) < form.firstLow || byte(i) > form.firstHigh || i + form.length > text.size()) {
            continue;
        }
        bool whole = byte(i + 1) >= form.secondLow && byte(i + 1) <= form.secondHigh;
        for (size_t k = 2; k < form.length; ++k) {
            whole = whole && byte(i + k) >= 0x80 && byte(i + k) <= 0xBF;
        }
        return whole ? form.length : 1;
    }
    return 1;
}

std::string CutToLimit(const std::string& text, size_t limit) {
    size_t cut = 0;
    while (cut < text.size()) {
        const size_t next = cut + CharLength(text, cut);
        if (next > limit) {
            break;
        }
        cut = next;
    }
    return text.substr(0, cut);
}

}  // namespace model
