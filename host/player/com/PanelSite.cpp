/*
 * Answers the panel from two sources: questions about the window and news of placement go to the
 * handler, while queries for player interfaces go to objects held by reference. The handler is a
 * plain pointer and must stay alive until Shutdown clears it. After Shutdown the object can still
 * be called for as long as someone holds a reference, and the methods then answer without the
 * handler.
 */
#include "com/PanelSite.h"

PanelSite::PanelSite(PanelSiteHandler* handler, IUnknown* player, IPreferences* preferences,
                     IPlayerSite* playerSite)
    : handler_(handler),
      player_(InterfacePtr<IUnknown>::Share(player)),
      preferences_(InterfacePtr<IPreferences>::Share(preferences)),
      playerSite_(InterfacePtr<IPlayerSite>::Share(playerSite)) {}

HRESULT PanelSite::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    // The class inherits IUnknown through several bases, so identity queries settle on the
    // IPanelSite one and give the same pointer each time.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPanelSite)) {
        return Answer(static_cast<IPanelSite*>(this), out);
    }
    if (IsEqualGUID(iid, IID_ICommandTargetRegistry)) {
        return Answer(static_cast<ICommandTargetRegistry*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IGeometryHook)) {
        return Answer(static_cast<IGeometryHook*>(this), out);
    }
    // Once Shutdown has emptied the holder, this and the two tests below fall through to
    // E_NOINTERFACE.
    if (IsEqualGUID(iid, IID_IPreferences) && preferences_) {
        return Answer(preferences_.Get(), out);
    }
    if (IsEqualGUID(iid, IID_IPlayerSite) && playerSite_) {
        return Answer(playerSite_.Get(), out);
    }
    // The player is held as a bare IUnknown, so its own QueryInterface has to supply the typed
    // pointer and the reference that goes with it.
    if ((IsEqualGUID(iid, IID_IPlayer) || IsEqualGUID(iid, IID_IPlayerNotifier)) && player_) {
        return player_->QueryInterface(iid, out);
    }
    return NoInterface(out);
}

HRESULT PanelSite::GetParentWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = handler_ != nullptr ? handler_->PanelParentWindow() : nullptr;
    // Without a handler or a window the caller gets null and E_FAIL, unlike GetFont, which reports
    // S_OK even with a null font.
    return *window != nullptr ? S_OK : E_FAIL;
}

HRESULT PanelSite::GetFont(HFONT* font) {
    if (font == nullptr) {
        return E_POINTER;
    }
    *font = handler_ != nullptr ? handler_->PanelFont() : nullptr;
    return S_OK;
}

HRESULT PanelSite::PanelRequest(DWORD) {
    return S_OK;
}

HRESULT PanelSite::PanelFrameNotify(DWORD panelId, DWORD flag) {
    // A zero flag is accepted but not passed on.
    if (flag != 0 && handler_ != nullptr) {
        handler_->OnPanelFrameNotify(panelId);
    }
    return S_OK;
}

HRESULT PanelSite::PanelLayoutChanged(DWORD panelId, const SIZE* defaultSize) {
    // The handler takes the size by value, so a null size cannot be forwarded and is ignored.
    if (defaultSize != nullptr && handler_ != nullptr) {
        handler_->OnPanelLayoutChanged(panelId, *defaultSize);
    }
    return S_OK;
}

// The player keeps no watch on the floating frame's moves: it reads the frame's position when it
// saves the panel's placement.
LONG PanelSite::WantsFrameMoves(DWORD) {
    return 0;
}

HRESULT PanelSite::RegisterCommandTarget(ICommandTarget* target) {
    return targets_.Add(target);
}

HRESULT PanelSite::UnregisterCommandTarget(ICommandTarget* target) {
    return targets_.Remove(target);
}

LONG PanelSite::SetWindowPosition(DWORD, POINT) {
    return 0;
}

LONG PanelSite::SetWindowSize(DWORD, SIZE) {
    return 0;
}

LONG PanelSite::GetWindowPosition(DWORD, POINT*) {
    return 0;
}

LONG PanelSite::GetWindowSize(DWORD, SIZE*) {
    return 0;
}

// The handler goes first, so that a target calling back while it is released no longer reaches the
// window.
void PanelSite::Shutdown() {
    handler_ = nullptr;
    targets_.Clear();
    player_.Reset();
    preferences_.Reset();
    playerSite_.Reset();
}
