// The host's resource manager and singleton manager, each created by a library of the host that
// the plug-in loads at run time (mjrs3260.dll and gwap3260.dll).
#pragma once

#include "favorites/InterfaceBase.h"

// Entry points of the two host libraries.
#define MJ_RESOURCE_MANAGER_ENTRY "MJCreateInstance"
#define MJ_SINGLETON_MANAGER_ENTRY "_GWGetSingletonManager"

class IResourceManager;
class ISingletonManager;

// mjrs3260.dll: creates the resource manager, stores it in *out with one reference, returns 0.
typedef HRESULT (*MJCreateInstanceFn)(void** out);
// gwap3260.dll: the process's singleton manager, without an added reference; null on failure.
typedef ISingletonManager* (*GWGetSingletonManagerFn)();

// Strings, bitmaps and dialog templates of registered modules, found by resource ID. The high 16
// bits of an ID name the container a module was registered under, the low 16 bits the resource.
class IResourceManager : public IUnknown {
public:
    // 3: makes module's resources answer for IDs of container.
    virtual HRESULT STDMETHODCALLTYPE RegisterModule(HMODULE module, DWORD container) = 0;
    MJ_UNUSED_SLOT(4)
    // 5: drops every registration of module.
    virtual HRESULT STDMETHODCALLTYPE UnregisterModule(HMODULE module) = 0;
    MJ_UNUSED_SLOT(6)
    // 7: a new bitmap of that resource, owned by the caller; null when there is none.
    virtual HBITMAP STDMETHODCALLTYPE LoadBitmap(DWORD resourceId) = 0;
    MJ_UNUSED_SLOT(8)
    MJ_UNUSED_SLOT(9)
    MJ_UNUSED_SLOT(10)
    MJ_UNUSED_SLOT(11)
    MJ_UNUSED_SLOT(12)
    // 13: copies the string into buffer, NUL-terminated and cut to fit bufferSize. Returns the
    // number of bytes copied without the NUL; 0 when there is no such string (the buffer then
    // holds an empty text when bufferSize > 0).
    virtual int STDMETHODCALLTYPE LoadString(DWORD resourceId, char* buffer, int bufferSize) = 0;
};

// A registry of host components by key GUID.
class ISingletonManager : public IUnknown {
public:
    // 3: for hosts: registers object under key (the manager takes a reference, replacing and
    // releasing an earlier object of that key). A null object removes the key.
    virtual HRESULT STDMETHODCALLTYPE RegisterSingleton(REFGUID key, IUnknown* object) = 0;
    // 4: for hosts: removes and releases the object of key; E_FAIL when none is registered.
    virtual HRESULT STDMETHODCALLTYPE UnregisterSingleton(REFGUID key) = 0;
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    // 7: stores the registered object's interface iid in *out with a reference and returns 0;
    // stores null and returns E_FAIL when no object has key, E_NOINTERFACE when it lacks iid.
    virtual HRESULT STDMETHODCALLTYPE GetSingleton(REFGUID key, REFIID iid, void** out) = 0;
};
