#include "MakeFileName.h"

#include <cstddef>
#include <cstring>

#include "DbcsText.h"

namespace {

constexpr size_t kMaxFileNameBytes = 255;

bool IsForbiddenInFileName(char c) {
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
        size_t next;
        if (DbcsIsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0') {
            next = i + 2;
        } else {
            if (IsForbiddenInFileName(text[i])) {
                text[i] = '-';
                changed = 1;
            }
            next = i + 1;
        }
        if (next >= kMaxFileNameBytes) {
            // A double-byte character starting at byte 254 would end past the limit: drop it whole.
            size_t cut = next == kMaxFileNameBytes ? kMaxFileNameBytes : i;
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
