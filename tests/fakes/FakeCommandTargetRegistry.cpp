#include "fakes/FakeCommandTargetRegistry.h"

#include <algorithm>

#include "FavoritesInterfaces.h"

HRESULT FakeCommandTargetRegistry::RegisterCommandTarget(ICommandTarget* target) {
    Record("RegisterCommandTarget", {PtrArg(target)});
    if (!target)
        return E_POINTER;
    target->AddRef();
    targets_.push_back(target);
    return S_OK;
}

HRESULT FakeCommandTargetRegistry::UnregisterCommandTarget(ICommandTarget* target) {
    Record("UnregisterCommandTarget", {PtrArg(target)});
    auto found = std::find(targets_.begin(), targets_.end(), target);
    if (found == targets_.end())
        return E_FAIL;
    targets_.erase(found);
    target->Release();
    return S_OK;
}

HRESULT FakeCommandTargetRegistry::SendCommand(DWORD commandId) {
    HRESULT result = S_OK;
    std::vector<ICommandTarget*> targets = targets_;
    for (ICommandTarget* target : targets) {
        target->AddRef();
        result = target->DoCommand(commandId);
        target->Release();
    }
    return result;
}
