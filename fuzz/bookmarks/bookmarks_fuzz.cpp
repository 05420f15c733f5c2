// Feeds arbitrary bytes to the bookmarks reader (libxml2's HTML parser underneath). Whatever
// the bytes, the answer is folders of bookmarks or a reason: no folder is empty, every bookmark
// has a location that is no javascript:, data: or place: link, and the texts are UTF-8 on one
// line.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/CheckRule.h"
#include "../common/Utf8Oracle.h"
#include "playlists/BookmarksReader.h"

namespace {

using fuzz_oracle::IsValidUtf8;
using fuzz_oracle::OneValidLine;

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
