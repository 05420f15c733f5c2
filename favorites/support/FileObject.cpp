/*
 * Supplies the defaults of the file interface and a ReadToBuffer built on the virtual Descriptor,
 * FileSize and Read, so a derived class gets it by implementing those.
 */
#include "support/FileObject.h"

#include <algorithm>
#include <new>

#include "favorites/InterfacePtr.h"
#include "support/ByteBuffer.h"

FileObject::~FileObject() = default;

BOOL FileObject::MakeTempFileName(const char*, char*) {
    return 0;
}

HRESULT FileObject::OpenShared(const char* name, int flags, int, int text) {
    return Open(name, flags, text);
}

LONG FileObject::FileSize() {
    return 0;
}

HRESULT FileObject::ReadToBuffer(ULONG maxCount, IDataBuffer** buffer) {
    *buffer = nullptr;
    if (Descriptor() < 0) {
        return E_FAIL;
    }
    const LONG size = FileSize();
    // With a 100-byte file at position 80 and maxCount 50, count is 50, Read gets 20 and the
    // buffer ends up with 20 bytes. A size of 0 or less leads to an empty buffer, not a failure.
    const ULONG count = std::min(size > 0 ? static_cast<ULONG>(size) : ULONG{0}, maxCount);

    auto result = InterfacePtr<IDataBuffer>::Share(ByteBuffer::Create());
    if (!result) {
        return E_OUTOFMEMORY;
    }
    BYTE* scratch = new (std::nothrow) BYTE[count == 0 ? 1 : count];
    if (scratch == nullptr) {
        return E_OUTOFMEMORY;
    }

    HRESULT hr;
    const int got = Read(scratch, count);
    if (got == -1) {
        hr = MJ_E_FILE_IO;
    } else if (result->SetData(scratch, static_cast<ULONG>(got)) == S_OK) {
        *buffer = result.Detach();  // the caller takes the buffer's reference
        hr = S_OK;
    } else {
        hr = E_FAIL;
    }
    delete[] scratch;
    return hr;
}

HRESULT FileObject::Reserved1(LPARAM) {
    return 0;
}

HRESULT FileObject::Reserved2(LPARAM) {
    return 0;
}
