// Class IDs answered by the plug-in's class factory, singleton keys of the host's singleton
// manager, and the object framework interface both components carry.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID CLSID_FavoritesManager = {
    0xA4420041, 0x3028, 0x11D3, {0x90, 0x2A, 0x00, 0xC0, 0xF0, 0x1F, 0x11, 0x23}};
inline constexpr GUID CLSID_ScanSequencer = {
    0x98A3FE12, 0x72A1, 0x11D2, {0x86, 0xAC, 0x00, 0xC0, 0xF0, 0x32, 0x00, 0x6C}};
inline constexpr GUID SID_FavoritesManager = {
    0x5DD85E62, 0x3356, 0x11D3, {0x90, 0x2A, 0x00, 0xC0, 0xF0, 0x1F, 0x11, 0x23}};
inline constexpr GUID SID_ScanSequencer = {
    0xF0362020, 0x452C, 0x11D3, {0x90, 0x2B, 0x00, 0xC0, 0xF0, 0x1F, 0x11, 0x23}};
inline constexpr GUID IID_IAggregatable = {
    0x10BF5401, 0x2DA9, 0x11D3, {0x8B, 0x70, 0x00, 0x90, 0x27, 0x42, 0xC8, 0xA7}};

// The framework part of every component object.
class IAggregatable : public IUnknown {
public:
    // 3: outer null restores the object's own inner unknown; inner receives the inner unknown.
    virtual HRESULT STDMETHODCALLTYPE SetControllingUnknown(IUnknown* outer, IUnknown** inner) = 0;
    // 4: not a COM method: runs the destructor and frees the object.
    virtual void STDMETHODCALLTYPE DestroyObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) = 0;  // 5
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;                                  // 6
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;                                 // 7
};
