/*
 * Keeps a directory per name and turns the whole set into one block of name=directory texts and
 * back. SetAccessPath is the single way in: both ApplyAccessPathBlock overloads split a block and
 * pass each pair to it, so its rules hold for incoming blocks too. ForwardAccessPaths writes the
 * format that they read, which lets one library's table be copied into another's.
 */
#include "binding/AccessPathTable.h"

#include <cstring>
#include <new>

#include "support/DbcsText.h"
#include "support/PathSeparators.h"

// Indexed by AccessPathType, so the order must follow the enum's numbers.
const char* const kAccessPathTypeNames[kAccessPathTypeCount] = {
    "DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK", "DT_Common", "DT_Update",
};

namespace {

// One text of a block: name=directory, split at the first one-byte '='.
void ApplyAccessPathText(AccessPathTable& table, const char* text) {
    // Later equals signs stay in the directory: "a=b=c" stores "b=c" under "a". With nothing
    // before the sign, the name stays empty and the directory is stored under "".
    const char* equals = DbcsFindChar(text, '=');
    if (equals == nullptr) {
        return;
    }
    SharedString name;
    const int nameLength = static_cast<int>(equals - text);
    if (nameLength > 0) {
        std::memcpy(name.OpenBufferWithLength(nameLength), text, static_cast<size_t>(nameLength));
    }
    table.SetAccessPath(name.Text(), equals + 1);
}

}  // namespace

// Built on first use, so that it exists whichever static initializer of the library asks for it
// first, and torn down when the library is unloaded.
AccessPathTable& TheAccessPathTable() {
    static AccessPathTable table;
    return table;
}

AccessPathTable::AccessPathTable() = default;

HRESULT AccessPathTable::SetAccessPath(const char* name, const char* directory) {
    if (name == nullptr || directory == nullptr || directory[0] == '\0') {
        return 0;
    }
    SharedString path(directory);
    // Load puts the file name straight after the directory, so the separator has to be stored with
    // it.
    if (!EndsWithPathSeparator(directory)) {
        path.Append(kAppendedPathSeparator);
    }
    paths_.Slot(name) = path;
    return 0;
}

const char* AccessPathTable::GetAccessPath(DWORD type) const {
    // The high half is ignored: 0x00010002 gives 2, which looks up "DT_Codecs".
    const DWORD index = type & 0xFFFF;
    if (index >= kAccessPathTypeCount) {
        return nullptr;
    }
    const SharedString& path = paths_.ValueOf(kAccessPathTypeNames[index]);
    return path.IsEmpty() ? nullptr : path.Text();
}

HRESULT AccessPathTable::ForwardAccessPaths(SetDLLAccessPathFunction function) const {
    MapPosition pos = paths_.StartPosition();
    if (pos == nullptr) {
        return 0;
    }
    size_t size = 1;  // the closing empty text
    SharedString name;
    SharedString directory;
    // First of two passes over the same entries: this one measures, the next one writes. A name of
    // 9 characters with a directory of 5 takes 9 + 1 + 5 + 1 = 16 bytes, 17 with the closing empty
    // text. Both passes must count alike, or the writes overrun the block.
    for (MapPosition p = pos; p != nullptr;) {
        paths_.Next(p, name, directory);
        size +=
            static_cast<size_t>(name.Length()) + 1 + static_cast<size_t>(directory.Length()) + 1;
    }
    char* block = new (std::nothrow) char[size];
    if (block == nullptr) {
        return E_FAIL;
    }
    char* at = block;
    for (MapPosition p = pos; p != nullptr;) {
        paths_.Next(p, name, directory);
        std::memcpy(at, name.Text(), static_cast<size_t>(name.Length()));
        at += name.Length();
        *at++ = '=';
        // The extra byte copies the directory's NUL, which ends this text.
        std::memcpy(at, directory.Text(), static_cast<size_t>(directory.Length()) + 1);
        at += directory.Length() + 1;
    }
    *at = '\0';
    // The block is freed right after the call, so the function must copy whatever it keeps.
    function(block);
    delete[] block;
    return 0;
}

HRESULT ApplyAccessPathBlock(AccessPathTable& table, const char* block) {
    if (block == nullptr) {
        return 0;
    }
    for (const char* text = block; *text != '\0'; text += std::strlen(text) + 1) {
        ApplyAccessPathText(table, text);
    }
    return 0;
}

HRESULT ApplyAccessPathBlock(AccessPathTable& table, const char* block, size_t size) {
    if (block == nullptr) {
        return 0;
    }
    const char* end = block + size;
    for (const char* text = block; text < end && *text != '\0';) {
        // The search is bounded by the bytes left, so a text without a NUL is never read past the
        // buffer.
        const void* nul = std::memchr(text, '\0', static_cast<size_t>(end - text));
        if (nul == nullptr) {
            break;  // cut off by the end of the buffer
        }
        ApplyAccessPathText(table, text);
        text = static_cast<const char*>(nul) + 1;
    }
    return 0;
}
