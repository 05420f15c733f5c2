// Constructors of the two components the class factory hands out. Each returns a new object
// with reference count 0 through its primary interface (the caller takes the first reference),
// or null when it cannot be allocated.
#pragma once

#include "mjplatform/types.h"

IUnknown* NewFavoritesManager();  // defined in favorites/manager
IUnknown* NewScanSequencer();     // defined in favorites/sequencer
