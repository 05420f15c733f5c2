// The library's exported functions, the only symbols a host sees besides the resource accessor.
#pragma once

#include "mjplatform/types.h"

#define MJ_EXPORT extern "C" __attribute__((visibility("default")))

// Creates the component of classId and stores its primary interface, with one reference, in
// *out. E_NOTIMPL for any other class ID and E_OUTOFMEMORY when the object cannot be allocated;
// *out is then null.
MJ_EXPORT HRESULT GWCreateClass(const CLSID* classId, void** out);
// Stores the directories of an access-path block (name=directory texts ending with an empty
// text) for the libraries the plug-in loads. Returns 0.
MJ_EXPORT HRESULT SetDLLAccessPath(const char* block);
// Asks the favorites manager registered with the host's singleton manager to merge the update
// file. The argument is not read; returns 0.
MJ_EXPORT int ImportUpdateFile(DWORD unused);
