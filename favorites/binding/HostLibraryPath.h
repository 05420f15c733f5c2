// Where the host's own libraries are looked for: by their file name, and in the directory of the
// host's executable.
#pragma once

#include "mjplatform/types.h"

inline constexpr int kHostPathSize = MAX_PATH;

// Writes the library file name of base (base "mjrs" gives "mjrs3260.dll") into fileName, a
// buffer of kHostPathSize bytes. False when it does not fit.
bool HostLibraryFileName(const char* base, char* fileName);
// Writes the host executable's directory (its path cut after the last separator) followed by
// fileName into fullPath, a buffer of kHostPathSize bytes. False when the executable's path is
// unknown or the result does not fit.
bool PathInExecutableDirectory(const char* fileName, char* fullPath);

// An export found by GetProcAddress, as the function type it has.
template <typename Function>
Function ExportAs(FARPROC symbol) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(symbol));
}
