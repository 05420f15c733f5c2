#include "entry/ModuleExports.h"

#include "binding/AccessPathTable.h"
#include "binding/SingletonBinding.h"
#include "entry/ComponentFactory.h"
#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"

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
    *out = object;
    object->AddRef();
    return S_OK;
}

HRESULT SetDLLAccessPath(const char* block) {
    return ApplyAccessPathBlock(TheAccessPathTable(), block);
}

int ImportUpdateFile(DWORD /*unused*/) {
    auto* manager =
        static_cast<IFavoritesManager*>(GetSingleton(SID_FavoritesManager, IID_IFavoritesManager));
    if (manager != nullptr) {
        manager->ImportUpdate();
        manager->Release();
    }
    return 0;
}
