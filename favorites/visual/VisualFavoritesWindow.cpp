/*
 * Builds and runs a panel with a tree above an Add button on the left and an Options button on the
 * right. CreateChildren makes three reference-counted wrappers, AfterCreated prepares each
 * control, and BuildLayout and PaintBackground place and frame them. The first Show registers the
 * window with the manager, the player and the host, and Detach takes that back. Events from the
 * children pass through the nested observer to OnChildEvent, which hands them to the tree, menu
 * and command methods. The child pointers can be null before creation and after release, so shared
 * paths test them.
 */
#include "visual/VisualFavoritesWindow.h"

#include <new>

#include "binding/ResourceBinding.h"
#include "favorites/FavoritesResources.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/Bitmap.h"
#include "mjgui/Drawing.h"
#include "visual/AddButtonWrapper.h"
#include "visual/ButtonRowRule.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/PanelLayout.h"
#include "visual/PanelMetrics.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesFactory.h"
#include "visual/WindowStrings.h"

using namespace panel_metrics;

namespace {

constexpr int kTitleSize = 256;
constexpr int kAddButtonTextSize = 80;
// Packs 9 into the high word and the bitmap's number into the low word; the panel and its Add
// button use the same value.
constexpr DWORD kPanelIcon = (9u << 16) | kBitmapVisualFavoritesIcon;

// Style words of the children, and the events the window takes from each.
constexpr DWORD kTreeChildStyle = 0x10000000;
constexpr DWORD kOptionsChildStyle = 0x11000000;
constexpr DWORD kAddChildStyle = 0x11008300;
constexpr DWORD kOptionsEvents = 0x80000001;
constexpr DWORD kTreeEvents = 0x80000019;
constexpr DWORD kAddEvents = 0x80000001;
// Only clicks are asked for from the Add button, which is why OnChildEvent runs its command
// without looking at the code.
constexpr DWORD kAddCodes = MJCODE_CLICKED;

// Constraint flags: the tree fills the area above the buttons, the Add button keeps to the
// bottom left, the Options button to the bottom right.
constexpr DWORD kTreeLayout = 0x1101;
constexpr DWORD kAddLayout = 0x1001;
constexpr DWORD kOptionsLayout = 0x1010;

}  // namespace

IPanel* NewVisualFavoritesWindow(IFavoritesManager* owner) {
    auto* window = new (std::nothrow) VisualFavoritesWindow(owner);
    return window != nullptr ? static_cast<IPanel*>(window) : nullptr;
}

VisualFavoritesWindow::VisualFavoritesWindow(IFavoritesManager* owner) : owner_(owner) {
    char title[kTitleSize] = "";
    LoadWindowString(kStringTitle, title, kTitleSize);
    title_ = title;
    // Has to come before the next line, which copies the computed default as the first saved size.
    ComputeDefaultSize(kPanelWidth, kPanelHeight);
    savedSize_ = defaultSize_;
    icon_ = LoadResourceBitmap(kPanelIcon);
    if (owner_ != nullptr) {
        // The window holds its own reference on the manager until the destructor releases it.
        owner_->AddRef();
    }
}

VisualFavoritesWindow::~VisualFavoritesWindow() {
    if (owner_ != nullptr) {
        owner_->Release();
    }
    contextMenu_.reset();
    ReleaseChildren();
    if (icon_ != nullptr) {
        MJDeleteBitmap(icon_);
    }
}

// Offers the window's own interfaces first and leaves the rest to the base class. Each interface
// is a separate base, so the casts matter: the result is a void pointer, and a plain this could
// point to the wrong part of the object.
void* VisualFavoritesWindow::FindInterfaceBeforeSite(REFIID iid) {
    if (IsEqualGUID(iid, IID_ICommandTarget)) {
        return static_cast<ICommandTarget*>(this);
    }
    if (IsEqualGUID(iid, IID_IFavoritesObserver)) {
        return static_cast<IFavoritesObserver*>(this);
    }
    if (IsEqualGUID(iid, IID_IPlayerStateSink)) {
        return static_cast<IPlayerStateSink*>(this);
    }
    return PanelBase::FindInterfaceBeforeSite(iid);
}

// ---- Children

void VisualFavoritesWindow::ReleaseChildren() {
    // The members are cleared before anything is released, so code that runs during a release
    // finds null and not a wrapper on its way out.
    ControlWrapper* wrappers[] = {tree_, options_, add_};
    tree_ = nullptr;
    options_ = nullptr;
    add_ = nullptr;
    for (ControlWrapper* wrapper : wrappers) {
        if (wrapper != nullptr) {
            wrapper->Release();
        }
    }
}

bool VisualFavoritesWindow::CreateChildren() {
    // Lets the method run again when the panel is attached anew, without leaking the earlier
    // wrappers.
    ReleaseChildren();
    IUnknown* self = static_cast<IPanel*>(this);
    tree_ = new (std::nothrow) TreeWrapper(self);
    options_ = new (std::nothrow) OptionsButtonWrapper(self);
    add_ = new (std::nothrow) AddButtonWrapper(self);
    for (ControlWrapper* wrapper :
         {static_cast<ControlWrapper*>(tree_), static_cast<ControlWrapper*>(options_),
          static_cast<ControlWrapper*>(add_)}) {
        // References are taken before the check for failed allocations. If one of the three is
        // missing, the others hold one reference each, which ReleaseChildren later gives back.
        if (wrapper != nullptr) {
            wrapper->AddRef();
        }
    }
    if (tree_ == nullptr || options_ == nullptr || add_ == nullptr) {
        return false;
    }
    AddChild(kTreeChildId, "", tree_, SIZE{kTreeWidth, kTreeHeight}, kTreeChildStyle, 0);
    AddChild(kOptionsChildId, "", options_, SIZE{kOptionsButtonWidth, kButtonHeight},
             kOptionsChildStyle, 0);
    AddChild(kAddChildId, "", add_, SIZE{kAddButtonWidth, kButtonHeight}, kAddChildStyle, 0);
    // The observers are added only once all three wrappers exist, and each passes its events to
    // the same observer object.
    options_->Router().AddObserver(&observer_, kOptionsEvents, MJ_ALL_CODES);
    tree_->Router().AddObserver(&observer_, kTreeEvents, MJ_ALL_CODES);
    add_->Router().AddObserver(&observer_, kAddEvents, kAddCodes);
    return true;
}

void VisualFavoritesWindow::SetHostFont(CMJWindow& control) {
    HFONT font = nullptr;
    GetFont(&font);
    // Without a font from the host the control keeps the one it has.
    if (font != nullptr) {
        auto* wrapped = new CMJFont(font);
        control.SetFont(wrapped, TRUE);
        delete wrapped;
    }
}

void VisualFavoritesWindow::AfterCreated(const PanelChild& child) {
    switch (child.id) {
        case kOptionsChildId:
            // The menu can be filled only now that the button's control has been created.
            FillOptionsMenu();
            break;
        case kTreeChildId:
            SetHostFont(tree_->Tree());
            break;
        case kAddChildId: {
            char text[kAddButtonTextSize];
            LoadWindowString(kStringAddButton, text, sizeof text);
            CMJImageButton& button = add_->Button();
            button.SetTitle(text);
            SetHostFont(button);
            button.SetButtonImage(kPanelIcon);
            // Starts disabled; UpdateCommandStates enables it when the player has a clip.
            add_->Enable(0);
            break;
        }
        default:
            break;
    }
}

// ---- Layout

int VisualFavoritesWindow::BuildLayout(PanelLayout& layout) {
    if (add_ == nullptr || options_ == nullptr) {
        return 0;  // not attached yet
    }
    ComputeDefaultSize(kPanelWidth, kPanelHeight);
    layout.SetContainerRect(RECT{0, 0, defaultSize_.cx, defaultSize_.cy});

    // The Add button's width comes from the minimum its content needs, and it must be known first
    // because the Options button is placed and sized from it.
    const int addWidth = AddButtonWidth(add_->Button().GetMinimumSize().cx);
    const OptionsButtonSpan options = OptionsButtonPlacement(options_->ImageWidth(), addWidth);

    AddLayoutItem(layout, kTreeChildId, POINT{kTreeX, kTreeY}, SIZE{kTreeWidth, kTreeHeight},
                  kTreeLayout);
    AddLayoutItem(layout, kAddChildId, POINT{kAddButtonX, kButtonRowY},
                  SIZE{addWidth, kButtonHeight}, kAddLayout);
    AddLayoutItem(layout, kOptionsChildId, POINT{options.x, kButtonRowY},
                  SIZE{options.width, kButtonHeight}, kOptionsLayout);
    return 1;
}

// ---- Painting: the tree sits in a sunken white well on the 3-D face.

HRESULT VisualFavoritesWindow::PaintBackground(HDC* dc) {
    if (dc == nullptr || *dc == nullptr) {
        return E_FAIL;
    }
    CMJDC paint(*dc);
    const LONG width = size_.cx;
    paint.FillRect(RECT{0, 0, width, size_.cy}, CMJDrawHelper::Get3dFaceBrush());
    // Stays zero when there is no layout or no tree item; the well is then one pixel high.
    SIZE tree{0, 0};
    if (ILayoutItem* item = Layout() != nullptr ? Layout()->FindItem(kTreeChildId) : nullptr) {
        item->GetSize(&tree);
    }
    // Leaves one extra row for the frame. For a tree 180 high, bottom is 181: the white area ends
    // there and the highlight line is drawn at y 181.
    const LONG bottom = tree.cy + 1;
    paint.FillRect(RECT{0, 0, width, bottom}, CMJDrawHelper::GetWindowBrush());
    // The caller's pen is remembered and put back at the end, since the device context is not the
    // window's own.
    const HPEN previous = paint.SelectPen(CMJDrawHelper::Get3dShadowPen());
    paint.DrawLine(0, 0, width, 0);
    paint.DrawLine(0, 0, 0, bottom);
    paint.SelectPen(CMJDrawHelper::Get3dHighlightPen());
    paint.DrawLine(0, bottom, width, bottom);
    // The last column inside the panel is width - 1; a line at width would fall outside it.
    paint.DrawLine(width - 1, 0, width - 1, bottom);
    paint.SelectPen(previous);
    return S_OK;
}

// ---- Showing and detaching

HRESULT VisualFavoritesWindow::Show(LONG flag) {
    if (flag) {
        // Registration waits for the first show, so a panel that is never shown does not load the
        // favorites. Hiding skips this whole block.
        if (!firstShown_) {
            FirstShow();
        }
        // Runs at every show, so the items match the player's state at that moment.
        UpdateCommandStates();
    }
    return PanelBase::Show(flag);
}

HRESULT VisualFavoritesWindow::Detach() {
    if (owner_ != nullptr) {
        owner_->RemoveFavoritesObserver(static_cast<IFavoritesObserver*>(this));
    }
    // The notifier and the registry are both reached through the host's site, so they are asked
    // for before the base class detaches.
    if (const auto notifier = InterfacePtr<IPlayerNotifier>::Adopt(QueryPlayerNotifier())) {
        notifier->RemoveStateSink(this);
    }
    if (const auto registry = InterfacePtr<ICommandTargetRegistry>::Adopt(QueryCommandRegistry())) {
        registry->UnregisterCommandTarget(this);
    }
    // A panel attached again registers again at its next Show.
    firstShown_ = 0;
    // Also keeps SaveExpandedFolders from writing the preference until the next first show has
    // registered the window.
    registered_ = 0;
    return PanelBase::Detach();
}

// ---- Events of the children

BOOL VisualFavoritesWindow::Observer::OnEvent(CMJEvent& event) {
    // A command may end with the host letting the panel go; it stays until the event is done.
    const auto keepAlive = InterfacePtr<IPanel>::Share(static_cast<IPanel*>(&window_));
    return window_.OnChildEvent(event);
}

// Sorts events by type: messages, then keys from the tree, then control events. TRUE means the
// event was handled here, FALSE that it was not.
BOOL VisualFavoritesWindow::OnChildEvent(CMJEvent& event) {
    if (event.GetType() == MJEVENT_MESSAGE) {
        // PostRefresh posts this message to the tree's window, and its arrival here starts the
        // rebuild; other messages are left alone.
        if (event.GetCode() != kRefreshTreeMessage) {
            return FALSE;
        }
        RefreshTree();
        return TRUE;
    }
    CMJRouter* source = event.GetSource();
    // A key event may name either the tree control or its router as the source, so both are
    // accepted.
    if (event.GetType() == MJEVENT_KEY && tree_ != nullptr &&
        (source == &tree_->Tree() || source == &tree_->Router())) {
        // OnTreeKey claims only Delete and F2, so other keys are reported as not handled.
        return OnTreeKey(static_cast<int>(event.GetParam1())) ? TRUE : FALSE;
    }
    if (event.GetType() != MJEVENT_CONTROL) {
        return FALSE;
    }
    if (options_ != nullptr && source == &options_->Router()) {
        if (event.GetCode() == MJCODE_CLICKED) {
            // Texts and states are refreshed on the click, so they match the present selection.
            UpdateOptionsMenu();
        } else if (event.GetCode() == MJCODE_MENU_CHOSEN) {
            // The second parameter carries the id of the chosen item.
            OnOptionsCommand(static_cast<DWORD>(event.GetParam2()));
        }
        return TRUE;
    }
    if (add_ != nullptr && source == add_->GetControl()) {
        RunCommand(kCmdAddCurrentClip);
        return TRUE;
    }
    // Tree events are recognised by the child id in the first parameter, not by their source, so
    // this test comes after the two buttons have been ruled out.
    if (tree_ != nullptr && event.GetParam1() == kTreeChildId) {
        OnTreeEvent(event.GetCode());
        return TRUE;
    }
    return FALSE;
}
