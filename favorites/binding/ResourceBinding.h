// The binding to the host's resource manager: strings and bitmaps of the plug-in by resource ID.
// Resource IDs carry the container number in the high 16 bits; an ID whose high half is 0xFFFF
// is passed on with the high half 0.
#pragma once

#include "mjplatform/types.h"

class IResourceManager;

// Loads mjrs3260.dll (from the "DT_Common" access path, else from the executable's directory)
// and creates the resource manager, unless one is bound. A failure leaves it unbound; every
// later request tries again.
void BindResourceManager();
// Registers module's resources under container; the first module registered is the one whose
// registrations ReleaseResourceManager drops. Nothing happens without a resource manager.
void RegisterContainer(HMODULE module, DWORD container);
// Drops the recorded module's registrations, releases the resource manager and unloads its
// library when that was the last reference.
void ReleaseResourceManager();
// Copies string resourceId into buffer. Returns the resource manager's result, or 0 without a
// resource manager (the buffer is then untouched).
int LoadResourceString(DWORD resourceId, char* buffer, int bufferSize);
// A new bitmap of resourceId, or null.
HBITMAP LoadResourceBitmap(DWORD resourceId);

// The bound resource manager, or null; no reference is added.
IResourceManager* BoundResourceManager();
