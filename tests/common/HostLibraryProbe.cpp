/*
 * Asks about shared libraries with RTLD_NOLOAD, which gives a handle only for a library already
 * loaded; that handle still adds a reference, so both queries close it again.
 */
#include "HostLibraryProbe.h"

#include <dlfcn.h>

std::string BinDirectory() {
    return MJ_TEST_BIN_DIR;
}

std::string BinPath(const char* name) {
    return BinDirectory() + "/" + name;
}

bool IsLibraryLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

std::string ResourceManagerLog(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return "";
    }
    std::string log;
    if (auto query =
            reinterpret_cast<const char* (*)()>(dlsym(handle, "MJResourceManagerCallLog"))) {
        // Copied before dlclose(), after which the library could be unloaded and the pointer
        // dangle.
        log = query();
    }
    dlclose(handle);
    return log;
}
