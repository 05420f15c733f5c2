#include "binding/LibraryFileName.h"

#include <cstdio>
#include <cstring>

namespace {

// Fixed parts of every host library's name.
constexpr int kMajorVersion = 6;
constexpr int kMinorVersion = 0;
// Room the format needs beyond the base name, with a margin kept from the original rule.
constexpr int kRoomBeyondBase = 32;

}  // namespace

int LibraryFileName(const char* base, char* buffer, int* length) {
    const int size = *length;
    if (size < static_cast<int>(std::strlen(base)) + kRoomBeyondBase) {
        *length = 0;
        return size;
    }
    *length = std::snprintf(buffer, static_cast<size_t>(size), "%s32%d%d.dll", base, kMajorVersion,
                            kMinorVersion);
    return *length;
}
