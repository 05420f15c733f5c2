/*
 * Keeps one reference-counted manager for the process, with a list of modules registered under
 * container numbers. Lookups split a resource ID into container and number, walk that list through
 * Lookup() and return the first match. The constructor makes the object the toolkit's resource
 * provider and the destructor withdraws it. Calls on the module-facing side are written to a log
 * that is independent of the manager, so it also records the manager's creation and end.
 */
#include "ResourceManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "favorites/FavoritesResources.h"
#include "mjgui/Bitmap.h"
#include "mjplatform/windows.h"

// Names this build of the library in its call log, so that a test can tell two builds apart.
#ifndef MJ_RESOURCE_MANAGER_TAG
#define MJ_RESOURCE_MANAGER_TAG "host"
#endif

namespace {

// This pointer holds no reference of its own. The destructor clears it, so the next Acquire()
// builds a new manager.
ResourceManager* theManager = nullptr;

// The log lives as long as the library. A module may still call in while the library is being
// finalised at process exit (its detach runs from its own unload hook, in no fixed order with
// ours), so the log is a pointer that is simply gone by then rather than a destroyed object.
std::string* callLog = nullptr;

// Runs when the library is loaded, and its counterpart below when it is unloaded or the process
// exits.
__attribute__((constructor)) void CreateCallLog() {
    callLog = new std::string();
}

__attribute__((destructor)) void FreeCallLog() {
    delete callLog;
    callLog = nullptr;
}

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
void LogCall(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogCall(const char* format, ...) {
    // vsnprintf cuts a longer line to 159 characters and its ending zero.
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (callLog != nullptr) {
        *callLog += line;
        *callLog += '\n';
    }
}

// The upper half of an ID is the container and the lower half the number: 0x00030065 is number 101
// in container 3.
WORD ContainerOf(DWORD resourceId) {
    return static_cast<WORD>(resourceId >> 16);
}
WORD NumberOf(DWORD resourceId) {
    return static_cast<WORD>(resourceId & 0xFFFF);
}

}  // namespace

ResourceManager* ResourceManager::Acquire() {
    if (theManager == nullptr) {
        theManager = new ResourceManager();
    }
    // A new manager starts at a count of 0, so this makes it 1. Each Acquire() needs its own
    // Release().
    theManager->AddRef();
    return theManager;
}

const char* ResourceManager::CallLog() {
    // The text belongs to the log, and the next logged call may move it, so the pointer should not
    // be kept.
    return callLog != nullptr ? callLog->c_str() : "";
}

ResourceManager::ResourceManager() {
    LogCall("Create %s", MJ_RESOURCE_MANAGER_TAG);
    MJSetResourceProvider(this);
}

ResourceManager::~ResourceManager() {
    // A provider set by someone else in the meantime is left in place.
    if (MJGetResourceProvider() == this) {
        MJSetResourceProvider(nullptr);
    }
    theManager = nullptr;
    LogCall("Destroy");
}

HRESULT ResourceManager::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    // IUnknown is the only interface answered. Others get E_NOINTERFACE and a null pointer.
    if (IsEqualGUID(iid, IID_IUnknown)) {
        *out = static_cast<IResourceManager*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ResourceManager::AddRef() {
    return ++refCount_;
}

ULONG ResourceManager::Release() {
    // The new count is kept in a local because the member is gone after the delete.
    const ULONG remaining = --refCount_;
    LogCall("Release %u", remaining);
    if (remaining == 0) {
        delete this;
    }
    return remaining;
}

HRESULT ResourceManager::RegisterModule(HMODULE module, DWORD container) {
    LogCall("RegisterModule %p %u", static_cast<void*>(module), container);
    // The container has to fit the 16 bits it has in an ID; 0x10000 would otherwise be cut to 0.
    if (module == nullptr || container > 0xFFFF) {
        return E_INVALIDARG;
    }
    auto accessor = reinterpret_cast<MJGetModuleResourcesFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, MJ_MODULE_RESOURCES_EXPORT)));
    // This comes before the list is changed, so a module without the export leaves an earlier
    // registration as it was.
    if (accessor == nullptr) {
        return E_FAIL;
    }
    const WORD number = static_cast<WORD>(container);
    // A later registration of a container replaces the earlier one.
    std::erase_if(registrations_,
                  [number](const Registration& r) { return r.container == number; });
    // The pointer the module returns is kept, not its contents, so it must stay valid until the
    // module is unregistered. A container registered again moves to the end of the order, which
    // matters for lookups in container 0.
    registrations_.push_back({module, number, accessor()});
    return S_OK;
}

HRESULT ResourceManager::UnregisterModule(HMODULE module) {
    LogCall("UnregisterModule %p", static_cast<void*>(module));
    // One module may be registered under several containers, and all of them go. S_FALSE says
    // there were none, and still counts as success.
    const size_t removed = std::erase_if(
        registrations_, [module](const Registration& r) { return r.module == module; });
    return removed != 0 ? S_OK : S_FALSE;
}

// The return type is whatever pointer find gives; the call inside decltype is never run.
template <typename Find>
auto ResourceManager::Lookup(DWORD resourceId, Find find) const -> decltype(find(nullptr, WORD{})) {
    const WORD container = ContainerOf(resourceId);
    const WORD number = NumberOf(resourceId);
    for (const Registration& registration : registrations_) {
        // A module that lacks the number does not end the search, so for container 0 the next one
        // is asked.
        if (container == 0 || registration.container == container) {
            if (auto found = find(registration.resources, number)) {
                return found;
            }
        }
    }
    return nullptr;
}

int ResourceManager::LoadString(DWORD resourceId, char* buffer, int bufferSize) {
    LogCall("LoadString 0x%08X %d", resourceId, bufferSize);
    // Without room for even the ending zero, the buffer is left untouched.
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const MJStringResource* string =
        Lookup(resourceId, [](const MJModuleResources* resources, WORD number) {
            return FindStringResource(resources, number);
        });
    if (string == nullptr || string->text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // Cut to fit, never inside a double-byte character.
    const char* text = string->text;
    const char* end = text;
    while (*end != '\0') {
        const char* next = CharNextA(end);
        // One byte is kept for the ending zero. For a one-byte character followed by a two-byte
        // one, a buffer of 4 takes both, 3 bytes in all. A buffer of 3 takes only the first, since
        // 3 is more than the 2 bytes available.
        if (next - text > bufferSize - 1) {
            break;
        }
        end = next;
    }
    const int length = static_cast<int>(end - text);
    std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

HBITMAP ResourceManager::LoadBitmap(DWORD resourceId) {
    LogCall("LoadBitmap 0x%08X", resourceId);
    const BYTE* data = nullptr;
    size_t size = 0;
    // The search itself is not logged, so FindBitmapData() called directly leaves no line.
    if (!FindBitmapData(resourceId, &data, &size)) {
        return nullptr;
    }
    return MJCreateBitmapFromImageData(data, size);
}

const MJDialogTemplate* ResourceManager::FindDialogTemplate(DWORD resourceId) {
    const MJDialogResource* dialog =
        Lookup(resourceId, [](const MJModuleResources* resources, WORD number) {
            return FindDialogResource(resources, number);
        });
    // Null when no registered module has the dialog.
    return dialog != nullptr ? dialog->dialog : nullptr;
}

bool ResourceManager::FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) {
    const MJBitmapResource* bitmap =
        Lookup(resourceId, [](const MJModuleResources* resources, WORD number) {
            return FindBitmapResource(resources, number);
        });
    // On failure data and size are not written. On success they refer to the module's own bytes,
    // which the caller must not free.
    if (bitmap == nullptr || bitmap->png == nullptr) {
        return false;
    }
    *data = bitmap->png;
    *size = bitmap->size;
    return true;
}
