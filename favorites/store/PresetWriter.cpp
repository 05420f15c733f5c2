#include "PresetWriter.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "DbcsText.h"
#include "FavoritesStore.h"
#include "FileObject.h"
#include "PathSeparators.h"
#include "PresetText.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

constexpr char kHeader[] = "<Presets>\r\n";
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

// The preset text of one record appended to out. With crlf every line feed (of the notation
// and of the values) is stored as CR LF, as a file written in text mode stores it.
void AppendPreset(std::string& out, const Favorite& f, bool crlf) {
    const std::string_view lineEnd = crlf ? std::string_view("\r\n") : std::string_view("\n");
    auto line = [&](std::string_view text) { out.append(text).append(lineEnd); };
    auto field = [&](std::string_view name, const char* value, size_t length) {
        out.append("  <Var ").append(name).append("=\"");
        if (std::memchr(value, '"', length) == nullptr &&
            std::memchr(value, '\n', length) == nullptr) {
            out.append(value, length);
        } else {
            for (size_t i = 0; i < length; ++i) {
                if (value[i] == '"') {
                    out.append("&quot;");
                } else if (value[i] == '\n') {
                    out.append(lineEnd);
                } else {
                    out.push_back(value[i]);
                }
            }
        }
        out.append("\"/>").append(lineEnd);
    };
    auto text = [&](std::string_view name, const SharedString& value) {
        field(name, value.Text(), static_cast<size_t>(value.Length()));
    };

    line(" <Preset>");
    if (f.dbcs) {
        text("DBCSTitleInHex", HexEncode(f.title));
        text("DBCSCategoryInHex", HexEncode(f.folder));
    } else {
        text("Title", f.title);
        text("Category", f.folder);
    }
    text("URL", f.url);
    text("Image", f.image);
    if (f.startAt.Length() != 0) {
        text("StartAt", f.startAt);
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
    field("ClipNum", p, static_cast<size_t>(end - p));
    line(" </Preset>");
}

// Writes text and empties it; false unless every byte was written.
bool WriteAll(FileObject* file, std::string& text) {
    const bool ok = text.empty() || file->Write(text.data(), static_cast<UINT>(text.size())) ==
                                        static_cast<int>(text.size());
    text.clear();
    return ok;
}

// The blocks of the records to write, handed to file in pieces of about 64 KB.
bool WriteRecords(FileObject* file, std::string& text, const FavoritesStore& store,
                  const char* folderFilter, const char* defaultFolder, bool* wroteBlock) {
    constexpr size_t kPiece = 64 * 1024;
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
        if (text.size() >= kPiece && !WriteAll(file, text)) {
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
    std::string block;
    AppendPreset(block, favorite, false);
    return WriteAll(file, block) ? 1 : 0;
}

int WritePresetFile(const FavoritesStore& store, const char* path, const char* folderFilter,
                    const char* defaultFolder, int* writeFailed) {
    auto fail = [&](FileObject* file, const char* tempPath) {
        if (file != nullptr) {
            file->Close();
        }
        if (tempPath != nullptr) {
            RemoveFile(tempPath);
        }
        if (writeFailed != nullptr) {
            *writeFailed = 1;
        }
        return 0;
    };

    char tempPath[1024];
    if (GetTempFileNameA(DirectoryOf(path).c_str(), "fav", 0, tempPath) == 0) {
        return fail(nullptr, nullptr);
    }
    // The temporary file exists already (empty); it is written untranslated, with the line feeds
    // turned into CR LF on the way, which gives the bytes of a text-mode file.
    std::unique_ptr<FileObject> descriptorFile(CreateFileObject(0));
    if (descriptorFile == nullptr || descriptorFile->Open(tempPath, _O_WRONLY, 0) != 0) {
        return fail(nullptr, tempPath);
    }
    FileObject* file = descriptorFile.get();
    std::string text(kHeader);
    text.reserve(80 * 1024);
    bool wroteBlock = false;
    // The header goes out with the first piece, the trailer with the last.
    if (!WriteRecords(file, text, store, folderFilter, defaultFolder, &wroteBlock) ||
        !WriteAll(file, text.append(kTrailer)) || _commit(file->Descriptor()) != 0) {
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
        return 1;
    }
    if (_chmod(tempPath, _S_IREAD | _S_IWRITE) != 0) {
        return fail(nullptr, tempPath);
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
    return 1;
}
