#include "binding/HostLibraryPath.h"

#include <cstring>

#include "binding/LibraryFileName.h"
#include "mjplatform/windows.h"

bool HostLibraryFileName(const char* base, char* fileName) {
    int length = kHostPathSize;
    if (LibraryFileName(base, fileName, &length) <= 0 || length == 0) {
        fileName[0] = '\0';
        return false;
    }
    return true;
}

bool PathInExecutableDirectory(const char* fileName, char* fullPath) {
    char executable[kHostPathSize] = {};
    const DWORD length = GetModuleFileNameA(nullptr, executable, sizeof executable);
    if (length == 0 || length >= sizeof executable) {
        return false;
    }
    executable[length] = '\0';
    // The directory ends after the last separator, found character by character so that a
    // trail byte of a double-byte character is never taken for one.
    const char* directoryEnd = executable;
    for (const char* p = executable; *p != '\0'; p = CharNextA(p)) {
        if (*p == '\\' || *p == '/') {
            directoryEnd = p + 1;
        }
    }
    const size_t directoryLength = static_cast<size_t>(directoryEnd - executable);
    const size_t nameLength = std::strlen(fileName);
    if (directoryLength + nameLength + 1 > kHostPathSize) {
        return false;
    }
    std::memcpy(fullPath, executable, directoryLength);
    std::memcpy(fullPath + directoryLength, fileName, nameLength + 1);
    return true;
}
