// The tables behind the module's resource accessor, each sorted by resource number. Defined in
// StringTable.cpp, DialogTemplates.cpp and ModuleResources.cpp.
#pragma once

#include <cstddef>

#include "favorites/ModuleResources.h"

extern const MJStringResource kStringResources[];
extern const size_t kStringResourceCount;

extern const MJDialogResource kDialogResources[];
extern const size_t kDialogResourceCount;

extern const MJBitmapResource kBitmapResources[];
extern const size_t kBitmapResourceCount;
