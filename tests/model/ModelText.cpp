/*
 * Trims, compares and cuts text one byte at a time, without consulting the locale. Trim and
 * CompareNames rest on IsSpace and Lower, which know only ASCII, so other bytes are neither
 * stripped nor folded. SameName is CompareNames giving 0, and CutToLimit advances by CharLength,
 * which counts one byte per character here.
 */
#include "ModelText.h"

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
        // Past its end a string reads as 0, so "ab" sorts before "abc".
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

size_t CharLength(const std::string&, size_t) {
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
