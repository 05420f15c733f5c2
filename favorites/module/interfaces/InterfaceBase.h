// Shared by every interface header: base types, and the filler for slots that keep the slot
// numbers of an interface but that neither the plug-in nor a host calls.
#pragma once

#include "mjplatform/types.h"

// A slot nobody calls. It exists so that the slots after it keep their numbers.
#define MJ_UNUSED_SLOT(n)                               \
    virtual HRESULT STDMETHODCALLTYPE UnusedSlot##n() { \
        return E_NOTIMPL;                               \
    }

// Types of the plug-in's support library that travel through interfaces by pointer.
class SharedString;
class PtrList;
struct PtrListNode;
typedef PtrListNode* ListPosition;
class Favorite;
class CMJWindow;
