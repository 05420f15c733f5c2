// The host side of the end-to-end tests: loads libfavorites.so from <build>/bin as a host does,
// and reaches it only through its exports and interfaces.
#pragma once

#include <string>

#include "FavoritesPlugin.h"

std::string BinPath(const char* name);
// Whether the library at path is loaded in this process (asking does not load it).
bool IsLibraryLoaded(const std::string& path);
// The call log of the host's resource manager; "" while its library is not loaded.
std::string ResourceManagerLog();
// "%p" of a module handle, as the resource manager's log writes it.
std::string HandleText(HMODULE module);

// The plug-in, loaded for the life of the object.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& path = BinPath("libfavorites.so"));
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    HMODULE Module() const { return module_; }
    void Unload();

    GWCreateClassFn createClass = nullptr;
    SetDLLAccessPathFn setAccessPath = nullptr;
    ImportUpdateFileFn importUpdateFile = nullptr;

private:
    HMODULE module_ = nullptr;
};

// A host library kept loaded for the life of the object.
class HostLibrary {
public:
    explicit HostLibrary(const char* fileName);
    ~HostLibrary();
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;
    FARPROC Symbol(const char* name) const;

private:
    HMODULE module_;
};
