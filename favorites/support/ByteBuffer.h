// A reference-counted buffer of bytes handed between the library and the host. Contents of 16
// bytes or less live inside the object; larger contents in a heap block, which later contents
// reuse while they fit. A buffer with more than one holder cannot be changed.
#pragma once

#include "favorites/DataInterfaces.h"
#include "support/ObjectStateResult.h"

class ByteBuffer final : public IDataBuffer {
public:
    static constexpr ULONG kInlineSize = 16;

    // A new empty buffer with a count of 0: the caller takes the first reference. Null when out
    // of memory.
    static ByteBuffer* Create();
    // The same, holding a copy of size bytes of data.
    static ByteBuffer* Create(const void* data, ULONG size);

    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetData(BYTE** data, ULONG* size) override;
    HRESULT STDMETHODCALLTYPE SetData(const void* data, ULONG size) override;
    HRESULT STDMETHODCALLTYPE Resize(ULONG size) override;
    ULONG STDMETHODCALLTYPE Size() override { return size_; }
    BYTE* STDMETHODCALLTYPE Data() override { return data_; }

    ULONG Capacity() const { return capacity_; }
    bool UsesInlineStorage() const { return data_ == inline_; }

private:
    ByteBuffer() = default;
    ~ByteBuffer();
    bool OnHeap() const { return data_ != nullptr && data_ != inline_; }

    LONG count_ = 0;
    BYTE* data_ = nullptr;
    ULONG size_ = 0;
    ULONG capacity_ = 0;
    BYTE inline_[kInlineSize];
};
