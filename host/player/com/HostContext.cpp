/*
 * Hands out the player and the preferences it shares by reference, and registers sinks for the
 * player site. Shutdown empties all three holders, after which the player getters return null and
 * queries for the preferences fail.
 */
#include "com/HostContext.h"

HostContext::HostContext(IUnknown* player, IPreferences* preferences)
    : player_(InterfacePtr<IUnknown>::Share(player)),
      preferences_(InterfacePtr<IPreferences>::Share(preferences)) {}

HRESULT HostContext::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPlayerSite)) {
        return Answer(static_cast<IPlayerSite*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IPreferences) && preferences_) {
        return Answer(preferences_.Get(), out);
    }
    return NoInterface(out);
}

IUnknown* HostContext::GetPlayer() {
    if (player_) {
        player_->AddRef();
    }
    return player_.Get();
}

IUnknown* HostContext::GetSequencedPlayer() {
    return GetPlayer();
}

HRESULT HostContext::AddSink(IPlayerSiteSink* sink) {
    const HRESULT result = sinks_.Add(sink);
    // Add also returns S_OK for a sink it already holds, so registering the same sink again
    // repeats this call.
    if (result == S_OK && player_) {
        sink->OnPlayerSiteChange(this, 0);
    }
    return result;
}

HRESULT HostContext::RemoveSink(IPlayerSiteSink* sink) {
    return sinks_.Remove(sink);
}

// Dropping the references here, not in the destructor, also ends any cycle in which a held object
// refers back to this context.
void HostContext::Shutdown() {
    sinks_.Clear();
    player_.Reset();
    preferences_.Reset();
}
