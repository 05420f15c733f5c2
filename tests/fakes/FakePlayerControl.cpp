/*
 * Acts as a small player whose results, state and clips a test can preset. Calls are logged first,
 * then change the fields if they succeed, and then run the callback, which therefore sees the new
 * state.
 */
#include "fakes/FakePlayerControl.h"

DWORD FakePlayerControl::GetState() {
    Record("GetState");
    return state;
}

HRESULT FakePlayerControl::Open(const char* url) {
    Record("Open", {Arg(url)});
    // A failing openResult keeps the URL of the last successful Open. Null is stored as empty text
    // because a std::string must not be built from a null pointer.
    if (openResult == S_OK)
        openedUrl = url ? url : "";
    if (onOpen)
        onOpen();
    return openResult;
}

HRESULT FakePlayerControl::Play() {
    Record("Play");
    if (playResult == S_OK && playSetsState)
        state = PLAYER_STATE_PLAYING;
    // Runs even when playResult is a failure, in which case the state has not moved.
    if (onPlay)
        onPlay();
    return playResult;
}

HRESULT FakePlayerControl::Stop() {
    Record("Stop");
    if (stopResult == S_OK && stopSetsState)
        state = PLAYER_STATE_STOPPED;
    if (onStop)
        onStop();
    return stopResult;
}

DWORD FakePlayerControl::GetClipCount() {
    Record("GetClipCount");
    return clipCount;
}

DWORD FakePlayerControl::GetCurrentClip() {
    Record("GetCurrentClip");
    return currentClip;
}

HRESULT FakePlayerControl::GoToClip(DWORD clip) {
    Record("GoToClip", {Arg(clip)});
    if (clip >= clipCount)
        return E_INVALIDARG;
    currentClip = clip;
    return S_OK;
}

HRESULT FakePlayerControl::NextClip() {
    Record("NextClip");
    // Adding on the left avoids clipCount - 1, which would wrap for 0 clips. With 3 clips, clip 2
    // is the last: 2 + 1 >= 3 fails and the current clip stays 2.
    if (currentClip + 1 >= clipCount)
        return E_FAIL;
    ++currentClip;
    return S_OK;
}

HRESULT FakePlayerControl::PreviousClip() {
    Record("PreviousClip");
    if (currentClip == 0)
        return E_FAIL;
    --currentClip;
    return S_OK;
}

HRESULT FakePlayerControl::SetSettingA(DWORD value) {
    Record("SetSettingA", {Arg(value)});
    settingA = value;
    return S_OK;
}

DWORD FakePlayerControl::GetSettingA() {
    Record("GetSettingA");
    return settingA;
}

HRESULT FakePlayerControl::SetSettingB(DWORD value) {
    Record("SetSettingB", {Arg(value)});
    settingB = value;
    return S_OK;
}

DWORD FakePlayerControl::GetSettingB() {
    Record("GetSettingB");
    return settingB;
}
