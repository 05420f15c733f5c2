#include "PluginHost.h"

#include <dlfcn.h>

#include <cstdio>

#include "mjplatform/windows.h"

namespace {

template <typename Function>
Function As(FARPROC symbol) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(symbol));
}

}  // namespace

std::string BinPath(const char* name) {
    return std::string(MJ_TEST_BIN_DIR) + "/" + name;
}

bool IsLibraryLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

std::string ResourceManagerLog() {
    void* handle = dlopen(BinPath("mjrs3260.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return "";
    }
    std::string log;
    if (auto query =
            reinterpret_cast<const char* (*)()>(dlsym(handle, "MJResourceManagerCallLog"))) {
        log = query();
    }
    dlclose(handle);
    return log;
}

std::string HandleText(HMODULE module) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(module));
    return text;
}

LoadedPlugin::LoadedPlugin(const std::string& path) : module_(LoadLibraryA(path.c_str())) {
    if (module_ != nullptr) {
        createClass = As<GWCreateClassFn>(GetProcAddress(module_, "GWCreateClass"));
        setAccessPath = As<SetDLLAccessPathFn>(GetProcAddress(module_, "SetDLLAccessPath"));
        importUpdateFile = As<ImportUpdateFileFn>(GetProcAddress(module_, "ImportUpdateFile"));
    }
}

LoadedPlugin::~LoadedPlugin() {
    Unload();
}

void LoadedPlugin::Unload() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
}

HostLibrary::HostLibrary(const char* fileName) : module_(LoadLibraryA(BinPath(fileName).c_str())) {}

HostLibrary::~HostLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

FARPROC HostLibrary::Symbol(const char* name) const {
    return module_ != nullptr ? GetProcAddress(module_, name) : nullptr;
}
