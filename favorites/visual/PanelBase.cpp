/*
 * Keeps a panel's children, its current layout and its optional floating frame in step. Attach
 * stores the site, has the derived class register children, creates their windows and builds the
 * layout; Detach undoes this. Each child sits in both an id map and an array, the array giving
 * registration order, and the two must change together. Position, size and visibility are stored
 * here and pushed to the layout when docked, or partly to the frame when floating.
 */
#include "visual/PanelBase.h"

#include <cstring>

#include "favorites/InterfacePtr.h"
#include "mjgui/Drawing.h"
#include "mjgui/SystemInfo.h"
#include "mjplatform/windows.h"
#include "visual/PanelFrame.h"
#include "visual/PanelLayout.h"
#include "visual/PanelScaling.h"

namespace {

// Frame style of the floating frame: a small tool-window caption with the title.
constexpr DWORD kFloatingFrameStyle = 0x80001;
// Tells AddLayoutItem to take the design size as it is; the position is scaled regardless.
constexpr DWORD kUnscaledSize = 0x10000000;

void CopyTitle(const SharedString& title, char* buffer) {
    if (buffer != nullptr) {
        std::memcpy(buffer, title.Text(), static_cast<size_t>(title.Length()) + 1);
    }
}

}  // namespace

PanelBase::PanelBase() = default;

PanelBase::~PanelBase() {
    // The frame was built on this panel and the layout was given the children's control pointers,
    // so both go before the children are released.
    frame_.reset();
    layout_.reset();
    // The host detaches a panel before letting it go; whatever is left goes now.
    ForEachChildInMapOrder([](PanelChild* child) {
        child->control->Release();
        delete child;
    });
    childMap_.RemoveAll();
    children_.SetSize(0);
    if (site_ != nullptr) {
        site_->Release();
    }
}

// ---- IUnknown

HRESULT PanelBase::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = FindInterfaceBeforeSite(iid);
    // The panel's own interfaces come first, then the site's, and IPanelIdentity only if the site
    // does not offer it. A successful site query has already added its reference, so this path
    // returns without AddRef.
    if (*out == nullptr && site_ != nullptr && site_->QueryInterface(iid, out) == S_OK) {
        return S_OK;
    }
    if (*out == nullptr) {
        *out = FindInterfaceAfterSite(iid);
    }
    if (*out == nullptr) {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG PanelBase::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG PanelBase::Release() {
    const LONG remaining = InterlockedDecrement(&refs_);
    if (remaining == 0) {
        delete this;
    }
    return static_cast<ULONG>(remaining);
}

void* PanelBase::FindInterfaceBeforeSite(REFIID iid) {
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPanel)) {
        return static_cast<IPanel*>(this);
    }
    if (IsEqualGUID(iid, IID_ILayoutContainer)) {
        return static_cast<ILayoutContainer*>(&container_);
    }
    return nullptr;
}

void* PanelBase::FindInterfaceAfterSite(REFIID iid) {
    return IsEqualGUID(iid, IID_IPanelIdentity) ? static_cast<IPanelIdentity*>(this) : nullptr;
}

// ---- Children

template <typename Visit>
void PanelBase::ForEachChildInMapOrder(Visit visit) const {
    for (MapPosition pos = childMap_.StartPosition(); pos != nullptr;) {
        UINT id;
        IdMapValue value;
        // Next moves pos on before the visit and the child is not needed to continue, so a visitor
        // may delete it. The map then holds stale pointers until the caller empties it.
        childMap_.Next(pos, id, value);
        visit(reinterpret_cast<PanelChild*>(value));
    }
}

void PanelBase::AddChild(DWORD id, const char* name, IUnknown* control, SIZE designSize,
                         DWORD style, DWORD extra) {
    void* panelControl = nullptr;
    // The reference gained by this query belongs to the child record and is released with it. A
    // control without IPanelControl is not registered.
    if (control == nullptr || control->QueryInterface(IID_IPanelControl, &panelControl) != S_OK) {
        return;
    }
    auto* child = new PanelChild;
    child->id = id;
    child->name = name != nullptr ? name : "";
    child->control = static_cast<IPanelControl*>(panelControl);
    // The size is stored already scaled, so CreateChildWindows uses it directly.
    const SIZE size = ScaleSize(designSize);
    child->width = size.cx;
    child->height = size.cy;
    child->style = style;
    child->extra = extra;
    // The slot is a reference into the map, and 0 means the id is new. Nothing may be added to the
    // map before the slot is written below.
    IdMapValue& slot = childMap_.Slot(id);
    if (slot != 0) {
        // A child registered again replaces the earlier one in the map and in the array.
        PanelChild* old = reinterpret_cast<PanelChild*>(slot);
        for (int i = 0; i < children_.Size(); ++i) {
            if (ChildAt(i) == old) {
                children_.RemoveAt(i);
                break;
            }
        }
        // The old record has left the array by now, and its map slot is overwritten next. The
        // replacement is appended, so it takes the last place in creation order.
        old->control->Release();
        delete old;
    }
    slot = reinterpret_cast<IdMapValue>(child);
    children_.SetAtGrow(children_.Size(), child);
}

IPanelControl* PanelBase::ChildControl(DWORD id) const {
    IdMapValue value = 0;
    // The pointer is borrowed: no reference is added, and it is good only while the child stays
    // registered.
    return childMap_.Lookup(id, value) ? reinterpret_cast<PanelChild*>(value)->control : nullptr;
}

void PanelBase::AddLayoutItem(PanelLayout& layout, DWORD id, POINT designPosition, SIZE designSize,
                              DWORD flags) {
    IPanelControl* control = ChildControl(id);
    const auto layoutItem = InterfacePtr<ILayoutItem>::Query(control, IID_ILayoutItem);
    if (!layoutItem) {
        return;
    }
    const POINT position = ScalePoint(designPosition);
    const SIZE size = (flags & kUnscaledSize) != 0 ? designSize : ScaleSize(designSize);
    // The item is placed at once in coordinates that start at (0, 0); the panel's own offset is
    // applied later through MoveAllBy.
    layoutItem->SetPosition(position);
    layoutItem->SetSize(size);
    layout.AddItem(id, layoutItem.Get(), control, flags,
                   RECT{position.x, position.y, position.x + size.cx, position.y + size.cy});
}

CMJWindow* PanelBase::ParentWindow() const {
    return CMJWindow::GetMJWindow(parentWindow_);
}

// ---- Overridable defaults

void PanelBase::ComputeDefaultSize(LONG width, LONG height) {
    defaultSize_ = ScaleSize(SIZE{width, height});
}

int PanelBase::BuildLayout(PanelLayout&) {
    // The defaults hide the panel and return 0, which SetLayoutMode takes as no layout built.
    Show(0);
    return 0;
}

int PanelBase::BuildLayoutMode2(PanelLayout&) {
    Show(0);
    return 0;
}

int PanelBase::OnModeRequest(LONG, LONG) {
    Show(0);
    return 0;
}

// ---- Attaching to the host

HRESULT PanelBase::Attach(IUnknown* site, DWORD panelId) {
    if (site == nullptr) {
        return E_FAIL;
    }
    panelId_ = panelId;
    layout_ = std::make_unique<PanelLayout>(&container_, 1);
    IPanelSite* panelSite = QueryAs<IPanelSite>(site, IID_IPanelSite);
    if (panelSite == nullptr) {
        return E_FAIL;
    }
    // The new site's reference is already held, so attaching the same site again cannot drop its
    // last one.
    if (site_ != nullptr) {
        site_->Release();
    }
    site_ = panelSite;
    // Cleared first, so it stays null if the site supplies no window.
    parentWindow_ = nullptr;
    site_->GetParentWindow(&parentWindow_);
    if (!CreateChildren()) {
        return E_FAIL;
    }
    if (ShouldCreateWindows()) {
        CreateChildWindows();
        AfterAllCreated();
    }
    // Runs even when no windows were created, and its result does not affect the outcome of
    // Attach.
    BuildLayout(*layout_);
    return S_OK;
}

void PanelBase::CreateChildWindows() {
    const POINT origin{0, 0};
    for (int i = 0; i < children_.Size(); ++i) {
        PanelChild* child = ChildAt(i);
        // Every child gets Init, even one whose window is not created, and gets it before Create
        // so that its interfaces are ready.
        child->control->Init();
        if (ShouldCreateWindow(*child)) {
            const SIZE size{child->width, child->height};
            // A local copy is passed, so a control that writes through the pointer cannot change
            // parentWindow_.
            HWND parent = parentWindow_;
            child->control->Create(&parent, child->id, child->name, &origin, &size, child->style,
                                   child->extra);
            AfterCreated(*child);
        }
    }
}

HRESULT PanelBase::Detach() {
    layout_.reset();
    ForEachChildInMapOrder([](PanelChild* child) {
        child->control->Destroy();
        // A control wrapper that was given this panel as owner holds a reference to it until
        // Uninit, so this step breaks the cycle. The caller needs its own reference, or the panel
        // could be deleted in the middle of the loop.
        child->control->Uninit();
        child->control->Release();
        delete child;
    });
    childMap_.RemoveAll();
    children_.SetSize(0);
    if (site_ != nullptr) {
        IPanelSite* site = site_;
        // Cleared before Release, so a query arriving during that call does not reach the
        // departing site.
        site_ = nullptr;
        site->Release();
    }
    return S_OK;
}

LONG PanelBase::GetChildCount() {
    return childMap_.Count();
}

// ---- Sizes

HRESULT PanelBase::GetSavedSize(SIZE* size) {
    if (size != nullptr) {
        *size = savedSize_;
    }
    return S_OK;
}

HRESULT PanelBase::GetDefaultSize(SIZE* size) {
    if (size != nullptr) {
        *size = defaultSize_;
    }
    return S_OK;
}

HRESULT PanelBase::GetSize(SIZE* size) {
    if (size != nullptr) {
        *size = size_;
    }
    return S_OK;
}

HRESULT PanelBase::GetOuterSize(SIZE* size) {
    if (size != nullptr) {
        SIZE decoration{0, 0};
        // Adds the frame's decoration to the inner size: 200 by 300 with a decoration of 8 by 26
        // gives 208 by 326.
        CMJSystemInfo::GetFrameSize(&decoration, 0);
        *size = SIZE{size_.cx + decoration.cx, size_.cy + decoration.cy};
    }
    return S_OK;
}

HRESULT PanelBase::SetSize(SIZE size) {
    // Stored first, because both the outer size and the container rectangle are computed from it.
    size_ = size;
    if (floating_ && frame_ != nullptr) {
        SIZE outer;
        GetOuterSize(&outer);
        frame_->SetSize(outer);
    }
    if (layout_ != nullptr) {
        layout_->ConstrainItems();
    }
    return S_OK;
}

HRESULT PanelBase::Container::GetRect(RECT* rect) {
    return panel_.GetContainerRect(rect);
}

HRESULT PanelBase::GetContainerRect(RECT* rect) {
    // While the panel floats, position_ is (0, 0), so the rectangle is relative to the frame and
    // not to the screen.
    if (rect != nullptr) {
        *rect = RECT{position_.x, position_.y, position_.x + size_.cx, position_.y + size_.cy};
    }
    return S_OK;
}

// ---- Showing, floating and docking

HRESULT PanelBase::Show(LONG flag) {
    visible_ = flag;
    if (floating_ && frame_ != nullptr) {
        if (flag) {
            // Items are shown before the frame appears and hidden after it has gone, so the frame
            // is not seen filling or emptying.
            if (layout_ != nullptr) {
                layout_->ShowAll(1);
            }
            frame_->Show(TRUE);
        } else {
            frame_->Show(FALSE);
            if (layout_ != nullptr) {
                layout_->ShowAll(0);
            }
        }
    } else if (layout_ != nullptr) {
        layout_->ShowAll(flag);
    }
    return S_OK;
}

LONG PanelBase::IsVisible() {
    // The frame is asked directly, since its state may differ from the last flag given to Show.
    if (floating_ && frame_ != nullptr) {
        return frame_->IsShown();
    }
    return visible_;
}

HRESULT PanelBase::Float(POINT position) {
    // The frame object is kept after docking and used again; only its window is created anew.
    if (frame_ == nullptr) {
        frame_ = std::make_unique<PanelFrame>(*this);
    }
    if (floating_) {
        return E_FAIL;
    }
    // floating_ is still 0 here, so this changes the stored size and the layout without touching
    // the frame, whose window does not exist yet.
    SetSize(defaultSize_);
    SIZE outer;
    GetOuterSize(&outer);
    if (!frame_->Create(ParentWindow(), title_, kFloatingFrameStyle, position.x, position.y,
                        outer.cx, outer.cy)) {
        return E_FAIL;
    }
    if (const CMJIcon* icon = GetFrameIcon()) {
        frame_->SetIcon(icon);
    }
    HWND frameWindow = frame_->GetHandle();
    for (int i = children_.Size() - 1; i >= 0; --i) {
        ChildAt(i)->control->SetParent(&frameWindow);
    }
    // Must come before floating_ is set, so that it moves the items and not the frame. From a
    // docked position of (30, 12) the items shift by (-30, -12) to the frame's origin.
    SetPosition(POINT{0, 0});
    floating_ = 1;
    frame_->RecordPosition(position);
    return S_OK;
}

HRESULT PanelBase::Dock() {
    if (!floating_) {
        return E_FAIL;
    }
    // The children return to the host's window first, because destroying a window also destroys
    // the windows inside it.
    ForEachChildInMapOrder([this](PanelChild* child) {
        HWND parent = parentWindow_;
        child->control->SetParent(&parent);
    });
    frame_->Show(FALSE);
    // Cleared before Destroy, so calls made during it see a docked panel. position_ is still (0,
    // 0) from floating, so the host has to place the panel again.
    floating_ = 0;
    frame_->Destroy();
    return S_OK;
}

HRESULT PanelBase::GetPosition(POINT* position) {
    if (position != nullptr) {
        *position = floating_ && frame_ != nullptr ? frame_->RecordedPosition() : position_;
    }
    return S_OK;
}

HRESULT PanelBase::SetPosition(POINT position) {
    if (floating_ && frame_ != nullptr) {
        frame_->Move(position);
        frame_->RecordPosition(position);
        return S_OK;
    }
    if (layout_ != nullptr) {
        // Docked items move by the difference: from (10, 10) to (25, 5) is +15 and -5. position_
        // must keep its old value until this is done.
        layout_->MoveAllBy(position.x - position_.x, position.y - position_.y);
    }
    position_ = position;
    return S_OK;
}

// ---- Layout modes

HRESULT PanelBase::SetLayoutMode(LONG mode) {
    if (layout_ != nullptr && mode == layout_->Mode()) {
        // Already in this mode counts as success. The method returns 1 here, otherwise the
        // builder's result, where 0 means the mode was not changed.
        return 1;
    }
    // The new layout is built on the side and replaces the old one only if the builder returns
    // nonzero. Until then layout_ is the old one, so a default builder's Show(0) hides the old
    // items.
    auto layout = std::make_unique<PanelLayout>(&container_, mode);
    const int built = mode == 2 ? BuildLayoutMode2(*layout) : BuildLayout(*layout);
    if (built) {
        layout_ = std::move(layout);
        // The builders place items from the origin at the default size, so the stored values are
        // reset to match.
        position_ = POINT{0, 0};
        size_ = defaultSize_;
    }
    return built;
}

LONG PanelBase::GetLayoutMode() {
    return layout_ != nullptr ? layout_->Mode() : 0;
}

LONG PanelBase::ModeRequest(LONG a, LONG b) {
    // Requests reach the derived class only in layout mode 2 and with a equal to 1 or 2; the
    // result is 0 either way.
    if ((a == 1 || a == 2) && GetLayoutMode() == 2) {
        OnModeRequest(a, b);
    }
    return 0;
}

LONG PanelBase::Relayout() {
    if (layout_ == nullptr) {
        return 1;
    }
    const LONG mode = layout_->Mode();
    auto layout = std::make_unique<PanelLayout>(&container_, mode);
    // The old items are hidden first, so one that the new layout leaves out does not stay on
    // screen.
    layout_->ShowAll(0);
    if (mode == 2) {
        BuildLayoutMode2(*layout);
    } else {
        BuildLayout(*layout);
    }
    layout->SetMode(mode);
    // Unlike in SetLayoutMode, the new layout is taken whatever the builder returned.
    layout_ = std::move(layout);
    // The builder worked from the origin, so the panel's offset is added back: with position_ (40,
    // 20), an item at (8, 4) ends at (48, 24).
    layout_->MoveAllBy(position_.x, position_.y);
    if (site_ != nullptr) {
        // The site gets a copy, so it cannot alter defaultSize_ through the pointer. It is told
        // only once the new layout is in place.
        SIZE defaultSize = defaultSize_;
        site_->PanelLayoutChanged(panelId_, &defaultSize);
    }
    layout_->ShowAll(1);
    return 1;
}

// ---- Titles, colours, font and identity

HRESULT PanelBase::GetTitle(char* buffer, LPARAM) {
    CopyTitle(title_, buffer);
    return S_OK;
}

HRESULT PanelBase::GetSecondTitle(char* buffer, LPARAM) {
    CopyTitle(secondTitle_, buffer);
    return S_OK;
}

HRESULT PanelBase::RefreshColors() {
    ForEachChildInMapOrder([](PanelChild* child) { child->control->RefreshColors(); });
    return S_OK;
}

HRESULT PanelBase::GetFont(HFONT* font) {
    // Adopt takes over the reference that QueryAs added, so the site is held for the length of the
    // call. A detached panel has no site and returns E_FAIL.
    const auto site = InterfacePtr<IPanelSite>::Adopt(QueryAs<IPanelSite>(site_, IID_IPanelSite));
    if (!site) {
        return E_FAIL;
    }
    return site->GetFont(font);
}

HRESULT PanelBase::SetPanelId(DWORD panelId) {
    // Relayout passes this id to the site to say which panel changed.
    panelId_ = panelId;
    return S_OK;
}
