/*
 * Logs each host call, then hands out the player objects the test has set or passes sinks on to
 * the SinkList that SendSiteChange later walks.
 */
#include "fakes/FakePlayerSite.h"

#include "favorites/FavoritesInterfaces.h"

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
    // A null sink skips the preset failure and gets E_POINTER from the list instead; a sink
    // refused here is not kept.
    if (sink && addSinkResult != S_OK)
        return addSinkResult;
    return sinks_.Add(sink);
}

HRESULT FakePlayerSite::RemoveSink(IPlayerSiteSink* sink) {
    Record("RemoveSink", {PtrArg(sink)});
    return sinks_.Remove(sink);
}

void FakePlayerSite::SendSiteChange(DWORD flag) {
    sinks_.TellEach([&](IPlayerSiteSink* sink) { sink->OnPlayerSiteChange(this, flag); });
}
