// The accessor through which the host's resource manager reads a module's embedded resources.
// A module exports MJGetModuleResources; the resource manager finds it with GetProcAddress on the
// module handle registered under a container number. Resource numbers are the low 16 bits of a
// resource ID; the container number only selects the registration.
#pragma once

#include "mjgui/ResourceProvider.h"
#include "mjplatform/types.h"

struct MJStringResource {
    WORD number;
    const char* text;  // ANSI code page, NUL-terminated
};

struct MJBitmapResource {
    WORD number;
    const BYTE* png;  // the image file's bytes
    size_t size;
};

struct MJDialogResource {
    WORD number;
    const MJDialogTemplate* dialog;
};

struct MJModuleResources {
    const MJStringResource* strings;
    size_t stringCount;
    const MJBitmapResource* bitmaps;
    size_t bitmapCount;
    const MJDialogResource* dialogs;
    size_t dialogCount;
};

#define MJ_MODULE_RESOURCES_EXPORT "MJGetModuleResources"
typedef const MJModuleResources* (*MJGetModuleResourcesFn)();
