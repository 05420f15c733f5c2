/*
 * Forwards the library's exported calls to the component constructors, the access-path table and
 * the registered favorites manager.
 */
#include "entry/ModuleExports.h"

#include "binding/AccessPathTable.h"
#include "binding/SingletonBinding.h"
#include "entry/ComponentFactory.h"
#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"

HRESULT GWCreateClass(const CLSID* classId, void** out) {
    *out = nullptr;
    IUnknown* object = nullptr;
    if (IsEqualGUID(*classId, CLSID_FavoritesManager)) {
        object = NewFavoritesManager();
    } else if (IsEqualGUID(*classId, CLSID_ScanSequencer)) {
        object = NewScanSequencer();
    } else {
        return E_NOTIMPL;
    }
    if (object == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The caller takes this reference.
    *out = object;
    // New components start with a count of 0, so this makes it 1; without it the caller's Release
    // would not match any reference.
    object->AddRef();
    return S_OK;
}

HRESULT SetDLLAccessPath(const char* block) {
    return ApplyAccessPathBlock(TheAccessPathTable(), block);
}

int ImportUpdateFile(DWORD /*unused*/) {
    // When no manager is registered the pointer is null, nothing is merged and the result is still
    // 0.
    if (const auto manager = InterfacePtr<IFavoritesManager>::Adopt(static_cast<IFavoritesManager*>(
            GetSingleton(SID_FavoritesManager, IID_IFavoritesManager)))) {
        manager->ImportUpdate();
    }
    return 0;
}
