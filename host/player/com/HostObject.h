// The reference counting every host object of the player shares: a count that starts at 0 (the
// creator takes the first reference), deletion when the last reference goes, and a process-wide
// tally of live objects so that tests can check that a player that quit left none behind.
#pragma once

#include "favorites/InterfaceBase.h"

class HostObject {
public:
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    // Host objects alive in this process.
    static int AliveCount();

protected:
    HostObject();
    virtual ~HostObject();

    ULONG AddReference();
    // Deletes the object when the count reaches 0; returns the new count.
    ULONG ReleaseReference();

    // Stores pointer in *out with a reference and returns S_OK.
    template <typename Interface>
    static HRESULT Answer(Interface* pointer, void** out) {
        pointer->AddRef();
        *out = pointer;
        return S_OK;
    }
    static HRESULT NoInterface(void** out) {
        *out = nullptr;
        return E_NOINTERFACE;
    }

private:
    LONG count_ = 0;
};

// AddRef and Release of a host object, for the class body of each implementation.
#define FAVPLAYER_HOST_REFCOUNT                  \
    ULONG STDMETHODCALLTYPE AddRef() override {  \
        return AddReference();                   \
    }                                            \
    ULONG STDMETHODCALLTYPE Release() override { \
        return ReleaseReference();               \
    }
