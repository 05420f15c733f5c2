// The host side of the end-to-end tests: loads libfavorites.so from <build>/bin as a host does,
// and reaches it only through its exports and interfaces.
#pragma once

#include <string>

#include "HostLibraryProbe.h"
#include "favorites/FavoritesPlugin.h"

// "%p" of a module handle, as the resource manager's log writes it.
std::string HandleText(HMODULE module);

// The plug-in, loaded with dlopen for the life of the object. Its handle is the one the plug-in
// gets for itself at attach.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& path = BinPath("libfavorites.so"));
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    HMODULE Module() const { return module_; }
    void* Symbol(const char* name) const;
    void Unload();

    GWCreateClassFn createClass = nullptr;
    SetDLLAccessPathFn setAccessPath = nullptr;
    ImportUpdateFileFn importUpdateFile = nullptr;
    std::string error;  // why the plug-in did not load

private:
    HMODULE module_ = nullptr;
};

// A host library kept loaded for the life of the object.
class HostLibrary {
public:
    explicit HostLibrary(const std::string& path);
    ~HostLibrary();
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;
    void* Symbol(const char* name) const;

private:
    void* module_;
};
