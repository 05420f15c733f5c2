// IPreferences of the player: the plug-in's numbered preferences, kept in the player's settings
// file.
#pragma once

#include "com/HostObject.h"
#include "favorites/PlayerInterfaces.h"

class PlayerSettings;

class HostPreferences final : public IPreferences, public HostObject {
public:
    // settings must outlive every reference handed out.
    explicit HostPreferences(PlayerSettings& settings) : settings_(settings) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    FAVPLAYER_HOST_REFCOUNT

    // The value cut between characters to fit size; E_FAIL and an empty text when the
    // preference has no value, E_INVALIDARG without a buffer.
    HRESULT STDMETHODCALLTYPE ReadPreference(DWORD number, char* buffer, DWORD size,
                                             DWORD reserved) override;
    // Kept in the file at once, so that a player ended abruptly keeps what the plug-in wrote.
    HRESULT STDMETHODCALLTYPE WritePreference(DWORD number, const char* text,
                                              DWORD reserved) override;

private:
    PlayerSettings& settings_;
};
