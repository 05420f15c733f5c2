// A library the player loads at run time through the platform's library loading, as the
// original host did: the Favorites plug-in and the host's singleton manager, both of which sit
// in the player's own directory.
#pragma once

#include <string>

#include "mjplatform/types.h"

// The directory of the running executable, with its trailing separator.
std::string ExecutableDirectory();

class HostLibrary {
public:
    HostLibrary() = default;
    ~HostLibrary() { Unload(); }
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;

    // False (and the library stays unloaded) when path cannot be loaded.
    bool Load(const std::string& path);
    // The address of an export, null when the library has none or is not loaded.
    void* Symbol(const char* name) const;
    template <typename Function>
    Function Entry(const char* name) const {
        return reinterpret_cast<Function>(Symbol(name));
    }
    void Unload();
    bool IsLoaded() const { return module_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    HMODULE module_ = nullptr;
    std::string path_;
};
