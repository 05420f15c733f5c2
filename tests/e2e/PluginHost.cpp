/*
 * Wraps dlopen, dlsym and dlclose in two owning objects, so that a library stays loaded exactly as
 * long as its wrapper holds the handle, and a failed load leaves a null handle on which every
 * lookup gives null.
 */
#include "PluginHost.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

template <typename Function>
Function As(void* symbol) {
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

std::string HandleText(HMODULE module) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(module));
    return text;
}

LoadedPlugin::LoadedPlugin(const std::string& path)
    : module_(static_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) {
    // A missing export leaves its pointer null with error still empty, so callers check the
    // pointer they need.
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

// Clearing the handle lets the destructor run after an explicit call without closing twice. The
// entry-point members keep their old values and must not be called afterwards.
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
