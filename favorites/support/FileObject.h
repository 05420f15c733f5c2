// File access by descriptor. Every read and write of a file in the library goes through a
// FileObject; CreateFileObject makes one and the caller destroys it.
#pragma once

#include "favorites/DataInterfaces.h"
#include "mjplatform/types.h"

class FileObject {
public:
    virtual ~FileObject();  // 0
    // Code of the last failed operation, 0 after a success.
    virtual HRESULT LastError() = 0;  // 1
    // Fills name (260 bytes) with a new temporary file in the system's temporary directory.
    // Non-zero on success. The base cannot make one.
    virtual BOOL MakeTempFileName(const char* prefix, char* name);  // 2
    // Creates or truncates name for writing; mode is a permission mode.
    virtual HRESULT Create(const char* name, int mode, int unused) = 0;  // 3
    virtual HRESULT Open(const char* name, int flags, int text) = 0;     // 4
    // The base ignores the share flags and opens as Open does.
    virtual HRESULT OpenShared(const char* name, int flags, int share, int text);  // 5
    virtual HRESULT Close() = 0;                                                   // 6
    // The base knows no size and reports 0.
    virtual LONG FileSize();                              // 7
    virtual HRESULT Seek(LONG offset, int origin) = 0;    // 8
    virtual LONG Tell() = 0;                              // 9
    virtual int Read(void* destination, UINT count) = 0;  // 10
    // Reads up to maxCount bytes from the current position into a new buffer; maxCount is
    // measured against the whole file size. The caller releases the buffer.
    virtual HRESULT ReadToBuffer(ULONG maxCount, IDataBuffer** buffer);  // 11
    virtual int Write(const void* data, UINT count) = 0;                 // 12
    virtual HRESULT Rewind() = 0;                                        // 13
    // Spare slots kept for the interface's layout; they do nothing and return 0.
    virtual HRESULT Reserved1(LPARAM argument);  // 14
    virtual HRESULT Reserved2(LPARAM argument);  // 15
    // The descriptor as a 16-bit value; negative when no file is open.
    virtual SHORT Descriptor() = 0;                // 16
    virtual HRESULT Delete(const char* name) = 0;  // 17
};

// kind 0: a DescriptorFile without an open file; null for any other kind or without memory.
FileObject* CreateFileObject(int kind);
