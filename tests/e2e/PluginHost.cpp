#include "PluginHost.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

template <typename Function>
Function As(void* symbol) {
    return reinterpret_cast<Function>(symbol);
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

std::string ResourceManagerLog(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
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

LoadedPlugin::LoadedPlugin(const std::string& path)
    : module_(static_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) {
    if (module_ != nullptr) {
        createClass = As<GWCreateClassFn>(Symbol("GWCreateClass"));
        setAccessPath = As<SetDLLAccessPathFn>(Symbol("SetDLLAccessPath"));
        importUpdateFile = As<ImportUpdateFileFn>(Symbol("ImportUpdateFile"));
    } else if (const char* message = dlerror()) {
        error = message;
    }
}

void* LoadedPlugin::Symbol(const char* name) const {
    return module_ != nullptr ? dlsym(module_, name) : nullptr;
}

LoadedPlugin::~LoadedPlugin() {
    Unload();
}

void LoadedPlugin::Unload() {
    if (module_ != nullptr) {
        dlclose(module_);
        module_ = nullptr;
    }
}

HostLibrary::HostLibrary(const std::string& path) : module_(dlopen(path.c_str(), RTLD_NOW)) {}

HostLibrary::~HostLibrary() {
    if (module_ != nullptr) {
        dlclose(module_);
    }
}

void* HostLibrary::Symbol(const char* name) const {
    return module_ != nullptr ? dlsym(module_, name) : nullptr;
}
