/*
 * Forwards panel calls to the one toolkit control that GetControl returns, and repeats that
 * control's events through the router. The geometry, window and sink parts are members that share
 * the wrapper's reference count, so a reference to one of them keeps the whole object alive. Init
 * fetches the player notifier and geometry hook from the panel, and Uninit gives all three up.
 * Geometry calls ask the hook first and fall back to the control.
 */
#include "visual/ControlWrapper.h"

#include <new>

#include "mjplatform/windows.h"

namespace {

// The pointer is cleared before Release, so code that Release calls back into finds null and not a
// dying object.
template <typename Interface>
void ReleaseAndClear(Interface*& pointer) {
    if (pointer != nullptr) {
        Interface* old = pointer;
        pointer = nullptr;
        old->Release();
    }
}

}  // namespace

// The panel reference taken here lasts until Uninit or the destructor. The wrapper's own count
// starts at 0, so its creator must take the first reference.
ControlWrapper::ControlWrapper(IUnknown* owner) : panel_(QueryAs<IPanel>(owner, IID_IPanel)) {}

ControlWrapper::~ControlWrapper() {
    DropNotifier();
    ReleaseAndClear(hook_);
    ReleaseAndClear(panel_);
}

BOOL ControlWrapper::Repeater::OnEvent(CMJEvent& event) {
    // With stampSource set, observers see this router as the source in place of the control, and
    // the event keeps that source afterwards.
    if (stampSource) {
        event.SetSource(this);
    }
    return NotifyObservers(event);
}

// ---- IUnknown

HRESULT ControlWrapper::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    // Each part is a separate member with its own address, so the cast picks the pointer to match
    // the interface; the single AddRef below covers whichever was chosen.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPanelControl)) {
        *out = static_cast<IPanelControl*>(this);
    } else if (IsEqualGUID(iid, IID_ILayoutItem)) {
        *out = static_cast<ILayoutItem*>(&layoutItem_);
    } else if (IsEqualGUID(iid, IID_IPanelControlWindow)) {
        *out = static_cast<IPanelControlWindow*>(&controlWindow_);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG ControlWrapper::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG ControlWrapper::Release() {
    // The result is kept in a local because refs_ is gone once the object is deleted.
    const LONG remaining = InterlockedDecrement(&refs_);
    if (remaining == 0) {
        delete this;
    }
    return static_cast<ULONG>(remaining);
}

// ---- IPanelControl

HRESULT ControlWrapper::Init() {
    if (panel_ != nullptr) {
        // Dropping the old pointers first lets Init run again without leaking references. The
        // notifier fetched here gets no sink; only SetNotifier registers one.
        DropNotifier();
        ReleaseAndClear(hook_);
        notifier_ = QueryAs<IPlayerNotifier>(panel_, IID_IPlayerNotifier);
        hook_ = QueryAs<IGeometryHook>(panel_, IID_IGeometryHook);
    }
    return S_OK;
}

HRESULT ControlWrapper::Uninit() {
    DropNotifier();
    // With panel_ null, a later Init does nothing.
    ReleaseAndClear(panel_);
    ReleaseAndClear(hook_);
    return S_OK;
}

void ControlWrapper::DropNotifier() {
    if (notifier_ != nullptr && sinkAdded_) {
        // The sink is removed while the notifier reference is still held, and only if it was
        // added. The flag is cleared first, so a nested call does not remove it twice.
        sinkAdded_ = false;
        notifier_->RemoveStateSink(&stateSink_);
    }
    ReleaseAndClear(notifier_);
}

HRESULT ControlWrapper::Create(HWND* parent, DWORD id, const char*, const POINT* position,
                               const SIZE* size, DWORD style, DWORD extra) {
    // The name is ignored. A null parent handle is passed on as a null window, and a null position
    // or size becomes zeros.
    CMJWindow* parentWindow = parent != nullptr ? CMJWindow::GetMJWindow(*parent) : nullptr;
    CreateControl(parentWindow, id, position != nullptr ? *position : POINT{0, 0},
                  size != nullptr ? *size : SIZE{0, 0}, style, extra);
    return S_OK;
}

HRESULT ControlWrapper::Destroy() {
    CMJWindow* control = GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    control->Destroy();
    return S_OK;
}

HRESULT ControlWrapper::Show(LONG flag) {
    CMJWindow* control = GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    control->Show(flag);
    return S_OK;
}

HRESULT ControlWrapper::Focus() {
    CMJWindow* control = GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    control->SetFocus();
    return S_OK;
}

DWORD ControlWrapper::GetId() {
    CMJWindow* control = GetControl();
    return control != nullptr ? control->GetId() : 0;
}

HRESULT ControlWrapper::SetParent(HWND* parent) {
    CMJWindow* control = GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    control->SetParent(parent != nullptr ? CMJWindow::GetMJWindow(*parent) : nullptr);
    return S_OK;
}

HRESULT ControlWrapper::SetNotifier(IUnknown* object) {
    // The previous notifier goes even if the new object does not answer, so a failed call leaves
    // the wrapper with none.
    DropNotifier();
    notifier_ = QueryAs<IPlayerNotifier>(object, IID_IPlayerNotifier);
    if (notifier_ == nullptr) {
        return MJ_HRESULT(0x80040009);
    }
    notifier_->AddStateSink(&stateSink_);
    sinkAdded_ = true;
    return S_OK;
}

DWORD ControlWrapper::GetKind() {
    return kind_;
}

HRESULT ControlWrapper::Enable(LONG flag) {
    CMJWindow* control = GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    control->Enable(flag);
    return S_OK;
}

HRESULT ControlWrapper::RefreshColors() {
    RefreshControlColors();
    return S_OK;
}

// ---- ILayoutItem: the host's geometry hook may place the control window itself.

HRESULT ControlWrapper::LayoutItem::GetPosition(POINT* point) {
    CMJWindow* control = wrapper_.GetControl();
    if (control == nullptr || point == nullptr) {
        return E_FAIL;
    }
    IGeometryHook* hook = wrapper_.hook_;
    // A return of 0 from the hook means it did not handle the request, so the control answers; the
    // other geometry methods follow the same rule.
    if (hook == nullptr || hook->GetWindowPosition(control->GetMJxWindowID(), point) == 0) {
        control->GetPosition(point);
    }
    return S_OK;
}

HRESULT ControlWrapper::LayoutItem::GetSize(SIZE* size) {
    CMJWindow* control = wrapper_.GetControl();
    if (control == nullptr || size == nullptr) {
        return E_FAIL;
    }
    IGeometryHook* hook = wrapper_.hook_;
    if (hook == nullptr || hook->GetWindowSize(control->GetMJxWindowID(), size) == 0) {
        control->GetSize(size);
    }
    return S_OK;
}

HRESULT ControlWrapper::LayoutItem::GetRect(RECT* rect) {
    POINT p{0, 0};
    SIZE s{0, 0};
    // Built from the two getters, so the hook may supply either half. Position (10, 20) with size
    // 30 by 40 gives the rectangle 10, 20, 40, 60.
    if (rect == nullptr || GetPosition(&p) != S_OK || GetSize(&s) != S_OK) {
        return E_FAIL;
    }
    *rect = RECT{p.x, p.y, p.x + s.cx, p.y + s.cy};
    return S_OK;
}

HRESULT ControlWrapper::LayoutItem::SetPosition(POINT point) {
    CMJWindow* control = wrapper_.GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    IGeometryHook* hook = wrapper_.hook_;
    if (hook == nullptr || hook->SetWindowPosition(control->GetMJxWindowID(), point) == 0) {
        control->Move(point);
    }
    return S_OK;
}

HRESULT ControlWrapper::LayoutItem::SetSize(SIZE size) {
    CMJWindow* control = wrapper_.GetControl();
    if (control == nullptr) {
        return E_FAIL;
    }
    IGeometryHook* hook = wrapper_.hook_;
    if (hook == nullptr || hook->SetWindowSize(control->GetMJxWindowID(), size) == 0) {
        control->SetSize(size);
    }
    return S_OK;
}

HRESULT ControlWrapper::LayoutItem::SetRect(const RECT* rect) {
    if (rect == nullptr || wrapper_.GetControl() == nullptr) {
        return E_FAIL;
    }
    // Position and size go as two calls, each offered to the hook separately, so the hook may take
    // one and leave the other to the control.
    SetPosition(POINT{rect->left, rect->top});
    SetSize(SIZE{rect->right - rect->left, rect->bottom - rect->top});
    return S_OK;
}

// ---- IPanelControlWindow

HRESULT ControlWrapper::ControlWindow::GetWindow(CMJWindow** window) {
    CMJWindow* control = wrapper_.GetControl();
    // Without a control the caller's pointer is still written, as null, along with E_FAIL.
    if (window != nullptr) {
        *window = control;
    }
    return control != nullptr ? S_OK : E_FAIL;
}
