// Dynamic libraries on the system loader, and module paths.
//
// A module handle is the loader's handle. Every handle given out is kept in a table with the
// module's file name until the module is unloaded, so that a handle that was never given out, or
// whose module is gone, is refused instead of reaching the loader.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "internal.h"
#include "mjplatform/windows.h"

namespace {

std::mutex gModulesMutex;
// Loaded modules handed out, with their file names ("" for the main program). Never destroyed:
// unload hooks that run at process exit, after the static destructors, still free libraries.
std::map<void*, std::string>& gModules = *new std::map<void*, std::string>;

std::string LinkMapName(void* handle) {
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
        return std::string();
    }
    return map->l_name;
}

// `handle` was just returned by the loader, so it is valid.
HMODULE Remember(void* handle) {
    std::lock_guard lock(gModulesMutex);
    if (gModules.count(handle) == 0) {
        gModules.emplace(handle, LinkMapName(handle));
    }
    return static_cast<HMODULE>(handle);
}

bool IsKnown(HMODULE module) {
    std::lock_guard lock(gModulesMutex);
    return gModules.count(module) != 0;
}

// A name with a directory part is a path; a relative one is made absolute so that the loader
// takes it as a path and the module's file name stays right after the working directory changes.
// Both '\' and '/' separate directories.
std::string LoaderName(const char* fileName) {
    std::string name = mjplatform::WithForwardSlashes(fileName);
    if (name.find('/') == std::string::npos) {
        return name;
    }
    if (name[0] != '/') {
        char directory[PATH_MAX];
        if (::getcwd(directory, sizeof directory) != nullptr) {
            name = std::string(directory) + "/" + name;
        }
    }
    // Without "." and ".." steps, as Windows reports module paths.
    return std::filesystem::path(name).lexically_normal().string();
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// With its trailing '/'.
std::string ExecutableDirectory() {
    const std::string path = ExecutablePath();
    return path.substr(0, path.find_last_of('/') + 1);
}

// Copies with the Windows rule: a text that does not fit is cut to size - 1 bytes plus a NUL,
// and the result is then size with ERROR_INSUFFICIENT_BUFFER.
DWORD CopyPath(const std::string& path, LPSTR buffer, DWORD size) {
    if (size == 0 || buffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() + 1 > size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

}  // namespace

extern "C" {

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (fileName == nullptr || *fileName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string name = LoaderName(fileName);
    void* handle = nullptr;
    if (name.find('/') == std::string::npos) {
        // A bare name: a module of that name already loaded, then the executable's directory
        // (first in the Windows search order), then the system loader's search.
        handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (handle == nullptr) {
            const std::string beside = ExecutableDirectory() + name;
            if (::access(beside.c_str(), F_OK) == 0) {
                handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
            }
        }
    }
    if (handle == nullptr) {
        handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return Remember(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (module == nullptr || procName == nullptr || !IsKnown(module)) {
        SetLastError(module == nullptr || procName == nullptr ? ERROR_INVALID_PARAMETER
                                                              : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(module, procName);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    std::string name;
    {
        std::lock_guard lock(gModulesMutex);
        auto it = gModules.find(module);
        if (it == gModules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        name = it->second;
    }
    // Not under the lock: the module's unload hooks run inside dlclose and may free libraries of
    // their own.
    const int result = ::dlclose(module);
    // Forget the handle once its module is unloaded; the main program never is.
    if (!name.empty()) {
        void* stillLoaded = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (stillLoaded == nullptr) {
            std::lock_guard lock(gModulesMutex);
            gModules.erase(module);
        } else {
            ::dlclose(stillLoaded);
        }
    }
    if (result != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (module == nullptr) {
        return CopyPath(ExecutablePath(), fileName, size);
    }
    std::string name;
    {
        std::lock_guard lock(gModulesMutex);
        auto it = gModules.find(module);
        if (it == gModules.end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        name = it->second;
    }
    return CopyPath(name.empty() ? ExecutablePath() : name, fileName, size);
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module) {
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    void* handle = nullptr;
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0) {
        Dl_info info{};
        link_map* map = nullptr;
        if (::dladdr1(name, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
            map == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        const bool mainProgram = map->l_name == nullptr || map->l_name[0] == '\0';
        handle = ::dlopen(mainProgram ? nullptr : map->l_name, RTLD_LAZY | RTLD_NOLOAD);
    } else if (name == nullptr) {
        handle = ::dlopen(nullptr, RTLD_LAZY);
    } else {
        handle = ::dlopen(LoaderName(name).c_str(), RTLD_LAZY | RTLD_NOLOAD);
    }
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    Remember(handle);
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) != 0) {
        // The module stays loaded by its other references; the handle stays valid with it.
        ::dlclose(handle);
    }
    *module = static_cast<HMODULE>(handle);
    return TRUE;
}

}  // extern "C"
