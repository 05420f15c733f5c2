// Keeps a component alive while a call runs that may let go of its last reference (ending a
// sequence releases the reference its start took).
#pragma once

#include "mjplatform/types.h"

class SelfReference {
public:
    explicit SelfReference(IUnknown* self) : self_(self) { self_->AddRef(); }
    ~SelfReference() { self_->Release(); }
    SelfReference(const SelfReference&) = delete;
    SelfReference& operator=(const SelfReference&) = delete;

private:
    IUnknown* self_;
};
