// The panel shell: interface queries and their forwarding to the site, attaching and detaching,
// the fixed slots, showing and the registrations of the first show, floating and docking with
// the frame, the frame's events and the background it paints.
#include <gtest/gtest.h>

#include "PanelHost.h"
#include "visual/AddButtonWrapper.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/PanelFrame.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesFactory.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the panel through its life against a host that records calls, and checks the returned
// values, the state of the controls and the log. Attach creates the three children in the dock
// window, the first Show registers the panel with the manager, the player notifier and the command
// target registry, and Detach undoes both. Float moves the children into a PanelFrame and Dock
// brings them back. The host's objects write to one log, so tests can check the order of calls
// across them. Query returns an interface as a bare address for identity checks.
void* Query(IUnknown* object, REFIID iid) {
    // Starts as a non-null value, so the check below proves that a failed query sets the pointer
    // to null.
    void* out = reinterpret_cast<void*>(1);
    if (object->QueryInterface(iid, &out) != S_OK) {
        EXPECT_EQ(nullptr, out);
        return nullptr;
    }
    // The reference is given back at once because callers mostly compare the address. The pointer
    // stays usable only while someone else holds the object, as the fixture does for the panel.
    static_cast<IUnknown*>(out)->Release();
    return out;
}

class PanelShellTest : public PanelTest {};

TEST_F(PanelShellTest, AnswersItsOwnInterfacesWithOneIdentity) {
    IPanel* panel = window;
    EXPECT_EQ(static_cast<void*>(panel), Query(panel, IID_IUnknown));
    EXPECT_EQ(static_cast<void*>(panel), Query(panel, IID_IPanel));
    // Each base interface of the window has its own address inside the object, so the expected
    // pointer must be cast to that very interface before it becomes void*.
    EXPECT_EQ(static_cast<void*>(static_cast<ICommandTarget*>(window)),
              Query(panel, IID_ICommandTarget));
    EXPECT_EQ(static_cast<void*>(static_cast<IFavoritesObserver*>(window)),
              Query(panel, IID_IFavoritesObserver));
    EXPECT_EQ(static_cast<void*>(static_cast<IPlayerStateSink*>(window)),
              Query(panel, IID_IPlayerStateSink));
    EXPECT_EQ(static_cast<void*>(window->LayoutContainer()), Query(panel, IID_ILayoutContainer));
    EXPECT_EQ(static_cast<void*>(static_cast<IPanelIdentity*>(window)),
              Query(panel, IID_IPanelIdentity));
    // Every interface reaches the same object.
    auto* target = static_cast<ICommandTarget*>(Query(panel, IID_ICommandTarget));
    // COM identity: asking for IUnknown through any interface must give the same pointer, so
    // starting from the command target must lead back to the panel's address.
    EXPECT_EQ(static_cast<void*>(panel), Query(target, IID_IUnknown));
    // With no site attached there is nobody to pass the query on to, so interfaces the panel lacks
    // come back as null.
    EXPECT_EQ(nullptr, Query(panel, IID_ICommandTargetRegistry));
    EXPECT_EQ(nullptr, Query(panel, IID_IPreferences));
}

TEST_F(PanelShellTest, PassesOtherQueriesToTheAttachedSite) {
    Attach();
    EXPECT_EQ(static_cast<void*>(static_cast<ICommandTargetRegistry*>(&host.commandTargets)),
              Query(Panel(), IID_ICommandTargetRegistry));
    EXPECT_EQ(static_cast<void*>(static_cast<IPreferences*>(&host.preferences)),
              Query(Panel(), IID_IPreferences));
    EXPECT_EQ(nullptr, Query(Panel(), IID_IPlayerControl));
    // The site is asked before the panel's own identity interface.
    IPanel* other = NewVisualFavoritesWindow(nullptr);
    // The factory hands out the object without a counted reference, so this AddRef is the one that
    // keeps it alive. Without it, the first Release inside Query would bring the count to zero.
    other->AddRef();
    host.panelSite.Answer(IID_IPanelIdentity, other);
    void* identity = Query(other, IID_IPanelIdentity);
    EXPECT_NE(nullptr, identity);
    EXPECT_EQ(identity, Query(Panel(), IID_IPanelIdentity));
    // The site must stop answering with the other panel before that panel is released. The count
    // of 0 on the next line also shows that the forwarded queries left no reference behind.
    host.panelSite.Answer(IID_IPanelIdentity, nullptr);
    EXPECT_EQ(0u, other->Release());
    EXPECT_EQ(static_cast<void*>(static_cast<IPanelIdentity*>(window)),
              Query(Panel(), IID_IPanelIdentity));
}

TEST_F(PanelShellTest, AttachNeedsASiteWithAPanelSite) {
    EXPECT_EQ(E_FAIL, window->Attach(nullptr, 7));
    EXPECT_EQ(E_FAIL, window->Attach(&host.context, 7));
    // A failed Attach leaves no children behind, and the same window can still be attached
    // properly afterwards.
    EXPECT_EQ(0, window->GetChildCount());
    Attach();
    EXPECT_EQ(3, window->GetChildCount());
    EXPECT_EQ(7u, window->PanelId());
    // The count covers the failed attempts too, so only the successful Attach asked for the parent
    // window.
    EXPECT_EQ(1, host.log.Count("PanelSite.GetParentWindow()"));
    // The children live in the host's dock window.
    EXPECT_EQ(&dock->Dock(), window->Tree()->GetControl()->GetParent());
    EXPECT_EQ(kTreeChildId, window->Tree()->GetId());
    EXPECT_EQ(kOptionsChildId, window->OptionsButton()->GetId());
    EXPECT_EQ(kAddChildId, window->AddButton()->GetId());
    EXPECT_EQ(S_OK, window->SetPanelId(9));
    EXPECT_EQ(9u, window->PanelId());
}

// Runs on a panel that was never attached, so these answers depend on no site. The calls are made
// while the table is filled; the loop only compares.
TEST_F(PanelShellTest, FixedSlotsAnswerTheirValues) {
    IPanel* p = window;
    const struct {
        const char* slot;
        LONG value, expected;
    } cases[] = {
        {"6", p->Reserved6(5), 0},
        {"7", p->Reserved7(5), -1},
        {"8", p->Reserved8(), 0},
        {"9", p->Reserved9(5), -1},
        {"10", p->Reserved10(5), 1},
        {"11", p->Reserved11(1, 2), 0},
        {"21", p->Capability21(), 0},
        {"22", p->Capability22(), 1},
        {"23", p->Capability23(), 0},
        {"36", p->Capability36(), 1},
        {"37", p->Capability37(), 1},
        {"38", p->Capability38(), 1},
        {"40", p->Capability40(), 1},
        {"41", p->Capability41(), 1},
        {"42", p->Reserved42(5), E_NOTIMPL},
        {"43", p->Capability43(), 1},
        {"45", p->Reserved45(5), 0},
        {"46", p->Reserved46(5), 0},
        {"27", p->IsFloating(), 0},
        {"44", static_cast<LONG>(p->GetPanelCode()), 0x4641564F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, c.value) << "slot " << c.slot;
    }
    char title[256] = "x";
    // The text is written in full although 0 is passed, so the buffer has to be large enough by
    // itself.
    EXPECT_EQ(S_OK, p->GetTitle(title, 0));
    EXPECT_STREQ("My Favorites", title);
    EXPECT_EQ(S_OK, p->GetSecondTitle(title, 0));
    // The buffer still held the first title, so an empty string here means the call did write to
    // it.
    EXPECT_STREQ("", title);
    RECT rect;
    // The container and the window's command target each have a Request4 with a different answer,
    // so it matters which interface the call goes through.
    EXPECT_EQ(E_FAIL, window->LayoutContainer()->Request4(0));
    EXPECT_EQ(S_OK, window->LayoutContainer()->GetRect(&rect));
    EXPECT_EQ(0, static_cast<ICommandTarget*>(window)->Request4(0));
}

TEST_F(PanelShellTest, TheFirstShowRegistersOnceAndDetachUndoesIt) {
    Attach();
    const Strings registrations = {"AddFavoritesObserver", "Load", "AddStateSink",
                                   "RegisterCommandTarget"};
    EXPECT_EQ(S_OK, window->Show(1));
    // Hiding does not undo the registrations, and the second Show(1) adds none: each call is in
    // the log once. CallsOf keeps the order, so the observer is known to be added before Load
    // runs.
    EXPECT_EQ(S_OK, window->Show(0));
    EXPECT_EQ(S_OK, window->Show(1));
    EXPECT_EQ((Strings{"Manager.AddFavoritesObserver(ptr)", "Manager.Load()",
                       "PlayerNotifier.AddStateSink(ptr)",
                       "CommandTargetRegistry.RegisterCommandTarget(ptr)"}),
              CallsOf(registrations));
    ASSERT_EQ(1u, host.commandTargets.Targets().size());
    EXPECT_EQ(static_cast<ICommandTarget*>(window), host.commandTargets.Targets()[0]);
    ASSERT_EQ(1u, manager.Observers().size());
    EXPECT_EQ(static_cast<IFavoritesObserver*>(window), manager.Observers()[0]);

    EXPECT_EQ(S_OK, window->Detach());
    EXPECT_EQ(
        (Strings{"Manager.RemoveFavoritesObserver(ptr)", "PlayerNotifier.RemoveStateSink(ptr)",
                 "CommandTargetRegistry.UnregisterCommandTarget(ptr)"}),
        CallsOf({"RemoveFavoritesObserver", "RemoveStateSink", "UnregisterCommandTarget"}));
    EXPECT_TRUE(host.commandTargets.Targets().empty());
    EXPECT_TRUE(host.notifier.Sinks().empty());
    EXPECT_TRUE(manager.Observers().empty());
    EXPECT_EQ(0, window->GetChildCount());
}

TEST_F(PanelShellTest, APanelAttachedAgainRegistersAgainAtItsNextShow) {
    AttachAndShow();
    window->Detach();
    Attach();
    window->Show(1);
    // The log has two registrations but the registry holds one target, because Detach took the
    // first one out.
    EXPECT_EQ(2u, CallsOf({"RegisterCommandTarget"}).size());
    EXPECT_EQ(1u, host.commandTargets.Targets().size());
    // The refresh is finished by the message loop, so the pending flag is read after the messages
    // have run.
    ProcessMessages();
    EXPECT_FALSE(window->IsRefreshPending());
}

TEST_F(PanelShellTest, ShowingShowsAndHidesTheDockedChildren) {
    Attach();
    window->Show(1);
    EXPECT_EQ(1, window->IsVisible());
    EXPECT_TRUE(window->Tree()->GetControl()->IsShown());
    // Request5(0) answers the opposite of IsVisible: 0 while the panel is shown and 1 once it is
    // hidden.
    EXPECT_EQ(0, window->Request5(0));
    window->Show(0);
    EXPECT_EQ(0, window->IsVisible());
    EXPECT_FALSE(window->Tree()->GetControl()->IsShown());
    EXPECT_FALSE(window->AddButton()->GetControl()->IsShown());
    EXPECT_EQ(1, window->Request5(0));
    EXPECT_EQ(1, window->Request5(3));
}

TEST_F(PanelShellTest, FloatsInItsFrameAndDocksBack) {
    AttachAndShow();
    EXPECT_EQ(E_FAIL, window->Dock());
    ASSERT_EQ(S_OK, window->Float(POINT{500, 400}));
    EXPECT_EQ(E_FAIL, window->Float(POINT{10, 10}));
    EXPECT_EQ(1, window->IsFloating());
    PanelFrame* frame = window->Frame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(frame, window->Tree()->GetControl()->GetParent());
    EXPECT_EQ(frame, window->OptionsButton()->GetControl()->GetParent());
    char caption[64];
    frame->GetTitle(caption, sizeof caption);
    EXPECT_STREQ("My Favorites", caption);
    EXPECT_EQ(0x80001u, frame->GetStyle());
    // The children keep the panel's layout inside the frame.
    RECT tree;
    window->Tree()->GetControl()->GetRect(&tree);
    // The tree sits at 1,1 in the frame: the screen position given to Float moves the frame and is
    // not added to the children.
    EXPECT_EQ(1, tree.left);
    EXPECT_EQ(1, tree.top);
    SIZE outer, decoration, frameSize;
    window->GetOuterSize(&outer);
    CMJSystemInfo::GetFrameSize(&decoration, 0);
    // The outer size is the panel's default 166x200 plus the frame's decoration, and the frame
    // itself is given that size.
    EXPECT_EQ(166 + decoration.cx, outer.cx);
    EXPECT_EQ(200 + decoration.cy, outer.cy);
    frame->GetSize(&frameSize);
    EXPECT_EQ(outer.cx, frameSize.cx);

    // Shown and hidden through the frame.
    EXPECT_EQ(0, window->IsVisible());
    window->Show(1);
    EXPECT_EQ(1, window->IsVisible());
    EXPECT_TRUE(frame->IsShown());
    window->Show(0);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(0, window->IsVisible());
    window->Show(1);

    EXPECT_EQ(S_OK, window->Dock());
    EXPECT_EQ(0, window->IsFloating());
    // Dock destroys the frame's window but keeps the object, so this pointer may still be used,
    // and the next Float builds a new window in the same object.
    EXPECT_FALSE(frame->IsValid());
    EXPECT_EQ(&dock->Dock(), window->Tree()->GetControl()->GetParent());
    EXPECT_EQ(E_FAIL, window->Dock());
    // The frame object is used again.
    EXPECT_EQ(S_OK, window->Float(POINT{20, 30}));
    EXPECT_EQ(frame, window->Frame());
    EXPECT_EQ(S_OK, window->Dock());
}

TEST_F(PanelShellTest, TheFloatingFrameReportsWhereItReallyIs) {
    // The host window is not at the screen's origin (it is at 300, 200), which must not count.
    AttachAndShow();
    ASSERT_EQ(S_OK, window->Float(POINT{500, 400}));
    window->Show(1);
    // The frame's move events arrive through the message loop, so the position is read after they
    // have been handled.
    ProcessMessages();
    POINT at{0, 0};
    window->GetPosition(&at);
    EXPECT_EQ(500, at.x);
    EXPECT_EQ(400, at.y);

    // Moved by the user: the frame's move event records the new place.
    window->Frame()->Move(620, 450);
    ProcessMessages();
    window->GetPosition(&at);
    EXPECT_EQ(620, at.x);
    EXPECT_EQ(450, at.y);

    // Moved by the host, and floated again where the host saved it.
    window->SetPosition(POINT{40, 60});
    ProcessMessages();
    window->GetPosition(&at);
    EXPECT_EQ(40, at.x);
    EXPECT_EQ(60, at.y);
    window->Dock();
    // Goes round once: the position read from the floating frame is given back to Float and must
    // come out the same. An offset from the decoration or the host window would make the panel
    // creep at each save and restore.
    ASSERT_EQ(S_OK, window->Float(at));
    window->Show(1);
    ProcessMessages();
    POINT again{0, 0};
    window->GetPosition(&again);
    EXPECT_EQ(at.x, again.x);
    EXPECT_EQ(at.y, again.y);
}

TEST_F(PanelShellTest, TheFrameTellsTheSiteOfClosingAndOfMovesItWantsToHear) {
    AttachAndShow();
    window->Float(POINT{500, 400});
    window->Show(1);
    ProcessMessages();
    PanelFrame* frame = window->Frame();

    // Marked after the messages of the first show have run, so the moves that showing causes are
    // not counted.
    const size_t mark = host.log.Mark();
    CMJEvent close(MJEVENT_WINDOW, MJCODE_WINDOW_CLOSE, frame);
    // The frame reports the event as handled and stays shown: closing is passed to the site as a
    // notification, and the frame does not hide itself.
    EXPECT_TRUE(frame->OnEvent(close));
    EXPECT_TRUE(frame->IsShown());
    frame->Move(510, 400);
    ProcessMessages();
    host.panelSite.wantsFrameMoves = 1;
    frame->Move(520, 400);
    ProcessMessages();
    // The close gives the first notification. The first move asks the site, gets no and sends
    // nothing; the second move asks again, gets yes and sends the last entry. The answer is not
    // remembered between moves.
    EXPECT_EQ((Strings{"PanelSite.PanelFrameNotify(7, 1)", "PanelSite.WantsFrameMoves(7)",
                       "PanelSite.WantsFrameMoves(7)", "PanelSite.PanelFrameNotify(7, 1)"}),
              host.log.TextsSince(mark));
}

TEST_F(PanelShellTest, TheFrameMayBeSizedFreelyUpTo5000Pixels) {
    AttachAndShow();
    window->Float(POINT{0, 0});
    MINMAXINFO limits{};
    CMJEvent ask(MJEVENT_MESSAGE, WM_GETMINMAXINFO, window->Frame(), 0,
                 reinterpret_cast<LPARAM>(&limits));
    EXPECT_TRUE(window->Frame()->OnEvent(ask));
    EXPECT_EQ(0, limits.ptMinTrackSize.x);
    EXPECT_EQ(5000, limits.ptMaxTrackSize.x);
    EXPECT_EQ(5000, limits.ptMaxTrackSize.y);
    // The limit holds for sizes set by the program as well as for the user's dragging: 7000 is cut
    // to 5000.
    window->SetSize(SIZE{7000, 7000});
    SIZE size;
    window->Frame()->GetSize(&size);
    EXPECT_EQ(5000, size.cx);
}

TEST_F(PanelShellTest, GetFontAsksTheSite) {
    HFONT font = nullptr;
    EXPECT_EQ(E_FAIL, window->GetFont(&font));
    const CMJFont hostFont("DejaVu Sans", 8);
    host.panelSite.font = hostFont.GetHandle();
    Attach();
    EXPECT_EQ(S_OK, window->GetFont(&font));
    EXPECT_EQ(hostFont.GetHandle(), font);
    // The tree and the Add button were given it.
    EXPECT_EQ(window->Tree()->GetControl()->GetFont(),
              window->AddButton()->GetControl()->GetFont());
    // The site's failure is passed on as it is, even though the site still has a font handle.
    host.panelSite.fontResult = E_FAIL;
    EXPECT_EQ(E_FAIL, window->GetFont(&font));
    host.panelSite.font = nullptr;
}

TEST_F(PanelShellTest, TheAddButtonStartsDisabledWithItsTextAndPicture) {
    Attach();
    CMJImageButton& add = window->AddButton()->Button();
    char text[80];
    add.GetTitle(text, sizeof text);
    EXPECT_STREQ("Add to Favorites", text);
    // Asserted rather than expected, because the next line dereferences the image.
    ASSERT_NE(nullptr, add.GetButtonImage());
    EXPECT_EQ(16, add.GetButtonImage()->GetWidth());
    EXPECT_FALSE(add.IsEnabled());
    EXPECT_EQ(55, window->OptionsButton()->ImageWidth());
    ASSERT_NE(nullptr, window->OptionsButton()->Button().GetPopupMenu());
}

TEST_F(PanelShellTest, RefreshColorsGivesTheButtonsTheFaceColourAgain) {
    Attach();
    // Both buttons first get a colour that differs from the face colour. Otherwise the colour they
    // were created with would satisfy the checks even if RefreshColors did nothing.
    window->AddButton()->Button().SetButtonFaceColor(RGB(1, 2, 3));
    window->OptionsButton()->Button().SetButtonFaceColor(RGB(1, 2, 3));
    EXPECT_EQ(S_OK, window->RefreshColors());
    EXPECT_EQ(CMJDrawHelper::Get3dFaceColor(), window->AddButton()->Button().GetButtonFaceColor());
    EXPECT_EQ(CMJDrawHelper::Get3dFaceColor(),
              window->OptionsButton()->Button().GetButtonFaceColor());
}

TEST_F(PanelShellTest, PaintsTheTreeIntoASunkenWhiteWell) {
    Attach();
    CMJBitmapImage image;
    image.CreateCompatible(nullptr, 166, 200);
    {
        // The device context lives in its own block, so it has let go of the bitmap before the
        // pixels are read below.
        CMJMemoryDC dc;
        dc.SelectBitmap(&image);
        HDC handle = dc.GetHandle();
        EXPECT_EQ(S_OK, window->PaintBackground(&handle));
    }
    const COLORREF shadow = CMJDrawHelper::Get3dShadowPen()->GetColor();
    const COLORREF highlight = CMJDrawHelper::Get3dHighlightPen()->GetColor();
    const COLORREF well = CMJDrawHelper::GetWindowBrush()->GetColor();
    const COLORREF face = CMJDrawHelper::Get3dFaceColor();
    // The edge lies one pixel outside the tree's rectangle (1,1)-(165,177): shadow at x 0 and y 0,
    // highlight at x 165 and y 177. Right and bottom are exclusive, so 164 and 176 are the last
    // pixels of the well, and from y 178 down the button row has the face colour.
    const struct {
        int x, y;
        COLORREF color;
    } pixels[] = {
        {0, 0, shadow},   {80, 0, shadow},       {0, 100, shadow},     {80, 100, well},
        {164, 100, well}, {165, 100, highlight}, {80, 177, highlight}, {80, 178, face},
        {80, 190, face},  {1, 176, well},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(p.color, image.GetPixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

}  // namespace
