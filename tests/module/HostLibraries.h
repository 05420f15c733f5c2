// The module holding the plug-in's resources for the binding tests.
#pragma once

#include <string>

#include "HostLibraryProbe.h"
#include "mjplatform/types.h"

// A module with the plug-in's resources and their accessor, as the resource manager reads them.
// Loaded on first use and kept loaded.
HMODULE TestResourcesModule();
