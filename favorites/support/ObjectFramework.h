// The framework part every component object carries: IAggregatable, the reference count, the
// controlling unknown and the inner unknown.
//
// A component derives from its public interfaces and from ObjectFramework, puts
// MJ_DELEGATE_IUNKNOWN in its class body (so QueryInterface, AddRef and Release of every one of
// its interfaces forward to the controlling unknown), and answers FindInterface with the pointer
// of each interface it offers.
#pragma once

#include "favorites/ComponentIds.h"

class ObjectFramework : public IAggregatable {
public:
    ObjectFramework(const ObjectFramework&) = delete;
    ObjectFramework& operator=(const ObjectFramework&) = delete;

    // IUnknown slots of IAggregatable: forwarded to the controlling unknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SetControllingUnknown(IUnknown* outer, IUnknown** inner) override;
    void STDMETHODCALLTYPE DestroyObject() override;
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    IUnknown* ControllingUnknown() const { return controlling_; }
    IUnknown* InnerUnknown() { return &inner_; }
    LONG ReferenceCount() const { return refCount_; }

protected:
    ObjectFramework();
    virtual ~ObjectFramework();

    // The component's interface table: the pointer to hand out for iid, or null when the
    // component does not offer it. No reference is added here.
    virtual void* FindInterface(REFIID iid) = 0;

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ObjectFramework* owner) : owner_(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
            return owner_->NonDelegatingQueryInterface(iid, out);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return owner_->NonDelegatingAddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return owner_->NonDelegatingRelease(); }

    private:
        ObjectFramework* owner_;
    };

    LONG refCount_ = 0;
    IUnknown* controlling_;
    Inner inner_;
};

// In the class body of a component: the IUnknown slots of all its interfaces forward to the
// controlling unknown.
#define MJ_DELEGATE_IUNKNOWN                                                    \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { \
        return ObjectFramework::QueryInterface(iid, out);                       \
    }                                                                           \
    ULONG STDMETHODCALLTYPE AddRef() override {                                 \
        return ObjectFramework::AddRef();                                       \
    }                                                                           \
    ULONG STDMETHODCALLTYPE Release() override {                                \
        return ObjectFramework::Release();                                      \
    }
