// Small pieces the panel's objects share: asking an object for an interface, and the IUnknown
// slots of an interface that is a part of a larger object.
#pragma once

#include "mjplatform/types.h"

// The interface of iid that object answers, with a reference; null when object is null or does
// not answer.
template <typename Interface>
Interface* QueryAs(IUnknown* object, REFIID iid) {
    void* out = nullptr;
    if (object == nullptr || object->QueryInterface(iid, &out) != S_OK) {
        return nullptr;
    }
    return static_cast<Interface*>(out);
}

// In the class body of an interface implemented by a part of an object: its IUnknown slots are
// the object's, so that every interface shares one identity and one reference count.
#define MJ_PART_IUNKNOWN(object)                                                \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { \
        return (object).QueryInterface(iid, out);                               \
    }                                                                           \
    ULONG STDMETHODCALLTYPE AddRef() override {                                 \
        return (object).AddRef();                                               \
    }                                                                           \
    ULONG STDMETHODCALLTYPE Release() override {                                \
        return (object).Release();                                              \
    }
