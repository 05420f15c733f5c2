// The child control wrappers: their interfaces and identity, geometry through ILayoutItem and
// the host's hook, the player notifier, and the Options button's click at the press.
#include <gtest/gtest.h>

#include "PanelHost.h"
#include "visual/AddButtonWrapper.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

std::string Text(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// The result starts as a non-null dummy, so that a refused query must actually clear it, as COM
// requires. On success the caller owns a reference and has to release it. The interface type must
// belong to the id, because the cast from void* cannot check that.
template <typename Interface>
Interface* Query(IUnknown* object, REFIID iid) {
    void* out = reinterpret_cast<void*>(1);
    if (object->QueryInterface(iid, &out) != S_OK) {
        EXPECT_EQ(nullptr, out);
        return nullptr;
    }
    return static_cast<Interface*>(out);
}

// Records the control events a router repeats.
class EventRecorder : public CMJRouter {
public:
    // Copies the fields out of the event, so that a test can examine them after the call that
    // raised it.
    BOOL OnEvent(CMJEvent& event) override {
        events.push_back({event.GetType(), event.GetCode(), event.GetSource(), event.GetParam2()});
        return FALSE;
    }
    struct Seen {
        DWORD type, code;
        CMJRouter* source;
        LPARAM param2;
    };
    std::vector<Seen> events;
};

// Makes wrappers apart from those of the panel. Make returns one with a single reference held by
// the test, and Drop is its counterpart.
class ControlWrapperTest : public PanelTest {
protected:
    // A wrapper of its own, created in the host's dock window.
    template <typename Wrapper>
    Wrapper* Make(IUnknown* owner, DWORD id, RECT at, DWORD style = 0x10000000) {
        auto* wrapper = new Wrapper(owner);
        wrapper->AddRef();
        // Init comes before Create, and Drop undoes the two in reverse. The rectangle is turned
        // into position and size: {2,180,99,200} becomes 97 x 20 at (2,180).
        wrapper->Init();
        HWND parent = dock->DockHandle();
        const POINT position{at.left, at.top};
        const SIZE size{at.right - at.left, at.bottom - at.top};
        wrapper->Create(&parent, id, "", &position, &size, style, 0);
        return wrapper;
    }
    // The count of 0 also shows that the test has released each interface it queried and that
    // Uninit has let go of its own references.
    static void Drop(ControlWrapper* wrapper) {
        wrapper->Destroy();
        wrapper->Uninit();
        EXPECT_EQ(0u, wrapper->Release());
    }
};

TEST_F(ControlWrapperTest, EveryInterfaceLeadsToTheSameControl) {
    auto* wrapper = Make<AddButtonWrapper>(nullptr, 5203, RECT{2, 180, 99, 200});
    auto* item = Query<ILayoutItem>(wrapper, IID_ILayoutItem);
    ASSERT_NE(nullptr, item);
    auto* control = Query<IPanelControl>(item, IID_IPanelControl);
    EXPECT_EQ(static_cast<IPanelControl*>(wrapper), control);
    // COM identity: asking for IUnknown must give the same pointer whichever interface is asked.
    // The reference this query adds is not kept in a variable and is released in the loop below.
    EXPECT_EQ(static_cast<void*>(control), static_cast<void*>(Query<IUnknown>(item, IID_IUnknown)));
    auto* window = Query<IPanelControlWindow>(control, IID_IPanelControlWindow);
    ASSERT_NE(nullptr, window);
    CMJWindow* got = nullptr;
    EXPECT_EQ(S_OK, window->GetWindow(&got));
    EXPECT_EQ(wrapper->GetControl(), got);
    EXPECT_EQ(wrapper->GetControl(), window->GetControl());
    EXPECT_EQ(1, window->Request4());
    EXPECT_EQ(0, window->Request6());
    EXPECT_EQ(nullptr, Query<IUnknown>(wrapper, IID_IPanel));
    EXPECT_EQ(0u, wrapper->GetKind());
    EXPECT_EQ(5203u, wrapper->GetId());
    // Four references are due: item, control, window and the unnamed IUnknown. The item stands in
    // the list twice to cover the last one, since all the interfaces count on the same object.
    for (IUnknown* held : {static_cast<IUnknown*>(item), static_cast<IUnknown*>(control),
                           static_cast<IUnknown*>(item), static_cast<IUnknown*>(window)}) {
        held->Release();
    }
    Drop(wrapper);
}

TEST_F(ControlWrapperTest, GeometryThroughTheLayoutItem) {
    auto* wrapper = Make<AddButtonWrapper>(nullptr, 5203, RECT{2, 180, 99, 200});
    auto* item = Query<ILayoutItem>(wrapper, IID_ILayoutItem);
    RECT rect;
    EXPECT_EQ(S_OK, item->GetRect(&rect));
    EXPECT_EQ("{2,180,99,200}", Text(rect));
    // The new size follows from the edges: 166 - 111 = 55 wide and 200 - 180 = 20 high.
    const RECT target{111, 180, 166, 200};
    EXPECT_EQ(S_OK, item->SetRect(&target));
    POINT at;
    SIZE size;
    item->GetPosition(&at);
    item->GetSize(&size);
    EXPECT_EQ(111, at.x);
    EXPECT_EQ(180, at.y);
    EXPECT_EQ(55, size.cx);
    EXPECT_EQ(20, size.cy);
    // Asks the control itself, so that a wrapper which only remembered the rectangle would not
    // pass.
    wrapper->GetControl()->GetRect(&rect);
    EXPECT_EQ("{111,180,166,200}", Text(rect));
    item->Release();
    Drop(wrapper);
}

TEST_F(ControlWrapperTest, AHookThatTakesCareOfGeometryLeavesTheControlAlone) {
    // Has to come before the wrapper is made, because the wrapper finds the hook through the panel
    // when it is initialised.
    Attach();  // the panel reaches the host's hook
    host.geometry.handles = true;
    auto* wrapper = Make<TreeWrapper>(Panel(), 5301, RECT{0, 0, 50, 50});
    auto* item = Query<ILayoutItem>(wrapper, IID_ILayoutItem);
    const RECT target{10, 20, 110, 220};
    item->SetRect(&target);
    RECT rect;
    item->GetRect(&rect);
    // The layout item reports the rectangle asked for although the control still has the one it
    // was created with: once the hook says it has handled the move, the wrapper does not move the
    // control.
    EXPECT_EQ("{10,20,110,220}", Text(rect));
    wrapper->GetControl()->GetRect(&rect);
    EXPECT_EQ("{0,0,50,50}", Text(rect));
    // A hook that answers 0 leaves the work to the control.
    host.geometry.handles = false;
    item->SetRect(&target);
    wrapper->GetControl()->GetRect(&rect);
    EXPECT_EQ("{10,20,110,220}", Text(rect));
    item->Release();
    Drop(wrapper);
}

TEST_F(ControlWrapperTest, TheNotifierComesFromTheObjectGiven) {
    auto* wrapper = Make<AddButtonWrapper>(nullptr, 5203, RECT{0, 0, 10, 10});
    EXPECT_EQ(S_OK, wrapper->SetNotifier(&host.playerObject));
    ASSERT_EQ(1u, host.notifier.Sinks().size());
    // The wrapper takes player reports and does nothing with them.
    EXPECT_EQ(S_OK, host.notifier.SendStateChange(3, 1));
    // This object is refused, yet the earlier registration is gone afterwards. A failed call
    // therefore leaves the wrapper with no notifier, not with the old one.
    EXPECT_EQ(MJ_HRESULT(0x80040009), wrapper->SetNotifier(&host.context));
    EXPECT_TRUE(host.notifier.Sinks().empty());
    EXPECT_EQ(S_OK, wrapper->SetNotifier(&host.playerObject));
    // Drop calls Uninit a second time, so it has to tolerate being repeated.
    wrapper->Uninit();
    EXPECT_TRUE(host.notifier.Sinks().empty());
    Drop(wrapper);
}

TEST_F(ControlWrapperTest, ControlsAreShownEnabledAndDestroyedThroughTheWrapper) {
    auto* wrapper = Make<OptionsButtonWrapper>(nullptr, 5202, RECT{0, 0, 55, 20});
    CMJWindow* control = wrapper->GetControl();
    EXPECT_EQ(S_OK, wrapper->Show(0));
    EXPECT_FALSE(control->IsShown());
    EXPECT_EQ(S_OK, wrapper->Show(1));
    EXPECT_EQ(S_OK, wrapper->Enable(0));
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_EQ(S_OK, wrapper->Focus());
    CMJChildWindow other;
    other.Create(2, &dock->Frame(), 0, 0, 50, 50);
    HWND handle = other.GetHandle();
    // Takes the address of a window handle, as Create does. The control then names the window
    // object behind that handle as its parent.
    EXPECT_EQ(S_OK, wrapper->SetParent(&handle));
    EXPECT_EQ(&other, control->GetParent());
    // The steps of Drop are written out here so that the result of Destroy and the state right
    // after it can be checked. The control object can still be asked at that point; only its
    // window is gone.
    EXPECT_EQ(S_OK, wrapper->Destroy());
    EXPECT_FALSE(control->IsValid());
    wrapper->Uninit();
    EXPECT_EQ(0u, wrapper->Release());
}

TEST_F(ControlWrapperTest, TheOptionsButtonClicksAtThePressOnce) {
    auto* wrapper = Make<OptionsButtonWrapper>(nullptr, 5202, RECT{111, 180, 166, 200}, 0x11000000);
    EXPECT_EQ(55, wrapper->ImageWidth());
    EventRecorder recorder;
    // Listens on the wrapper's router and not on the button, because the events are repeated there
    // under the router's name.
    wrapper->Router().AddObserver(&recorder, MJ_ALL_EVENTS);
    wrapper->Button().GetPopupMenu()->AppendItem(-1, 2000, "&Organize Favorites...");
    CMJWindow* button = wrapper->GetControl();

    // The choice has to be set up before the press, as the menu opens while the press is still
    // being handled.
    MJAutomationOnNextMenu(2000);
    MJAutoMouse(button, MJMouseDown, 10, 5);
    ASSERT_EQ(2u, recorder.events.size());
    EXPECT_EQ(MJEVENT_CONTROL, recorder.events[0].type);
    EXPECT_EQ(MJCODE_CLICKED, recorder.events[0].code);
    // The click position is packed with x in the low word and y in the high word: 5 * 65536 + 10 =
    // 327690.
    EXPECT_EQ(MAKELONG(10, 5), recorder.events[0].param2);
    // The menu opened at the press; its choice comes as code 8. Both carry the wrapper's
    // router as their source.
    EXPECT_EQ(MJCODE_MENU_CHOSEN, recorder.events[1].code);
    EXPECT_EQ(2000, recorder.events[1].param2);
    for (const auto& seen : recorder.events) {
        EXPECT_EQ(&wrapper->Router(), seen.source);
    }
    // The release must add neither a second click nor another menu, so the count stays at 2.
    MJAutoMouse(button, MJMouseUp, 10, 5);
    EXPECT_EQ(2u, recorder.events.size());
    Drop(wrapper);
}

// The counterpart of the Options button test: the press may raise events, but a click must not be
// the latest of them until the button is let go.
TEST_F(ControlWrapperTest, ThePlainButtonsClickAtTheRelease) {
    auto* wrapper = Make<AddButtonWrapper>(nullptr, 5203, RECT{2, 180, 99, 200}, 0x11008300);
    EventRecorder recorder;
    wrapper->Router().AddObserver(&recorder, MJ_ALL_EVENTS);
    CMJWindow* button = wrapper->GetControl();
    MJAutoMouse(button, MJMouseDown, 10, 5);
    EXPECT_TRUE(recorder.events.empty() || recorder.events.back().code != MJCODE_CLICKED);
    MJAutoMouse(button, MJMouseUp, 10, 5);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(MJCODE_CLICKED, recorder.events.back().code);
    // Here the source is the button itself, whereas the Options button's events name the wrapper's
    // router.
    EXPECT_EQ(button, recorder.events.back().source);
    Drop(wrapper);
}

// With the panel as owner, the wrapper gets its host services by way of the panel, which must be
// attached for that. Uninit ends the link, after which the wrapper no longer names a panel.
TEST_F(ControlWrapperTest, WrappersOfAPanelReachTheHostThroughIt) {
    Attach();
    auto* wrapper = Make<AddButtonWrapper>(Panel(), 5303, RECT{0, 0, 10, 10});
    EXPECT_EQ(Panel(), wrapper->Panel());
    // Init asked the panel for the host's notifier and geometry hook; the queries went to the
    // site.
    EXPECT_GT(host.geometry.RefCount(), 0);
    wrapper->Uninit();
    EXPECT_EQ(nullptr, wrapper->Panel());
    Drop(wrapper);
}

}  // namespace
