// Feeds arbitrary bytes to the import's way in, as a file named by the first byte's choice of
// extension: the kind is told, and the playlist library (totem-pl-parser) or the XSPF reader
// reads it. Whatever the bytes, the answer is entries or a reason: every entry has a location,
// a start position that is none or within a hundred days, and UTF-8 texts without line breaks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/CheckRule.h"
#include "../common/Utf8Oracle.h"
#include "playlists/PlaylistFile.h"

namespace {

using fuzz_oracle::OneValidLine;

constexpr const char* kNames[] = {"list.m3u8", "list.m3u", "list.pls", "list.xspf",
                                  "list.asx",  "list.wpl", "list",     "dir/list.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string name = std::string("/tmp/favplayer-fuzz/") + kNames[data[0] % 8];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ImportFile file = ReadImportBytes(name, bytes);
    if (!file.read.ok) {
        CHECK(!file.read.error.empty());
        return 0;
    }
    if (file.kind == FileKind::Favorites) {
        return 0;
    }
    CHECK(!file.read.contents.groups.empty());
    for (const PlaylistGroup& group : file.read.contents.groups) {
        for (const PlaylistEntry& entry : group.entries) {
            CHECK(!entry.url.empty());
            CHECK(OneValidLine(entry.title));
            CHECK(entry.startMs >= -1 && entry.startMs <= 100ll * 24 * 3600 * 1000);
        }
    }
    CHECK(OneValidLine(file.read.contents.title));
    return 0;
}
