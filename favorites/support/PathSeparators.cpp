#include "support/PathSeparators.h"

#include <cstring>

#include "support/DbcsText.h"

bool EndsWithPathSeparator(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    const char* end = text + std::strlen(text);
    const char* last = DbcsPrev(text, end);
    // A two-byte last character starts at end - 2 and fails the first test.
    return last == end - 1 && IsPathSeparator(*last);
}

int LastPathSeparator(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    int last = -1;
    for (const char* p = text; *p != '\0'; p = DbcsNext(p)) {
        if (IsPathSeparator(*p)) {
            last = static_cast<int>(p - text);
        }
    }
    return last;
}
