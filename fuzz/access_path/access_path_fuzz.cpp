// Feeds arbitrary bytes to the access-path block parser, both as a block terminated by the
// harness and as a sized buffer that may lack its closing empty text, and checks that what the
// table stores and forwards is consistent.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "binding/AccessPathTable.h"
#include "support/PathSeparators.h"

namespace {

AccessPathTable* g_reparsed = nullptr;

HRESULT Reparse(const char* block) {
    ApplyAccessPathBlock(*g_reparsed, block);
    return 0;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckTable(const AccessPathTable& table) {
    AccessPathTable reparsed;
    g_reparsed = &reparsed;
    Check(table.ForwardAccessPaths(Reparse) == 0);
    g_reparsed = nullptr;
    for (DWORD type = 0; type < kAccessPathTypeCount + 2; ++type) {
        const char* path = table.GetAccessPath(type);
        const char* again = reparsed.GetAccessPath(type);
        if (path == nullptr) {
            Check(again == nullptr);
            continue;
        }
        Check(type < kAccessPathTypeCount);
        Check(EndsWithPathSeparator(path));
        Check(again != nullptr && std::strcmp(path, again) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Terminated twice, so the block always ends with an empty text.
    std::vector<char> block(data, data + size);
    block.push_back('\0');
    block.push_back('\0');
    AccessPathTable table;
    ApplyAccessPathBlock(table, block.data());
    CheckTable(table);

    // Exactly the input bytes, without any terminator: reading past them is a fault.
    char* raw = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0) {
        std::memcpy(raw, data, size);
    }
    AccessPathTable sized;
    ApplyAccessPathBlock(sized, raw, size);
    CheckTable(sized);
    std::free(raw);
    return 0;
}
