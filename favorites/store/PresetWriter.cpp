#include "PresetWriter.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "DbcsText.h"
#include "FavoritesStore.h"
#include "FileObject.h"
#include "PathSeparators.h"
#include "PresetText.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

constexpr char kHeader[] = "<Presets>\n";
constexpr char kTrailer[] = "</Presets>\n";
constexpr int kPermissionReadOnly = 0x8101;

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

bool WriteRecords(FileObject* file, const FavoritesStore& store, const char* folderFilter,
                  const char* defaultFolder, bool* wroteBlock) {
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        const Favorite* f = store.Next(&pos);
        if (folderFilter != nullptr && _stricmp(f->folder.Text(), folderFilter) != 0) {
            continue;
        }
        if (f->IsFolderMarker() && defaultFolder != nullptr &&
            _stricmp(f->folder.Text(), defaultFolder) == 0) {
            continue;
        }
        if (!WritePreset(file, *f)) {
            return false;
        }
        *wroteBlock = true;
    }
    return true;
}

}  // namespace

int WriteLine(FileObject* file, const char* format, const char* text) {
    if (text == nullptr) {
        return file->Write(format, static_cast<UINT>(std::strlen(format)));
    }
    const char* slot = std::strstr(format, "%s");
    if (slot == nullptr) {
        return file->Write(format, static_cast<UINT>(std::strlen(format)));
    }
    std::string line(format, slot - format);
    line.append(text);
    line.append(slot + 2);
    return file->Write(line.data(), static_cast<UINT>(line.size()));
}

int WritePreset(FileObject* file, const Favorite& f) {
    bool ok = WriteLine(file, " <Preset>\n", nullptr) != -1;
    if (f.dbcs) {
        ok = ok && WriteLine(file, "  <Var DBCSTitleInHex=\"%s\"/>\n", HexEncode(f.title)) != -1;
        ok =
            ok && WriteLine(file, "  <Var DBCSCategoryInHex=\"%s\"/>\n", HexEncode(f.folder)) != -1;
    } else {
        ok = ok && WriteLine(file, "  <Var Title=\"%s\"/>\n", EscapeQuotes(f.title)) != -1;
        ok = ok && WriteLine(file, "  <Var Category=\"%s\"/>\n", EscapeQuotes(f.folder)) != -1;
    }
    ok = ok && WriteLine(file, "  <Var URL=\"%s\"/>\n", EscapeQuotes(f.url)) != -1;
    ok = ok && WriteLine(file, "  <Var Image=\"%s\"/>\n", EscapeQuotes(f.image)) != -1;
    if (f.startAt.Length() != 0) {
        ok = ok && WriteLine(file, "  <Var StartAt=\"%s\"/>\n", EscapeQuotes(f.startAt)) != -1;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(f.clipNumber));
    ok = ok && WriteLine(file, "  <Var ClipNum=\"%s\"/>\n", number) != -1;
    ok = ok && WriteLine(file, " </Preset>\n", nullptr) != -1;
    return ok ? 1 : 0;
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
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr || file->Create(tempPath, kPermissionReadOnly, 0) != 0) {
        return fail(nullptr, tempPath);
    }
    bool wroteBlock = false;
    if (WriteLine(file.get(), kHeader, nullptr) == -1 ||
        !WriteRecords(file.get(), store, folderFilter, defaultFolder, &wroteBlock) ||
        WriteLine(file.get(), kTrailer, nullptr) == -1 || _commit(file->Descriptor()) != 0) {
        return fail(file.get(), tempPath);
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
