// The host's panel site, as a docked or floating panel sees it: parent window, font and the
// placement notifications it receives.
#pragma once

#include "fakes/FakeObject.h"
#include "favorites/PanelInterfaces.h"

class FakePanelSite final : public IPanelSite, public FakeObject {
public:
    explicit FakePanelSite(CallLog& log, std::string name = "PanelSite")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPanelSite)

    HRESULT STDMETHODCALLTYPE GetParentWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE GetFont(HFONT* font) override;
    HRESULT STDMETHODCALLTYPE PanelRequest(DWORD panelId) override;
    HRESULT STDMETHODCALLTYPE PanelFrameNotify(DWORD panelId, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE PanelLayoutChanged(DWORD panelId, const SIZE* defaultSize) override;
    LONG STDMETHODCALLTYPE WantsFrameMoves(DWORD panelId) override;

    HWND parentWindow = nullptr;
    HRESULT parentWindowResult = S_OK;
    HFONT font = nullptr;
    HRESULT fontResult = S_OK;
    LONG wantsFrameMoves = 0;
    SIZE lastDefaultSize = {0, 0};  // from the last PanelLayoutChanged
};
