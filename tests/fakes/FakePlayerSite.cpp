#include "fakes/FakePlayerSite.h"

#include <algorithm>

#include "FavoritesInterfaces.h"

IUnknown* FakePlayerSite::GetPlayer() {
    Record("GetPlayer");
    if (player)
        player->AddRef();
    return player;
}

IUnknown* FakePlayerSite::GetSequencedPlayer() {
    Record("GetSequencedPlayer");
    if (sequencedPlayer)
        sequencedPlayer->AddRef();
    return sequencedPlayer;
}

HRESULT FakePlayerSite::AddSink(IPlayerSiteSink* sink) {
    Record("AddSink", {PtrArg(sink)});
    if (!sink)
        return E_POINTER;
    if (addSinkResult != S_OK)
        return addSinkResult;
    sink->AddRef();
    sinks_.push_back(sink);
    return S_OK;
}

HRESULT FakePlayerSite::RemoveSink(IPlayerSiteSink* sink) {
    Record("RemoveSink", {PtrArg(sink)});
    auto found = std::find(sinks_.begin(), sinks_.end(), sink);
    if (found == sinks_.end())
        return E_FAIL;
    sinks_.erase(found);
    sink->Release();
    return S_OK;
}

void FakePlayerSite::SendSiteChange(DWORD flag) {
    std::vector<IPlayerSiteSink*> sinks = sinks_;
    for (IPlayerSiteSink* sink : sinks) {
        sink->AddRef();
        sink->OnPlayerSiteChange(this, flag);
        sink->Release();
    }
}
