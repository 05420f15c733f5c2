// Feeds arbitrary bytes to the preset parser (as the user's file and as an import) and to the
// preset-file check. Every record the parser keeps must have a folder and fit the limits a
// preset file can carry, and a read of the same bytes streamed in small chunks must give the
// same records and the same result.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "store/FavoritesStore.h"
#include "store/PresetReader.h"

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

// The bytes handed out at most chunk at a time, as a file gives them.
class ChunkedSource : public PresetSource {
public:
    ChunkedSource(const uint8_t* data, size_t size, int chunk)
        : data_(data), size_(size), chunk_(chunk) {}
    int Read(char* buffer, int size) override {
        const size_t n =
            std::min({size_ - at_, static_cast<size_t>(size), static_cast<size_t>(chunk_)});
        std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }

private:
    const uint8_t* data_;
    size_t size_;
    int chunk_;
    size_t at_ = 0;
};

bool SameRecords(const FavoritesStore& a, const FavoritesStore& b) {
    ListPosition p = a.HeadPosition();
    ListPosition q = b.HeadPosition();
    while (p != nullptr && q != nullptr) {
        const Favorite* x = a.Next(&p);
        const Favorite* y = b.Next(&q);
        if (std::strcmp(x->title, y->title) != 0 || std::strcmp(x->folder, y->folder) != 0 ||
            std::strcmp(x->image, y->image) != 0 || std::strcmp(x->url, y->url) != 0 ||
            std::strcmp(x->startAt, y->startAt) != 0 || x->deleteRequested != y->deleteRequested ||
            x->dbcs != y->dbcs || x->clipNumber != y->clipNumber) {
            return false;
        }
    }
    return p == nullptr && q == nullptr;
}

void Parse(const uint8_t* data, size_t size, DeleteRequests acceptDeleteRequests) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    FavoritesStore store;
    const int whole = ParsePresetText(store, text.data(), acceptDeleteRequests);
    CheckStore(store);

    // In small chunks most tags arrive cut; in one chunk every tag arrives whole.
    const int chunks[] = {size == 0 ? 1 : 1 + data[0] % 64, static_cast<int>(size) + 1};
    for (const int chunk : chunks) {
        ChunkedSource source(data, size, chunk);
        FavoritesStore streamed;
        const PresetReadResult result =
            ReadPresetStreamResult(streamed, source, acceptDeleteRequests, chunk);
        Check(result.wellFormed == whole);
        Check(SameRecords(store, streamed));
        // Whole exactly when the text was well formed and nothing but NULs follows its first.
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
        const bool textAfter =
            nul != nullptr && std::any_of(nul, data + size, [](uint8_t b) { return b != 0; });
        Check(result.Whole() == (whole == 1 && !textAfter));
        Check(result.stoppedAt >= 0 && result.stoppedAt <= static_cast<long long>(size));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IsPresetText(reinterpret_cast<const char*>(data), size);
    Parse(data, size, kIgnoreDeleteRequests);
    Parse(data, size, kHonorDeleteRequests);
    return 0;
}
