// Loads one library, optionally from the directory of an access-path type, looks up its exports
// and hands the access-path table on to it.
#pragma once

#include "binding/AccessPathTable.h"
#include "mjplatform/types.h"

class DLLAccess {
public:
    enum Error { kNoError = 0, kLoadError = 1, kSymbolError = 2 };

    // Uses the process-wide access-path table unless another is given.
    DLLAccess();
    explicit DLLAccess(const AccessPathTable& table);
    ~DLLAccess();
    DLLAccess(const DLLAccess&) = delete;
    DLLAccess& operator=(const DLLAccess&) = delete;

    // Loads name, prefixed with the directory of type when the low 16 bits of type are not 0 and
    // a directory is stored for it, and forwards the access paths to the library's
    // "SetDLLAccessPath" export if it has one. name must not be null. Returns the last error.
    int Load(const char* name, DWORD type);
    // Frees the loaded library. Returns the last error.
    int Unload();
    // The address of the export name, or null with the last error set to kSymbolError.
    FARPROC GetSymbol(const char* name);

    int LastError() const { return lastError_; }
    // The message of the last failure, "" after a success; null before the first operation.
    const char* LastMessage() const { return lastMessage_; }
    bool IsLoaded() const { return loaded_ != 0; }
    // The full name the library was loaded by; "" after unloading, null before the first load.
    const char* LoadedPath() const { return loadedPath_; }
    HMODULE Module() const { return module_; }

private:
    void Fail(int error, const char* message);
    static void Replace(char*& field, const char* text);

    const AccessPathTable& table_;
    HMODULE module_ = nullptr;
    int lastError_ = kNoError;
    char* lastMessage_ = nullptr;
    int loaded_ = 0;
    char* loadedPath_ = nullptr;
};
