/*
 * Answers a panel's calls from fields the test sets and logs each call with its arguments.
 */
#include "fakes/FakePanelSite.h"

HRESULT FakePanelSite::GetParentWindow(HWND* window) {
    Record("GetParentWindow");
    // The handle is written whatever parentWindowResult says, so a test can combine a failure code
    // with a non-null window.
    if (window)
        *window = parentWindow;
    return parentWindowResult;
}

HRESULT FakePanelSite::GetFont(HFONT* font) {
    Record("GetFont");
    if (font)
        *font = this->font;
    return fontResult;
}

HRESULT FakePanelSite::PanelRequest(DWORD panelId) {
    Record("PanelRequest", {Arg(panelId)});
    return S_OK;
}

HRESULT FakePanelSite::PanelFrameNotify(DWORD panelId, DWORD flag) {
    Record("PanelFrameNotify", {Arg(panelId), Arg(flag)});
    return S_OK;
}

HRESULT FakePanelSite::PanelLayoutChanged(DWORD panelId, const SIZE* defaultSize) {
    if (defaultSize) {
        // Copies the size, since the pointer is the caller's. A null size leaves the previous copy
        // in place, and only the log shows that call.
        lastDefaultSize = *defaultSize;
        Record("PanelLayoutChanged", {Arg(panelId), std::to_string(defaultSize->cx) + "x" +
                                                        std::to_string(defaultSize->cy)});
    } else {
        Record("PanelLayoutChanged", {Arg(panelId), "null"});
    }
    return S_OK;
}

LONG FakePanelSite::WantsFrameMoves(DWORD panelId) {
    Record("WantsFrameMoves", {Arg(panelId)});
    return wantsFrameMoves;
}
