// Every interface of the Favorites plug-in's binary contract, for hosts. A host compiles against
// this directory and the platform's types.h alone.
#pragma once

#include "ComponentIds.h"
#include "DataInterfaces.h"
#include "FavoritesFileReport.h"
#include "FavoritesInterfaces.h"
#include "HostComponents.h"
#include "PanelInterfaces.h"
#include "PlayerInterfaces.h"
#include "SequencerInterfaces.h"
#include "SinkInterfaces.h"

// The plug-in's exports, as a host looks them up with GetProcAddress.
typedef HRESULT (*GWCreateClassFn)(const CLSID* classId, void** out);
typedef HRESULT (*SetDLLAccessPathFn)(const char* block);
typedef int (*ImportUpdateFileFn)(DWORD unused);
