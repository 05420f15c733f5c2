/*
 * Logs each registration and removal before the target list handles it, so the attempt is recorded
 * whatever the list answers; SendCommand itself leaves no entry.
 */
#include "fakes/FakeCommandTargetRegistry.h"

#include "favorites/FavoritesInterfaces.h"

HRESULT FakeCommandTargetRegistry::RegisterCommandTarget(ICommandTarget* target) {
    Record("RegisterCommandTarget", {PtrArg(target)});
    return targets_.Add(target);
}

HRESULT FakeCommandTargetRegistry::UnregisterCommandTarget(ICommandTarget* target) {
    Record("UnregisterCommandTarget", {PtrArg(target)});
    return targets_.Remove(target);
}

HRESULT FakeCommandTargetRegistry::SendCommand(DWORD commandId) {
    HRESULT result = S_OK;
    // Each answer overwrites the one before, including a failure.
    targets_.TellEach([&](ICommandTarget* target) { result = target->DoCommand(commandId); });
    return result;
}
