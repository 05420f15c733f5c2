// The scan sequencer's interfaces and the sink interface it calls.
#pragma once

#include "favorites/DataInterfaces.h"

inline constexpr GUID IID_IScanSequencer = {
    0xC3DBB461, 0xF0F4, 0x11D2, {0x90, 0x23, 0x00, 0xC0, 0xF0, 0x1F, 0x11, 0x23}};
inline constexpr GUID IID_IScanSequencerAdvise = {
    0x32899361, 0x6196, 0x11D3, {0x8B, 0x81, 0x00, 0x90, 0x27, 0x42, 0xC8, 0xA7}};
inline constexpr GUID IID_IScanSequencerSink = {
    0x70372FD1, 0x6196, 0x11D3, {0x8B, 0x81, 0x00, 0x90, 0x27, 0x42, 0xC8, 0xA7}};

// An item's "DataProvider": which component plays the item's "InternalID".
enum : ULONG { DATA_PROVIDER_FAVORITES = 1 };  // the favorites manager, by record id

class IScanSequencer : public IUnknown {
public:
    virtual ULONG STDMETHODCALLTYPE AddItem(IPropertySet* item) = 0;  // 3: new number of items
    virtual HRESULT STDMETHODCALLTYPE RemoveItem(LONG index) = 0;     // 4
    virtual HRESULT STDMETHODCALLTYPE GoTo(LONG index) = 0;           // 5
    virtual HRESULT STDMETHODCALLTYPE Next() = 0;                     // 6
    virtual HRESULT STDMETHODCALLTYPE Previous() = 0;                 // 7
    virtual HRESULT STDMETHODCALLTYPE GetItem(LONG index, IPropertySet** item) = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE AddSink(IUnknown* object) = 0;                 // 9
    virtual HRESULT STDMETHODCALLTYPE RemoveSink(IUnknown* object) = 0;              // 10
    virtual HRESULT STDMETHODCALLTYPE Start(DWORD playAll) = 0;                      // 11
    virtual HRESULT STDMETHODCALLTYPE Stop(DWORD keepPlaying) = 0;                   // 12
    virtual HRESULT STDMETHODCALLTYPE SetContext(IUnknown* hostContext) = 0;         // 13
    virtual HRESULT STDMETHODCALLTYPE ReleaseContext() = 0;                          // 14
    virtual int STDMETHODCALLTYPE IsScanning() = 0;                                  // 15
};

class IScanSequencerAdvise : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE AddSink(IUnknown* object) = 0;     // 3
    virtual HRESULT STDMETHODCALLTYPE RemoveSink(IUnknown* object) = 0;  // 4
};

class IScanSequencerSink : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE OnItemAdded(IPropertySet* item) = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE OnItemStarted(IPropertySet* item) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE OnStopped(DWORD keepPlaying) = 0;       // 5
};
