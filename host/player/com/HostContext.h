// The host context the player gives the favorites manager and the sequencer. It is the player
// site itself (IPlayerSite: the player for normal and for sequenced play, and the site sinks)
// and hands out the preferences (IPreferences).
#pragma once

#include "com/HostObject.h"
#include "com/SinkRegistry.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"
#include "favorites/PlayerInterfaces.h"

class HostContext final : public IPlayerSite, public HostObject {
public:
    HostContext(IUnknown* player, IPreferences* preferences);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    FAVPLAYER_HOST_REFCOUNT

    // 4 and 9: the one player of the program, with a reference.
    IUnknown* STDMETHODCALLTYPE GetPlayer() override;
    IUnknown* STDMETHODCALLTYPE GetSequencedPlayer() override;
    // 5: keeps the sink and tells it of the player at once (flag 0: a player is there).
    HRESULT STDMETHODCALLTYPE AddSink(IPlayerSiteSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveSink(IPlayerSiteSink* sink) override;

    // Before the last release at quit: drops the player, the preferences and every sink.
    void Shutdown();

private:
    ~HostContext() override = default;

    InterfacePtr<IUnknown> player_;
    InterfacePtr<IPreferences> preferences_;
    SinkRegistry<IPlayerSiteSink> sinks_;
};
