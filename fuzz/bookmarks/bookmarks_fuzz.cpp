// Feeds arbitrary bytes to the bookmarks reader (libxml2's HTML parser underneath). Whatever
// the bytes, the answer is folders of bookmarks or a reason: no folder is empty, every bookmark
// has a location that is no javascript:, data: or place: link, and the texts are UTF-8 on one
// line.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/Utf8Oracle.h"
#include "playlists/BookmarksReader.h"

namespace {

// Names the broken rule before stopping, so that a finding says what it found.
void Check(bool condition, const char* rule) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}
#define CHECK(condition) Check((condition), #condition)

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
        CHECK(!read.error.empty());
        return 0;
    }
    CHECK(!read.contents.groups.empty());
    CHECK(read.contents.skipped >= 0);
    for (const PlaylistGroup& group : read.contents.groups) {
        CHECK(!group.entries.empty());
        for (const std::string& name : group.path) {
            CHECK(IsValidUtf8(name));
        }
        for (const PlaylistEntry& entry : group.entries) {
            CHECK(!entry.url.empty());
            for (const char* skipped : {"javascript:", "data:", "place:"}) {
                CHECK(!StartsWithCaseless(entry.url, skipped));
            }
            CHECK(OneValidLine(entry.title));
        }
    }
    return 0;
}
