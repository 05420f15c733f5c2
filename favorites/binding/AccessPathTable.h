// The directories the host names for each kind of library, kept for the life of the library and
// handed on to every library loaded through DLLAccess.
#pragma once

#include <cstddef>

#include "mjplatform/types.h"
#include "support/StringToStringMap.h"

// Path types by number; GetAccessPath looks a type up by the low 16 bits of its number.
enum AccessPathType {
    DT_NotDef = 0,
    DT_Plugins = 1,
    DT_Codecs = 2,
    DT_EncSDK = 3,
    DT_Common = 4,
    DT_Update = 5,
};
inline constexpr int kAccessPathTypeCount = 6;
extern const char* const kAccessPathTypeNames[kAccessPathTypeCount];

// The signature of every library's "SetDLLAccessPath" export. The block is a sequence of
// NUL-terminated texts name=directory ending with an empty text.
typedef HRESULT (*SetDLLAccessPathFunction)(const char* block);

class AccessPathTable {
public:
    AccessPathTable();
    AccessPathTable(const AccessPathTable&) = delete;
    AccessPathTable& operator=(const AccessPathTable&) = delete;

    // Stores directory under name (letter case matters), with a separator appended unless it
    // already ends in one; replaces an earlier directory of that name. A null or empty directory
    // changes nothing. Returns 0.
    HRESULT SetAccessPath(const char* name, const char* directory);
    // The directory stored for the type whose number is in the low 16 bits of type, or null. The
    // text stays valid until that name is set again.
    const char* GetAccessPath(DWORD type) const;
    // Calls function once with a block of every stored path; returns 0 without calling it when the
    // table is empty, E_FAIL when the block cannot be allocated.
    HRESULT ForwardAccessPaths(SetDLLAccessPathFunction function) const;

private:
    StringToStringMap paths_;
};

// The process-wide table.
AccessPathTable& TheAccessPathTable();

// What the exported SetDLLAccessPath does: every text of the block up to its empty text is split
// at its first '='; the parts are given to SetAccessPath. Texts without '=' are skipped. A null
// block changes nothing. Returns 0.
HRESULT ApplyAccessPathBlock(AccessPathTable& table, const char* block);
// The same for a block of known size: stops at the empty text or at the end of the buffer, so a
// block without its final empty text is read up to its last complete text; a text that the end
// of the buffer cuts off before its NUL is ignored.
HRESULT ApplyAccessPathBlock(AccessPathTable& table, const char* block, size_t size);
