// Module-level state that lives as long as the loaded library.
#pragma once

#include "mjplatform/types.h"

class DLLAccess;

// The library's own module handle, stored at attach; null before.
HMODULE ModuleHandle();

// The loader of the singleton-manager library. Created empty by the library's static
// initialisation (or on first use where there is none, as in a test program) and destroyed at
// static teardown, which unloads the library if it was loaded.
DLLAccess* SingletonLoader();
void DestroySingletonLoader();

// What the loader's entry point does (reason 1 process attach, 0 process detach; thread attach
// and detach do nothing). reserved is not null for a detach that is part of the process ending:
// the host's libraries are finalised by then, so that detach calls none of them and only lets go.
// Always returns TRUE.
BOOL ModuleMain(HMODULE module, DWORD reason, LPVOID reserved = nullptr);

#define MJ_PROCESS_DETACH 0
#define MJ_PROCESS_ATTACH 1
#define MJ_THREAD_ATTACH 2
#define MJ_THREAD_DETACH 3
