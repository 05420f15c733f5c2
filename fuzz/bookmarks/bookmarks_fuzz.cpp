// Feeds arbitrary bytes to the bookmarks reader (libxml2's HTML parser underneath). Whatever
// the bytes, the answer is folders of bookmarks or a reason: no folder is empty, every bookmark
// has a location that is no javascript:, data: or place: link, and the texts are UTF-8 on one
// line.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../common/Utf8Oracle.h"
#include "playlists/BookmarksReader.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = fuzz_oracle::ValidUtf8Length(text.data(), at, text.size());
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool OneValidLine(const std::string& text) {
    return IsValidUtf8(text) && text.find('\n') == std::string::npos &&
           text.find('\r') == std::string::npos;
}

bool StartsWithCaseless(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReadOutcome read =
        ReadBookmarks(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok) {
        Check(!read.error.empty());
        return 0;
    }
    Check(!read.contents.groups.empty());
    Check(read.contents.skipped >= 0);
    for (const PlaylistGroup& group : read.contents.groups) {
        Check(!group.entries.empty());
        for (const std::string& name : group.path) {
            Check(IsValidUtf8(name));
        }
        for (const PlaylistEntry& entry : group.entries) {
            Check(!entry.url.empty());
            for (const char* skipped : {"javascript:", "data:", "place:"}) {
                Check(!StartsWithCaseless(entry.url, skipped));
            }
            Check(OneValidLine(entry.title));
        }
    }
    return 0;
}
