// Feeds arbitrary bytes to the preset parser (as the user's file and as an import) and to the
// preset-file check. Every record the parser keeps must have a folder and fit the limits a
// preset file can carry.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FavoritesStore.h"
#include "PresetReader.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckStore(const FavoritesStore& store) {
    int count = 0;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr; ++count) {
        const Favorite* f = store.Next(&pos);
        Check(f->folder.Length() > 0);
        Check(f->title.Length() <= kTitleLimit && f->folder.Length() <= kFolderLimit &&
              f->url.Length() <= kUrlLimit && f->image.Length() <= kImageLimit &&
              f->startAt.Length() <= kStartAtLimit);
        Check(f->IsFolderMarker() || f->url.Length() > 0);
        Check(store.Contains(f) && store.FindById(f->RecordId()) == f);
    }
    Check(count == store.Count());
}

void Parse(const uint8_t* data, size_t size, int acceptDeleteRequests) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    FavoritesStore store;
    ParsePresetText(store, text.data(), acceptDeleteRequests);
    CheckStore(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IsPresetText(reinterpret_cast<const char*>(data), size);
    Parse(data, size, 0);
    Parse(data, size, 1);
    return 0;
}
