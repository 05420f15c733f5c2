// The host's IPlayerControl: a player state, clips of a presentation and settings A and B that
// behave like a small player, plus hooks to send reports from inside a call.
#pragma once

#include <functional>
#include <string>

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerControl final : public IPlayerControl, public FakeObject {
public:
    explicit FakePlayerControl(CallLog& log, std::string name = "PlayerControl")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayerControl)

    DWORD STDMETHODCALLTYPE GetState() override;
    HRESULT STDMETHODCALLTYPE Open(const char* url) override;
    HRESULT STDMETHODCALLTYPE Play() override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    DWORD STDMETHODCALLTYPE GetClipCount() override;
    DWORD STDMETHODCALLTYPE GetCurrentClip() override;
    HRESULT STDMETHODCALLTYPE GoToClip(DWORD clip) override;
    HRESULT STDMETHODCALLTYPE NextClip() override;
    HRESULT STDMETHODCALLTYPE PreviousClip() override;
    HRESULT STDMETHODCALLTYPE SetSettingA(DWORD value) override;
    DWORD STDMETHODCALLTYPE GetSettingA() override;
    HRESULT STDMETHODCALLTYPE SetSettingB(DWORD value) override;
    DWORD STDMETHODCALLTYPE GetSettingB() override;

    DWORD state = PLAYER_STATE_STOPPED;
    // A successful Play moves the state to playing, Stop to stopped (switch off to keep the
    // state where the test put it).
    bool playSetsState = true;
    bool stopSetsState = true;
    HRESULT openResult = S_OK;
    HRESULT playResult = S_OK;
    HRESULT stopResult = S_OK;
    // Clips of the presentation: NextClip, PreviousClip and GoToClip move the current clip
    // within [0, clipCount).
    DWORD clipCount = 1;
    DWORD currentClip = 0;
    DWORD settingA = 0;
    DWORD settingB = 0;

    std::string openedUrl;  // the last URL given to Open
    // Run after the call was recorded and its effect applied, before it returns.
    std::function<void()> onOpen, onPlay, onStop;
};
