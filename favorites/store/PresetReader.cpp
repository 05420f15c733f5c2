#include "PresetReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "FavoritesStore.h"
#include "FileObject.h"
#include "PresetLexer.h"
#include "PresetText.h"
#include "mjplatform/crt.h"

namespace {

constexpr int kHeaderBytes = 256;

// The favorite being read, one block at a time.
class BlockReader {
public:
    BlockReader(FavoritesStore& store, int acceptDeleteRequests)
        : store_(store), acceptDeleteRequests_(acceptDeleteRequests) {}

    void EndBlock();
    void SetField(const char* name, const char* value);

private:
    FavoritesStore& store_;
    int acceptDeleteRequests_;
    Favorite favorite_;
};

void BlockReader::EndBlock() {
    Favorite& f = favorite_;
    if (f.folder.Length() != 0 && (f.deleteRequested == 0 || acceptDeleteRequests_)) {
        CleanUrl(f.url);
        if (f.url.Length() != 0) {
            store_.Add(&f, 0, 1, 0);
        } else if (f.title.Length() == 0) {
            store_.Add(&f, 1, 0, 0);
        }
    }
    // Clearing (rather than emptying in place) lets the next values get blocks of their own
    // exact size instead of sharing or growing the stored record's.
    f.title.Clear();
    f.folder.Clear();
    f.image.Clear();
    f.url.Clear();
    f.startAt.Clear();
    f.deleteRequested = 0;
}

// value with "&quot;" decoded into scratch when it holds one, else value itself.
const char* Unescaped(const char* value, SharedString& scratch) {
    if (std::strchr(value, '&') == nullptr || std::strstr(value, "&quot;") == nullptr) {
        return value;
    }
    scratch = UnescapeQuotes(value);
    return scratch.Text();
}

bool Fits(const char* value, int limit) {
    return std::strlen(value) <= static_cast<size_t>(limit);
}

// Whether name equals field, ASCII letters compared without case (as _stricmp compares them).
bool Is(const char* name, const char* field) {
    for (;; ++name, ++field) {
        char a = *name;
        char b = *field;
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<char>(a - 'A' + 'a');
        }
        if (b >= 'A' && b <= 'Z') {
            b = static_cast<char>(b - 'A' + 'a');
        }
        if (a != b) {
            return false;
        }
        if (a == '\0') {
            return true;
        }
    }
}

void BlockReader::SetField(const char* name, const char* value) {
    Favorite& f = favorite_;
    SharedString scratch;
    if (Is(name, "Title")) {
        const char* text = Unescaped(value, scratch);
        if (Fits(text, kTitleLimit)) {
            f.SetTitle(text);
        }
    } else if (Is(name, "DBCSTitleInHex")) {
        scratch = HexDecode(value);
        if (Fits(scratch, kTitleLimit)) {
            f.SetTitle(scratch);
            f.dbcs = 1;
        }
    } else if (Is(name, "Category")) {
        const char* text = Unescaped(value, scratch);
        if (Fits(text, kFolderLimit)) {
            f.SetFolder(text);
        }
    } else if (Is(name, "DBCSCategoryInHex")) {
        scratch = HexDecode(value);
        if (Fits(scratch, kFolderLimit)) {
            f.SetFolder(scratch);
            f.dbcs = 1;
        }
    } else if (Is(name, "URL")) {
        const char* text = Unescaped(value, scratch);
        if (Fits(text, kUrlLimit)) {
            f.url.Assign(text);
        }
    } else if (Is(name, "Image")) {
        const char* text = Unescaped(value, scratch);
        if (Fits(text, kImageLimit)) {
            f.SetImage(text);
        }
    } else if (Is(name, "StartAt")) {
        const char* text = Unescaped(value, scratch);
        if (Fits(text, kStartAtLimit)) {
            f.startAt.Assign(text);
        }
    } else if (Is(name, "Action")) {
        if (Is(value, "Delete")) {
            f.deleteRequested = 1;
        }
    } else if (Is(name, "ClipNum")) {
        f.clipNumber = static_cast<WORD>(std::atoi(value));
    }
}

}  // namespace

int ParsePresetText(FavoritesStore& store, char* text, int acceptDeleteRequests) {
    BlockReader block(store, acceptDeleteRequests);
    PresetLexer lexer(text);
    PresetTag tag;
    for (;;) {
        switch (lexer.Next(&tag)) {
            case kPresetEnd:
                return 1;
            case kPresetError:
                return 0;
            case kPresetTag:
                break;
        }
        if (tag.kind == 1) {
            block.EndBlock();
        } else if (tag.attributeCount > 0 && Is(tag.name, "Var")) {
            block.SetField(tag.attributeNames[0], tag.attributeValues[0]);
        }
    }
}

int ReadPresetFile(FavoritesStore& store, const char* path, int acceptDeleteRequests) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr || file->Open(path, _O_BINARY, 0) != 0) {
        return 0;
    }
    const LONG size = file->FileSize();
    if (size < 0) {
        return 0;
    }
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (text == nullptr) {
        return 0;
    }
    LONG total = 0;
    while (total < size) {
        const int got = file->Read(text.get() + total, static_cast<UINT>(size - total));
        if (got < 0) {
            return 0;
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    file->Close();
    text[total] = '\0';
    return ParsePresetText(store, text.get(), acceptDeleteRequests);
}

int IsPresetText(const char* bytes, size_t size) {
    char header[kHeaderBytes + 1];
    const size_t n = size < kHeaderBytes ? size : kHeaderBytes;
    std::memcpy(header, bytes, n);
    header[n] = '\0';
    SharedString text(static_cast<const char*>(header));
    text.TrimRight();
    text.TrimLeft();
    return _strnicmp(text.Text(), "<PRESETS>", 9) == 0 ? 1 : 0;
}

int IsPresetFile(const char* path) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr || file->Open(path, _O_BINARY, 0) != 0) {
        return 0;
    }
    char header[kHeaderBytes];
    const int got = file->Read(header, kHeaderBytes);
    file->Close();
    return got < 0 ? 0 : IsPresetText(header, static_cast<size_t>(got));
}
