// Value objects exchanged between the plug-in and the host: byte buffers and property sets.
#pragma once

#include "favorites/InterfaceBase.h"

// Lets a plug-in and its host exchange data through two reference-counted contracts, so neither
// needs the other's concrete classes. One is a block of bytes that knows its size; the other files
// numbers and such blocks under names. IUnknown takes slots 0 to 2, so both count from 3, and
// moving a method would break callers already built against the order.
inline constexpr GUID IID_IDataBuffer = {
    0x00001300, 0x0901, 0x11D1, {0x8B, 0x06, 0x00, 0xA0, 0x24, 0x40, 0x6D, 0x59}};
inline constexpr GUID IID_IPropertySet = {
    0x00001302, 0x0901, 0x11D1, {0x8B, 0x06, 0x00, 0xA0, 0x24, 0x40, 0x6D, 0x59}};

class IDataBuffer : public IUnknown {
public:
    // Pointer and size come from one call, so they match. Treat the pointer as stale after SetData
    // or Resize, since either may move the bytes.
    virtual HRESULT STDMETHODCALLTYPE GetData(BYTE** data, ULONG* size) = 0;      // 3
    virtual HRESULT STDMETHODCALLTYPE SetData(const void* data, ULONG size) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Resize(ULONG size) = 0;                     // 5
    virtual ULONG STDMETHODCALLTYPE Size() = 0;                                   // 6
    virtual BYTE* STDMETHODCALLTYPE Data() = 0;                                   // 7
};

// Named values of three kinds (unsigned, buffer, text); names compare without regard to case.
class IPropertySet : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE SetUInt(const char* name, ULONG value) = 0;      // 3
    virtual HRESULT STDMETHODCALLTYPE GetUInt(const char* name, ULONG* value) = 0;     // 4
    // No position is passed in, so the place in the walk is kept behind the interface: call this
    // before NextUInt, and do not nest two such walks over one set.
    virtual HRESULT STDMETHODCALLTYPE FirstUInt(const char** name, ULONG* value) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE NextUInt(const char** name, ULONG* value) = 0;   // 6
    virtual HRESULT STDMETHODCALLTYPE SetBufferValue(const char* name,
                                                     IDataBuffer* value) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE GetBufferValue(const char* name,
                                                     IDataBuffer** value) = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE FirstBufferValue(const char** name,
                                                       IDataBuffer** value) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE NextBufferValue(const char** name,
                                                      IDataBuffer** value) = 0;               // 10
    // Takes the same parameter types as SetBufferValue, so the compiler cannot catch a value
    // stored as the wrong kind.
    virtual HRESULT STDMETHODCALLTYPE SetText(const char* name, IDataBuffer* value) = 0;      // 11
    virtual HRESULT STDMETHODCALLTYPE GetText(const char* name, IDataBuffer** value) = 0;     // 12
    virtual HRESULT STDMETHODCALLTYPE FirstText(const char** name, IDataBuffer** value) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE NextText(const char** name, IDataBuffer** value) = 0;   // 14
};
