/*
 * Turns text into a file name in place, walking it by whole characters, and returns 1 if anything
 * changed.
 */
#include "support/MakeFileName.h"

#include <cstddef>
#include <cstring>

#include "support/DbcsText.h"

namespace {

constexpr size_t kMaxFileNameBytes = 255;

bool IsForbiddenInFileName(char c) {
    // strchr also matches the terminating NUL of its list, so a NUL is ruled out first.
    return c != '\0' && std::strchr("\\/:*?\"<>|", c) != nullptr;
}

}  // namespace

int MakeFileName(char* text) {
    if (text == nullptr) {
        return 0;
    }
    int changed = 0;
    size_t i = 0;
    while (text[i] != '\0') {
        const size_t next = static_cast<size_t>(DbcsNext(text + i) - text);
        if (next == i + 1 && IsForbiddenInFileName(text[i])) {
            text[i] = '-';
            changed = 1;
        }
        if (next >= kMaxFileNameBytes) {
            // A character of several bytes that would end past the limit is dropped whole.
            const size_t cut = next == kMaxFileNameBytes ? kMaxFileNameBytes : i;
            // A two-byte character at 254 gives next 256 and is cut at 254; a name of exactly 255
            // bytes already ends at the cut and counts as unchanged.
            if (text[cut] != '\0') {
                text[cut] = '\0';
                changed = 1;
            }
            break;
        }
        i = next;
    }
    return changed;
}
