/*
 * Finds the executable's directory and wraps one loaded library, whose handle and path are set and
 * cleared together.
 */
#include "plugin/HostLibrary.h"

#include "mjplatform/windows.h"

std::string ExecutableDirectory() {
    char path[4096];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer size means the path was cut off, so it gives an empty
    // directory.
    std::string directory(path, length < sizeof path ? length : 0);
    const size_t separator = directory.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : directory.substr(0, separator + 1);
}

bool HostLibrary::Load(const std::string& path) {
    // The earlier library goes even if the new one fails to load.
    Unload();
    module_ = LoadLibraryA(path.c_str());
    path_ = module_ != nullptr ? path : std::string();
    return module_ != nullptr;
}

void* HostLibrary::Symbol(const char* name) const {
    return module_ != nullptr ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
}

void HostLibrary::Unload() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
        path_.clear();
    }
}
