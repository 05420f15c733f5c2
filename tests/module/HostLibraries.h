// Paths of the host's libraries built for the tests, and their test-only queries.
#pragma once

#include <string>

#include "mjplatform/types.h"

// <build>/bin: where the host's libraries and the test resources module are built.
std::string BinDirectory();
// <build>/bin/<name>.
std::string BinPath(const char* name);

// Whether the library at path is loaded in this process (it is not loaded by asking).
bool IsLibraryLoaded(const std::string& path);

// The call log of the resource manager library at path, "" when that library is not loaded.
// Reading it does not keep the library loaded.
std::string ResourceManagerLog(const std::string& path);

// A module with the plug-in's resources and their accessor, as the resource manager reads them.
// Loaded on first use and kept loaded.
HMODULE TestResourcesModule();
