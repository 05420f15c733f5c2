// Where the tests' host libraries are built, and what a test may ask of them without loading them.
#pragma once

#include <string>

// <build>/bin: the host's libraries, the plug-in and the test modules.
std::string BinDirectory();
// <build>/bin/<name>.
std::string BinPath(const char* name);

// Whether the library at path is loaded in this process (asking does not load it).
bool IsLibraryLoaded(const std::string& path);

// The call log of the resource manager library at path; "" while that library is not loaded.
// Reading it does not keep the library loaded.
std::string ResourceManagerLog(const std::string& path = BinPath("mjrs3260.dll"));
