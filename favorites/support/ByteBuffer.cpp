/*
 * Holds bytes behind a COM reference count, either in inline_ or in a malloc block, with data_
 * telling which. Create hands out an object with count 0, AddRef and Release move the count, and
 * the Release that reaches 0 deletes the object. SetData replaces the contents while Resize keeps
 * them, and both refuse once count_ is above 1.
 */
#include "support/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "mjplatform/windows.h"

ByteBuffer* ByteBuffer::Create() {
    return new (std::nothrow) ByteBuffer();
}

ByteBuffer* ByteBuffer::Create(const void* data, ULONG size) {
    ByteBuffer* buffer = Create();
    // The count is still 0, so SetData cannot refuse and a failure here means no memory; no
    // reference exists yet, so the object is deleted directly.
    if (buffer != nullptr && buffer->SetData(data, size) != S_OK) {
        delete buffer;
        return nullptr;
    }
    return buffer;
}

ByteBuffer::~ByteBuffer() {
    if (OnHeap()) {
        std::free(data_);
    }
}

HRESULT ByteBuffer::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IDataBuffer) {
        *out = static_cast<IDataBuffer*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ByteBuffer::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&count_));
}

ULONG ByteBuffer::Release() {
    const LONG count = InterlockedDecrement(&count_);
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}

HRESULT ByteBuffer::GetData(BYTE** data, ULONG* size) {
    if (data != nullptr) {
        *data = data_;
    }
    if (size != nullptr) {
        *size = size_;
    }
    return S_OK;
}

HRESULT ByteBuffer::SetData(const void* data, ULONG size) {
    if (count_ > 1) {
        return MJ_E_NOT_ALLOWED;
    }
    // Inline storage is given up so that the choice below runs again: going from 10 to 40 bytes
    // moves to the heap, whereas a 40-byte block is kept when 10 bytes follow.
    if (data_ == inline_) {
        data_ = nullptr;
        capacity_ = 0;
    }
    if (OnHeap() && capacity_ < size) {
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
    }
    if (data_ == nullptr) {
        data_ = size > kInlineSize ? static_cast<BYTE*>(std::malloc(size)) : inline_;
        if (data_ == nullptr) {
            // Nothing is left of the old contents; the buffer is empty rather than
            // claiming bytes it does not hold.
            size_ = 0;
            return E_OUTOFMEMORY;
        }
        capacity_ = size;
    }
    if (size > 0) {
        std::memmove(data_, data, size);
    }
    size_ = size;
    return S_OK;
}

HRESULT ByteBuffer::Resize(ULONG size) {
    if (count_ > 1) {
        return MJ_E_NOT_ALLOWED;
    }
    if (capacity_ < size) {
        BYTE* storage = size > kInlineSize ? static_cast<BYTE*>(std::malloc(size)) : inline_;
        // The old storage is still in place here, so a failed Resize leaves contents and size as
        // they were.
        if (storage == nullptr) {
            return E_OUTOFMEMORY;
        }
        // Growing from 4 to 12 bytes stays in inline_, where the contents already lie, so there is
        // nothing to copy.
        if (size_ > 0 && storage != data_) {
            std::memmove(storage, data_, size_);
        }
        if (OnHeap()) {
            std::free(data_);
        }
        data_ = storage;
        capacity_ = size;
    }
    size_ = size;
    return S_OK;
}
