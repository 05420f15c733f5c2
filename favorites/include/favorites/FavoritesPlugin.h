// Every interface of the Favorites plug-in's binary contract, for hosts. A host compiles against
// this directory and the platform's types.h alone.
#pragma once

#include "favorites/ComponentIds.h"
#include "favorites/DataInterfaces.h"
#include "favorites/FavoritesFileReport.h"
#include "favorites/FavoritesFileSync.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/HostComponents.h"
#include "favorites/PanelInterfaces.h"
#include "favorites/PlayerInterfaces.h"
#include "favorites/SequencerInterfaces.h"
#include "favorites/SinkInterfaces.h"

// The plug-in's exports, as a host looks them up with GetProcAddress.
typedef HRESULT (*GWCreateClassFn)(const CLSID* classId, void** out);
typedef HRESULT (*SetDLLAccessPathFn)(const char* block);
typedef int (*ImportUpdateFileFn)(DWORD unused);
