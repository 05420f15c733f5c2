#include "support/ObjectFramework.h"

#include "mjplatform/windows.h"

ObjectFramework::ObjectFramework() : controlling_(&inner_), inner_(this) {}

ObjectFramework::~ObjectFramework() = default;

HRESULT ObjectFramework::QueryInterface(REFIID iid, void** out) {
    return controlling_->QueryInterface(iid, out);
}

ULONG ObjectFramework::AddRef() {
    return controlling_->AddRef();
}

ULONG ObjectFramework::Release() {
    return controlling_->Release();
}

HRESULT ObjectFramework::SetControllingUnknown(IUnknown* outer, IUnknown** inner) {
    controlling_ = outer ? outer : &inner_;
    if (inner) {
        *inner = &inner_;
    }
    return S_OK;
}

void ObjectFramework::DestroyObject() {
    delete this;
}

HRESULT ObjectFramework::NonDelegatingQueryInterface(REFIID iid, void** out) {
    void* found = FindInterface(iid);
    if (!found) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    controlling_->AddRef();
    *out = found;
    return S_OK;
}

ULONG ObjectFramework::NonDelegatingAddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG ObjectFramework::NonDelegatingRelease() {
    LONG count = InterlockedDecrement(&refCount_);
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}
