// Constructors of the two components the class factory hands out. Each returns a new object
// with reference count 0 through its primary interface (the caller takes the first reference),
// or null when it cannot be allocated. Each component declares its own.
#pragma once

#include "manager/FavoritesManager.h"  // NewFavoritesManager
#include "sequencer/ScanSequencer.h"   // NewScanSequencer
