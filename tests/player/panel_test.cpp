// The Visual Favorites panel in the player's window: docked at the left of the video or
// floating in its own frame, shown and hidden from the View menu, its placement restored at the
// next start, the compact font that keeps its Add to Favorites button clear of the Options
// button, and its context menu on a right click.
#include <QAction>
#include <QSplitter>
#include <QWidget>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "mjgui/Automation.h"
#include "mjgui/Button.h"
#include "mjgui/TreeControl.h"
#include "ui/MainWindow.h"
#include "ui/PanelHost.h"

namespace {

using player_test::FavoriteText;
using player_test::SessionTest;

// The panel is checked from both of its sides: the Qt widgets that hold it, and the controls
// inside it that are found by the ids below. Changes go in through MainWindow's actions or by
// moving and closing the frame, and results are read from PanelHost, the widget named panelDock
// and the controls' rectangles. After a change Pump has to run before sizes and visibility are
// read. Tests about remembered placement call RestartPlayer in the middle and then fetch the frame
// again.
constexpr UINT kTree = 5201;
constexpr UINT kOptionsButton = 5202;
constexpr UINT kAddButton = 5203;
constexpr UINT kPlayCommand = 2003;

class PanelTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Empties the automation record, so that the context menu test can expect exactly one
        // entry of its own.
        MJAutomationReset();
    }

    PanelHost& Panel() { return Session().Window()->Panel(); }
    QWidget* DockArea() { return Session().Window()->findChild<QWidget*>("panelDock"); }
    // A control of the panel, wherever the panel is.
    CMJWindow* Control(UINT id) {
        // The site window is asked for on each call and not kept, so the search goes to the place
        // where the panel is now, docked or floating. Callers check the result for null.
        MJAutoDialog site(Panel().SiteWindow());
        return site.FindControl(id);
    }
    // The menu action is a toggle, so on is the state expected afterwards and not one that gets
    // set. Float(true) on a panel that floats already would dock it and fail the assertion.
    void Float(bool on) {
        Session().Window()->FloatPanelAction()->trigger();
        Pump();
        ASSERT_EQ(Panel().IsFloating(), on);
    }
    static void Pump() { player_test::Pump(); }
};

TEST_F(PanelTest, TheTreeAndItsButtonsSitDockedAtTheLeftOfTheVideo) {
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""}});
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_FALSE(Panel().IsFloating());
    QWidget* dock = DockArea();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->x(), 0);
    EXPECT_GE(dock->width(), 166);
    auto* splitter = qobject_cast<QSplitter*>(dock->parentWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->indexOf(dock), 0);  // the video is at index 1, to its right
    CMJWindow* tree = Control(kTree);
    ASSERT_NE(tree, nullptr);
    RECT rect;
    tree->GetRect(&rect);
    // One pixel stays free at each side: in a dock 200 pixels wide the tree runs from 1 to 199.
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.right, dock->width() - 1);  // the tree fills the width of the dock
    EXPECT_TRUE(Session().Window()->ShowPanelAction()->isChecked());
}

TEST_F(PanelTest, TheViewMenuFloatsDocksHidesAndShowsIt) {
    StartPlayer();
    Float(true);
    QWidget* frame = Panel().FloatingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(DockArea()->isVisible());
    EXPECT_TRUE(Session().Window()->FloatPanelAction()->isChecked());
    Float(false);
    EXPECT_TRUE(DockArea()->isVisible());
    // Once the panel is docked the host has no frame any more, so the pointer taken above must not
    // be used from here on.
    EXPECT_EQ(Panel().FloatingFrame(), nullptr);

    Session().Window()->ShowPanelAction()->trigger();
    Pump();
    EXPECT_FALSE(Panel().IsShown());
    // IsShown is the host's answer and IsVisible the panel's own; hiding has to reach both.
    EXPECT_EQ(Panel().Panel()->IsVisible(), 0);
    EXPECT_FALSE(DockArea()->isVisible());
    // A hidden panel cannot be floated, so the action is disabled meanwhile.
    EXPECT_FALSE(Session().Window()->FloatPanelAction()->isEnabled());
    // The same action brings the panel back, and it returns to the dock it was in before it was
    // hidden.
    Session().Window()->ShowPanelAction()->trigger();
    Pump();
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_TRUE(DockArea()->isVisible());
}

TEST_F(PanelTest, TheFirstFloatGivesRoomForTheTreeAndTheWholeCaption) {
    StartPlayer();
    Float(true);
    QWidget* frame = Panel().FloatingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(frame->width(), 240);
    EXPECT_GE(frame->height(), 360);
    ASSERT_FALSE(frame->windowTitle().isEmpty());
    // The frame must be more than twice as wide as the caption's text, which leaves space for the
    // rest of the title bar: a caption of 150 pixels needs a frame of at least 301.
    EXPECT_GT(frame->width(), frame->fontMetrics().horizontalAdvance(frame->windowTitle()) * 2);
}

TEST_F(PanelTest, ClosingTheFloatingFrameDocksThePanel) {
    StartPlayer();
    Float(true);
    // close() sends the frame a close event, as its close button would. The panel has to survive
    // that and move back to the dock, still shown.
    Panel().FloatingFrame()->close();
    Pump();
    EXPECT_FALSE(Panel().IsFloating());
    EXPECT_TRUE(DockArea()->isVisible());
    EXPECT_TRUE(Panel().IsShown());
}

TEST_F(PanelTest, AFloatingPanelComesBackWhereItWasWithItsSize) {
    StartPlayer();
    Float(true);
    QWidget* frame = Panel().FloatingFrame();
    const QSize defaultSize = Panel().PanelSize();
    frame->move(300, 210);
    frame->resize(260, 430);
    Pump();
    // The panel laid itself out for the frame's new size, which stays as the user made it.
    const QSize resized = Panel().PanelSize();
    EXPECT_EQ(resized.width(), 260);
    // Width is compared exactly but height only as having grown, so the test does not depend on
    // how much of the frame's height the panel itself gets.
    EXPECT_GT(resized.height(), defaultSize.height());
    EXPECT_EQ(frame->size(), QSize(260, 430));
    // The second size is lower than the first, so a layout that held the frame at its earlier
    // height of 430 would show here. It is also the size the restart has to bring back.
    frame->resize(280, 400);
    Pump();
    EXPECT_EQ(frame->size(), QSize(280, 400));
    RestartPlayer();
    ASSERT_TRUE(Panel().IsFloating());
    // The old frame belonged to the session before the restart, so the pointer is fetched anew.
    frame = Panel().FloatingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pos(), QPoint(300, 210));
    EXPECT_EQ(frame->size(), QSize(280, 400));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(PanelTest, ADockedPanelKeepsItsWidthAndAHiddenOneStaysHidden) {
    StartPlayer();
    auto* splitter = qobject_cast<QSplitter*>(DockArea()->parentWidget());
    // QSplitter fits the given sizes to the width it really has, so 240 is a request. The
    // assertion after Pump makes sure the dock got it before the restart is judged by it.
    splitter->setSizes({240, 500});
    Pump();
    ASSERT_EQ(DockArea()->width(), 240);
    RestartPlayer();
    EXPECT_FALSE(Panel().IsFloating());
    EXPECT_EQ(DockArea()->width(), 240);
    Session().Window()->ShowPanelAction()->trigger();
    RestartPlayer();
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_FALSE(DockArea()->isVisible());
    // The width has to outlast a whole start in which the dock was hidden: 240 is set in the first
    // session, unseen at the third start, and expected again as soon as the panel is shown.
    Session().Window()->ShowPanelAction()->trigger();
    Pump();
    EXPECT_EQ(DockArea()->width(), 240);
}

TEST_F(PanelTest, TheAddButtonFitsItsRowBesideTheOptionsButton) {
    StartPlayer();
    // The cast is needed for GetMinimumSize. A null result means either that the control is
    // missing or that it is of another type.
    auto* add = dynamic_cast<XMJImageButton*>(Control(kAddButton));
    CMJWindow* options = Control(kOptionsButton);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(options, nullptr);
    SIZE minimum{0, 0};
    add->GetMinimumSize(&minimum);
    EXPECT_LE(minimum.cx, 97);
    RECT addRect, optionsRect;
    add->GetRect(&addRect);
    options->GetRect(&optionsRect);
    // The right edge of a RECT lies just outside the button, so strictly less means at least one
    // free pixel between the two. Equal tops below show that they share a row.
    EXPECT_LT(addRect.right, optionsRect.left);
    EXPECT_EQ(addRect.top, optionsRect.top);
}

TEST_F(PanelTest, TheAddButtonFollowsTheClip) {
    StartPlayer();
    CMJWindow* add = Control(kAddButton);
    ASSERT_NE(add, nullptr);
    // Nothing has been opened yet, so there is no clip to add; opening one below has to enable the
    // button.
    EXPECT_FALSE(add->IsEnabled());
    Session().Window()->OpenLocation(QString::fromStdString(Clip("a.wav", 60000)));
    Advance(0);
    EXPECT_TRUE(add->IsEnabled());
}

TEST_F(PanelTest, ARightClickShowsTheContextMenuAndSendsTheChoice) {
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""}});
    Clip("morning.wav", 60000);
    auto* tree = dynamic_cast<CMJTreeControl*>(Control(kTree));
    ASSERT_NE(tree, nullptr);
    const DWORD folder = tree->GetRootItem();
    // The favorite is a child of the folder's node, so the folder is opened first to give the item
    // a rectangle that can be clicked.
    tree->Expand(folder);
    const DWORD favorite = tree->GetChildItem(folder);
    Pump();
    RECT item;
    ASSERT_TRUE(tree->GetItemRect(favorite, &item));
    // The choice is queued before the click, because it has to be waiting when the menu opens.
    MJAutomationOnNextMenu(kPlayCommand);
    // The point lies 20 pixels in from the item's left edge and halfway down: an item from 18 to
    // 36 is clicked at 27.
    ASSERT_TRUE(MJAutoMouse(tree, MJMouseDown, item.left + 20, (item.top + item.bottom) / 2, TRUE));
    Pump();
    ASSERT_EQ(MJAutomationHistory().size(), 1u);
    EXPECT_EQ(MJAutomationHistory()[0].kind, MJAutomationRecord::Menu);
    EXPECT_EQ(MJAutomationHistory()[0].result, static_cast<int>(kPlayCommand));
    Advance(0);
    EXPECT_EQ(Session().Player().Url(), "mjm://morning.wav");
    EXPECT_EQ(Session().Player().GetState(), HOST_PLAYER_PLAYING);
    EXPECT_EQ(EngineCalls().back(), "play");
}

}  // namespace
