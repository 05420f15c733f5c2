// The host's player engine (reached through IPlayer slot 8): clip facts a test sets, and the
// open, play, seek and clip-selection calls it receives.
#pragma once

#include <functional>
#include <string>

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerEngine final : public IPlayerEngine, public FakeObject {
public:
    explicit FakePlayerEngine(CallLog& log, std::string name = "PlayerEngine")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN()

    BOOL STDMETHODCALLTYPE HasClip() override;
    DWORD STDMETHODCALLTYPE GetPosition() override;
    BOOL STDMETHODCALLTYPE IsLive() override;
    HRESULT STDMETHODCALLTYPE Open(const char* url) override;
    HRESULT STDMETHODCALLTYPE Play() override;
    BOOL STDMETHODCALLTYPE HasLength() override;
    HRESULT STDMETHODCALLTYPE BeginSeek() override;
    HRESULT STDMETHODCALLTYPE EndSeek() override;
    HRESULT STDMETHODCALLTYPE Seek(DWORD milliseconds) override;
    IDataBuffer* STDMETHODCALLTYPE GetTitleBuffer() override;
    IPropertySet* STDMETHODCALLTYPE GetClipProperties() override;
    IDataBuffer* STDMETHODCALLTYPE GetUrlBuffer() override;
    WORD STDMETHODCALLTYPE GetClipNumber() override;
    HRESULT STDMETHODCALLTYPE SelectClip(WORD clipNumber) override;

    BOOL hasClip = FALSE;
    DWORD position = 0;
    BOOL isLive = FALSE;
    BOOL hasLength = TRUE;
    WORD clipNumber = 0;
    HRESULT openResult = S_OK;
    HRESULT playResult = S_OK;
    HRESULT seekResult = S_OK;
    HRESULT selectClipResult = S_OK;
    // Handed out with a reference by slots 26, 30 and 31; null hands out nothing. The test
    // keeps its own reference to each.
    IDataBuffer* titleBuffer = nullptr;
    IPropertySet* clipProperties = nullptr;
    IDataBuffer* urlBuffer = nullptr;

    std::string openedUrl;  // the last URL given to Open
    // Run after the call was recorded, before it returns (e.g. to send a report).
    std::function<void()> onOpen, onPlay, onSeek;
};
