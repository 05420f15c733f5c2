// Shared by every interface header: base types, and the filler for slots that keep the slot
// numbers of an interface but that neither the plug-in nor a host calls.
#pragma once

#include "mjplatform/types.h"

// The library's own result codes for files; a slot that could not save a change returns
// MJ_E_FILE_IO.
#define MJ_E_FILE_OPEN MJ_HRESULT(0x80040008)  // cannot create, open or delete
#define MJ_E_FILE_IO MJ_HRESULT(0x80040081)  // close, seek, tell, read or write failed, or no file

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
