/*
 * Wraps one library handle together with the outcome of the last failed or completed operation.
 * Load builds the full name from the access-path table, opens the library and then uses GetSymbol
 * to pass the table on; Unload or the destructor closes it. An object holds one library at a time,
 * so Unload must come before another Load.
 */
#include "binding/DLLAccess.h"

#include <cstring>
#include <string>

#include "mjplatform/windows.h"

DLLAccess::DLLAccess() : DLLAccess(TheAccessPathTable()) {}

// Only a reference is kept, so the table must outlive this object.
DLLAccess::DLLAccess(const AccessPathTable& table) : table_(table) {}

DLLAccess::~DLLAccess() {
    // Unload replaces both texts, so it has to run before they are deleted.
    if (loaded_ != 0) {
        Unload();
    }
    delete[] lastMessage_;
    delete[] loadedPath_;
}

// Copies before freeing, so text may point into the old value of field.
void DLLAccess::Replace(char*& field, const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    delete[] field;
    field = copy;
}

void DLLAccess::Fail(int error, const char* message) {
    lastError_ = error;
    Replace(lastMessage_, message);
}

int DLLAccess::Load(const char* name, DWORD type) {
    // The library already open stays loaded, and its path is kept.
    if (loaded_ != 0) {
        Fail(kLoadError, "DLL already open");
        return lastError_;
    }
    std::string fullName;
    if ((type & 0xFFFF) != 0) {
        if (const char* directory = table_.GetAccessPath(type)) {
            fullName = directory;
        }
    }
    fullName += name;

    HMODULE module = LoadLibraryA(fullName.c_str());
    if (module == nullptr) {
        Fail(kLoadError, "Unable to load library");
        return lastError_;
    }
    // The loaded state is set before the export lookup because GetSymbol refuses to work while
    // loaded_ is 0.
    module_ = module;
    lastError_ = kNoError;
    loaded_ = 1;
    Replace(lastMessage_, "");
    Replace(loadedPath_, fullName.c_str());

    if (FARPROC symbol = GetSymbol("SetDLLAccessPath")) {
        table_.ForwardAccessPaths(
            reinterpret_cast<SetDLLAccessPathFunction>(reinterpret_cast<void*>(symbol)));
    }
    // A library without the export is loaded all the same; the message may say the symbol is
    // missing.
    lastError_ = kNoError;
    return lastError_;
}

int DLLAccess::Unload() {
    if (loaded_ == 0) {
        Fail(kLoadError, "DLL not loaded");
        return lastError_;
    }
    FreeLibrary(module_);
    module_ = nullptr;
    lastError_ = kNoError;
    loaded_ = 0;
    Replace(lastMessage_, "");
    Replace(loadedPath_, "");
    return lastError_;
}

FARPROC DLLAccess::GetSymbol(const char* name) {
    if (loaded_ == 0) {
        Fail(kSymbolError, "DLL not loaded");
        return nullptr;
    }
    // A successful lookup leaves the last error and message untouched, so callers should test the
    // returned address.
    FARPROC symbol = GetProcAddress(module_, name);
    if (symbol == nullptr) {
        Fail(kSymbolError, "Symbol not found");
    }
    return symbol;
}
