#include "store/PresetWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"
#include "store/FavoritesStore.h"
#include "store/PresetText.h"
#include "support/DbcsText.h"
#include "support/DirectoryLister.h"
#include "support/FileObject.h"
#include "support/PathSeparators.h"

namespace {

constexpr char kHeader[] = "<Presets>\r\n";
// The temporary files are named by GetTempFileNameA: this prefix, four upper-case hexadecimal
// digits and ".tmp".
constexpr char kTemporaryPrefix[] = "fav";
constexpr char kTemporaryPattern[] = "fav????.tmp";
constexpr char kTrailer[] = "</Presets>\r\n";

// The directory part of path, for the temporary file: "." when path names no directory.
std::string DirectoryOf(const char* path) {
    const char* cut = nullptr;
    for (const char* p = path; *p != '\0'; p = DbcsNext(p)) {
        if (IsPathSeparator(*p)) {
            cut = p;
        }
    }
    return cut == nullptr ? std::string(".") : std::string(path, cut - path + 1);
}

bool IsTemporaryFileName(const char* name) {
    const size_t prefixLength = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefixLength) != 0) {
        return false;
    }
    for (size_t i = prefixLength; i < prefixLength + 4; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return std::strcmp(name + prefixLength + 4, ".tmp") == 0;
}

bool Exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Removes a file even when it carries the read-only attribute.
bool RemoveFile(const char* path) {
    if (!Exists(path)) {
        return true;
    }
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return _unlink(path) == 0;
}

// Whether any byte of a value is a double quote or a line feed, eight bytes at a time: values
// are short and many, so a call per byte class would cost more than the scan.
bool NeedsEscaping(const char* value, size_t length) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    auto hasByte = [](uint64_t word, unsigned char byte) {
        const uint64_t x = word ^ (kOnes * byte);
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, value + i, 8);
        if (hasByte(word, '"') || hasByte(word, '\n')) {
            return true;
        }
    }
    for (; i < length; ++i) {
        if (value[i] == '"' || value[i] == '\n') {
            return true;
        }
    }
    return false;
}

// Bytes collected for the file, without the cost of growing a string piece by piece.
class TextBuffer {
public:
    // Room for n more bytes at the end; returns where they go.
    char* Room(size_t n) {
        if (size_ + n > capacity_) {
            const size_t capacity = std::max(capacity_ * 2, size_ + n);
            std::unique_ptr<char[]> bigger(new char[capacity]);
            if (size_ != 0) {
                std::memcpy(bigger.get(), data_.get(), size_);
            }
            data_ = std::move(bigger);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    // The bytes written into the room end at end.
    void Grow(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
    void Append(std::string_view text) {
        char* w = Room(text.size());
        std::memcpy(w, text.data(), text.size());
        Grow(w + text.size());
    }
    const char* Data() const { return data_.get(); }
    size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The preset text of one record appended to out. With crlf every line feed (of the notation
// and of the values) is stored as CR LF, as a file written in text mode stores it.
void AppendPreset(TextBuffer& out, const Favorite& f, bool crlf) {
    SharedString hexTitle;
    SharedString hexFolder;
    if (f.dbcs) {
        hexTitle = HexEncode(f.title);
        hexFolder = HexEncode(f.folder);
    }
    const SharedString& title = f.dbcs ? hexTitle : f.title;
    const SharedString& folder = f.dbcs ? hexFolder : f.folder;
    // Every value byte may become six ("&quot;"); the notation around them is below 220 bytes.
    const size_t values = static_cast<size_t>(title.Length()) + folder.Length() + f.url.Length() +
                          f.image.Length() + f.startAt.Length();
    char* w = out.Room(220 + 6 * values);

    auto put = [&w](std::string_view text) {
        std::memcpy(w, text.data(), text.size());
        w += text.size();
    };
    auto lineEnd = [&]() {
        if (crlf) {
            *w++ = '\r';
        }
        *w++ = '\n';
    };
    auto field = [&](std::string_view head, const char* value, size_t length) {
        put(head);
        if (!NeedsEscaping(value, length)) {
            put(std::string_view(value, length));
            put("\"/>");
            lineEnd();
            return;
        }
        for (size_t i = 0; i < length; ++i) {
            const char c = value[i];
            if (c == '"') {
                put("&quot;");
            } else if (c == '\n') {
                lineEnd();
            } else {
                *w++ = c;
            }
        }
        put("\"/>");
        lineEnd();
    };
    auto text = [&](std::string_view head, const SharedString& value) {
        field(head, value.Text(), static_cast<size_t>(value.Length()));
    };

    put(" <Preset>");
    lineEnd();
    text(f.dbcs ? "  <Var DBCSTitleInHex=\"" : "  <Var Title=\"", title);
    text(f.dbcs ? "  <Var DBCSCategoryInHex=\"" : "  <Var Category=\"", folder);
    text("  <Var URL=\"", f.url);
    text("  <Var Image=\"", f.image);
    if (f.startAt.Length() != 0) {
        text("  <Var StartAt=\"", f.startAt);
    }
    // The clip number as "%d" prints it (it is never negative).
    char digits[8];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned number = f.clipNumber;
    do {
        *--p = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    field("  <Var ClipNum=\"", p, static_cast<size_t>(end - p));
    put(" </Preset>");
    lineEnd();
    out.Grow(w);
}

// Writes text and empties it, keeping a copy of what went out in kept when given; false unless
// every byte was written.
bool WriteAll(FileObject* file, TextBuffer& text, std::string* kept = nullptr) {
    if (kept != nullptr) {
        kept->append(text.Data(), text.Size());
    }
    const bool ok = text.Size() == 0 || file->Write(text.Data(), static_cast<UINT>(text.Size())) ==
                                            static_cast<int>(text.Size());
    text.Clear();
    return ok;
}

// The blocks of the records to write, handed to file in pieces of about 512 KB.
bool WriteRecords(FileObject* file, TextBuffer& text, const FavoritesStore& store,
                  const char* folderFilter, const char* defaultFolder, bool* wroteBlock,
                  std::string* kept) {
    constexpr size_t kPiece = 512 * 1024;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        const Favorite* f = store.Next(&pos);
        if (folderFilter != nullptr && _stricmp(f->folder.Text(), folderFilter) != 0) {
            continue;
        }
        if (f->IsFolderMarker() && defaultFolder != nullptr &&
            _stricmp(f->folder.Text(), defaultFolder) == 0) {
            continue;
        }
        AppendPreset(text, *f, true);
        *wroteBlock = true;
        if (text.Size() >= kPiece && !WriteAll(file, text, kept)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int WriteLine(FileObject* file, const char* format, const char* text) {
    const char* slot = text == nullptr ? nullptr : std::strstr(format, "%s");
    if (slot == nullptr) {
        return file->Write(format, static_cast<UINT>(std::strlen(format)));
    }
    std::string line(format, slot - format);
    line.append(text).append(slot + 2);
    return file->Write(line.data(), static_cast<UINT>(line.size()));
}

int WritePreset(FileObject* file, const Favorite& favorite) {
    TextBuffer block;
    AppendPreset(block, favorite, false);
    return WriteAll(file, block) ? 1 : 0;
}

int WritePresetFile(const FavoritesStore& store, const char* path, const char* folderFilter,
                    const char* defaultFolder, WrittenPresetFile* written) {
    auto fail = [&](FileObject* file, const char* tempPath) {
        if (file != nullptr) {
            file->Close();
        }
        if (tempPath != nullptr) {
            RemoveFile(tempPath);
        }
        return 0;
    };

    char tempPath[1024];
    if (GetTempFileNameA(DirectoryOf(path).c_str(), kTemporaryPrefix, 0, tempPath) == 0) {
        return fail(nullptr, nullptr);
    }
    // The temporary file exists already (empty); it is written untranslated, with the line feeds
    // turned into CR LF on the way, which gives the bytes of a text-mode file.
    std::unique_ptr<FileObject> descriptorFile(CreateFileObject(0));
    if (descriptorFile == nullptr || descriptorFile->Open(tempPath, _O_WRONLY, 0) != 0) {
        return fail(nullptr, tempPath);
    }
    FileObject* file = descriptorFile.get();
    TextBuffer text;
    text.Append(kHeader);
    bool wroteBlock = false;
    std::string* kept = written != nullptr ? &written->bytes : nullptr;
    if (kept != nullptr) {
        kept->clear();
    }
    // The header goes out with the first piece, the trailer with the last.
    bool complete = WriteRecords(file, text, store, folderFilter, defaultFolder, &wroteBlock, kept);
    if (complete) {
        text.Append(kTrailer);
        complete = WriteAll(file, text, kept) && _commit(file->Descriptor()) == 0;
    }
    if (!complete) {
        return fail(file, tempPath);
    }
    if (file->Close() != 0) {
        return fail(nullptr, tempPath);
    }
    if (!wroteBlock) {
        // Header and trailer alone are never left on disk: no favorites, no file.
        RemoveFile(tempPath);
        if (!RemoveFile(path)) {
            return fail(nullptr, nullptr);
        }
        if (written != nullptr) {
            *written = WrittenPresetFile();
        }
        return 1;
    }
    if (_chmod(tempPath, _S_IREAD | _S_IWRITE) != 0) {
        return fail(nullptr, tempPath);
    }
    // A rename keeps the file's identity (inode, size, time): taken from the temporary file,
    // which only this save knows of, it cannot be another writer's file that came in since.
    FileIdentity identity;
    if (written != nullptr) {
        identity = StatOf(tempPath);
        if (!identity.exists) {
            return fail(nullptr, tempPath);
        }
        identity.hash = ContentHash(written->bytes);
    }
    const DWORD previousAttributes = GetFileAttributesA(path);
    if (previousAttributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    }
    if (!MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING)) {
        if (previousAttributes != INVALID_FILE_ATTRIBUTES) {
            SetFileAttributesA(path, previousAttributes);
        }
        return fail(nullptr, tempPath);
    }
    if (written != nullptr) {
        written->identity = identity;
    }
    return 1;
}

int RemoveAbandonedTemporaryFiles(const char* path) {
    const std::string directory = DirectoryOf(path);
    DirectoryLister lister(directory.c_str(), nullptr, kTemporaryPattern);
    int removed = 0;
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        if (!IsTemporaryFileName(name)) {
            continue;
        }
        const std::string file = directory == "." ? std::string(name) : directory + name;
        const DWORD attributes = GetFileAttributesA(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
            continue;
        }
        // A save still writing its temporary file holds it open; only a file nobody holds (the
        // exclusive open succeeds) was abandoned.
        const int probe = _sopen(file.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0);
        if (probe < 0) {
            continue;
        }
        _close(probe);
        if (_unlink(file.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}
