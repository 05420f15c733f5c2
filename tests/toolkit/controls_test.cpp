// Controls notify their observers with the codes the plug-in relies on, and keep the list,
// limit and state rules of their kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::GuiTest;
using toolkit_test::MakePng;
using toolkit_test::TestResources;

// A copy of an event's fields, kept for checks after the event itself is gone. The source is a
// bare pointer and is only compared.
struct Seen {
    DWORD type;
    DWORD code;
    CMJRouter* source;
    LPARAM param1;
    LPARAM param2;
};

// Records each event it is sent and then runs the optional hook, so a hook finds its own event
// already in seen. It returns FALSE and so does not claim the event as handled.
class Observer : public CMJRouter {
public:
    BOOL OnEvent(CMJEvent& e) override {
        seen.push_back({e.GetType(), e.GetCode(), e.GetSource(), e.GetParam1(), e.GetParam2()});
        if (onEvent) {
            onEvent(e);
        }
        return FALSE;
    }
    // Events of other types are left out here but stay in seen, which is why some tests look at
    // seen.empty() instead.
    std::vector<DWORD> Codes(DWORD type = 0x80000000) const {
        std::vector<DWORD> codes;
        for (const Seen& s : seen) {
            if (s.type == type) {
                codes.push_back(s.code);
            }
        }
        return codes;
    }
    std::vector<Seen> seen;
    std::function<void(CMJEvent&)> onEvent;
};

// The frame is a fixture member, so controls that are local to a test body are destroyed before
// the parent they were created on.
class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A fatal failure in the set-up keeps the test body from running, so the tests can count
        // on a valid frame.
        ASSERT_TRUE(frame.Create(nullptr, "controls", MJFRAME_CAPTION, 10, 10, 400, 300));
        frame.Show(TRUE);
    }
    CMJFrame frame;
};

TEST_F(ControlsTest, ButtonClickReachesObserversAsCodeOne) {
    CMJButton button;
    ASSERT_TRUE(button.Create(1017, &frame, 10, 10, 80, 24, "&New"));
    Observer observer;
    button.AddObserver(&observer, 0x80000000, 1);
    ASSERT_TRUE(MJAutoClick(&button));
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_EQ(observer.seen[0].code, 1u);
    EXPECT_EQ(observer.seen[0].source, &button);
    // The first parameter carries the control ID that was given to Create.
    EXPECT_EQ(observer.seen[0].param1, 1017);
}

TEST_F(ControlsTest, DisabledOrHiddenButtonIsNotClicked) {
    CMJButton button;
    // MJWS_VISIBLE is given along with MJWS_DISABLED, so the first refusal can only come from the
    // disabled state.
    ASSERT_TRUE(button.Create(5, &frame, 10, 10, 80, 24, "x", MJWS_VISIBLE | MJWS_DISABLED));
    Observer observer;
    button.AddObserver(&observer, 0x80000000);
    EXPECT_FALSE(MJAutoClick(&button));
    // Enabled but hidden from here on, so the second refusal tests visibility on its own.
    button.Enable(TRUE);
    button.Show(FALSE);
    EXPECT_FALSE(MJAutoClick(&button));
    EXPECT_TRUE(observer.seen.empty());
}

// The Options button pattern: the press is taken over and reported as a click, the menu is
// updated in the click handler, and the toolkit then opens the menu.
class PressButton : public CMJImageButton {
public:
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetCode() == 101) {
            // Only a press whose first parameter is below 0x10000 is passed on as a click. Any
            // other press is still taken over with TRUE and observers hear nothing of it.
            if (e.GetParam1() < 0x10000) {
                CMJEvent click(0x80000000, 1, this);
                // The observers run inside this call, before the press returns to the toolkit.
                // That order lets a click handler change the menu before it opens.
                NotifyObservers(click);
            }
            return TRUE;
        }
        return CMJImageButton::OnEvent(e);
    }
};

TEST_F(ControlsTest, ButtonMenuOpensAtThePressAfterTheClickWasHandled) {
    PressButton button;
    ASSERT_TRUE(button.Create(5202, &frame, 300, 200, 55, 20, 0x11000000, 0, 0));
    CMJMenu* menu = button.CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    // A second call hands back the existing menu, so the items appended below belong to the one
    // that opens.
    EXPECT_EQ(button.CreatePopupMenu(), menu);
    menu->AppendItem(-1, 2003, "&Play");
    menu->AppendItem(-1, 2004, "Scan");
    menu->EnableItem(2004, FALSE);
    Observer observer;
    observer.onEvent = [&](CMJEvent& e) {
        if (e.GetCode() == 1) {
            menu->EnableItem(2004, TRUE);  // updated before the menu opens
        }
    };
    button.AddObserver(&observer, 0x80000000);
    // Has to be queued before the press, because the menu opens and is answered inside
    // MJAutoMouse. Item 2004 is still disabled at this point, so the choice succeeds only if the
    // click handler has enabled it by then.
    MJAutomationOnNextMenu(2004);
    ASSERT_TRUE(MJAutoMouse(&button, MJMouseDown, 5, 5));
    // Code 1 is the click and code 8 the menu choice, which carries the chosen item ID in its
    // second parameter.
    ASSERT_EQ(observer.Codes(), (std::vector<DWORD>{1, 8}));
    EXPECT_EQ(observer.seen[1].param2, 2004);
    EXPECT_EQ(MJAutomationFailures(), 0);
}

TEST_F(ControlsTest, DisabledMenuItemCannotBeChosen) {
    CMJImageButton button;
    ASSERT_TRUE(button.Create(7, &frame, 0, 0, 55, 20));
    CMJMenu* menu = button.CreatePopupMenu();
    menu->AppendItem(-1, 10, "Off");
    menu->EnableItem(10, FALSE);
    Observer observer;
    button.AddObserver(&observer, 0x80000000);
    MJAutomationOnNextMenu(10);
    MJAutoMouse(&button, MJMouseDown, 5, 5);
    // The refused choice shows up in two ways: observers hear nothing, and the automation counts
    // one failure.
    EXPECT_TRUE(observer.Codes().empty());
    EXPECT_EQ(MJAutomationFailures(), 1);
}

TEST_F(ControlsTest, ImageButtonFacesAndMinimumSize) {
    // The constructor installs this object as the provider, so it must exist before an image is
    // loaded by its ID.
    TestResources resources;
    // Four 55 x 20 faces, as the Options bitmap.
    resources.AddBitmap(101, MakePng(55, 80, [](int, int y) { return RGB(y, 0, 0); }));
    CMJImageButton strip;
    ASSERT_TRUE(strip.Create(5202, &frame, 0, 0, 55, 20, 0x11000000, 0, 0));
    EXPECT_TRUE(strip.SetButtonImage(DWORD{101}));
    SIZE size = strip.GetMinimumSize();
    EXPECT_EQ(size.cx, 55);
    // The picture is 80 high and holds four faces one below the other, so one face needs 80 / 4 =
    // 20.
    EXPECT_EQ(size.cy, 20);
    EXPECT_FALSE(strip.SetButtonImage(DWORD{999}));
    ASSERT_NE(strip.GetButtonImage(), nullptr);  // the failed load kept the old image
    EXPECT_EQ(strip.GetButtonImage()->GetHeight(), 80);

    // One picture with the text beside it grows with the text.
    CMJImageButton add;
    ASSERT_TRUE(add.Create(5203, &frame, 0, 30, 97, 20, 0x11008300, 2, 0));
    // Allocated with new because the button takes ownership, so the test must not delete it.
    auto* picture = new CMJBitmapImage;
    ASSERT_TRUE(picture->CreateCompatible(nullptr, 16, 16));
    add.SetButtonImage(picture);  // taken over
    // Measured without a title first, so that the later comparison shows what the text adds and
    // does not depend on exact font widths.
    const SIZE bare = add.GetMinimumSize();
    add.SetTitle("Add to Favorites");
    const SIZE titled = add.GetMinimumSize();
    EXPECT_GE(bare.cx, 16);
    EXPECT_GT(titled.cx, bare.cx + 40);

    add.SetPushed(TRUE);
    EXPECT_TRUE(add.IsPushed());
    add.SetPushed(FALSE);
    EXPECT_FALSE(add.IsPushed());
    add.SetButtonFaceColor(RGB(1, 2, 3));
    EXPECT_EQ(add.GetButtonFaceColor(), RGB(1, 2, 3));
}

TEST_F(ControlsTest, EditLimitCountsBytesAndOnlyUserChangesNotify) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1010, &frame, 10, 10, 200, 22));
    edit.SetLimit(4);
    Observer observer;
    edit.AddObserver(&observer, 0x80000000);
    // Six letters against a limit of four keep the first four, and the call still reports success.
    ASSERT_TRUE(MJAutoType(&edit, "abcdef"));
    char text[16];
    edit.GetText(text, sizeof text);
    EXPECT_STREQ(text, "abcd");
    EXPECT_FALSE(observer.Codes().empty());
    for (DWORD code : observer.Codes()) {
        EXPECT_EQ(code, static_cast<DWORD>(MJCODE_EDIT_CHANGE));
    }
    // Cleared so that the check after SetText cannot see events left over from the typing.
    observer.seen.clear();
    // SetText is bound neither by the limit nor by the notification rule: all 34 characters are
    // kept although the limit is 4, and observers hear nothing.
    edit.SetText("programmatic text longer than four");
    EXPECT_TRUE(observer.seen.empty());
    EXPECT_EQ(edit.GetTextLength(), 34);
    // A small buffer gets what fits and a NUL.
    char small[5];
    // The result counts the copied bytes without the NUL, so a buffer of 5 gives 4.
    EXPECT_EQ(edit.GetText(small, sizeof small), 4);
    EXPECT_STREQ(small, "prog");
}

TEST_F(ControlsTest, ReadOnlyEditRefusesTyping) {
    CMJEdit edit;
    ASSERT_TRUE(edit.Create(1000, &frame, 10, 10, 200, 22, MJWS_VISIBLE | MJES_READONLY));
    edit.SetText("12.5");
    EXPECT_TRUE(edit.IsReadOnly());
    // Reaches the control through the frame by its ID, 1000. The refusal is reported as FALSE and
    // the text set by the program stays.
    MJAutoDialog automation(&frame);
    EXPECT_FALSE(automation.Type(1000, "x"));
    char text[16];
    edit.GetText(text, sizeof text);
    EXPECT_STREQ(text, "12.5");
}

TEST_F(ControlsTest, PopupListKeepsEntriesSortedAndFindsThemIgnoringCase) {
    CMJPopupList list;
    ASSERT_TRUE(list.Create(1025, &frame, 10, 10, 200, 22));
    EXPECT_EQ(list.AddString("Rock"), 0);
    EXPECT_EQ(list.AddString("jazz"), 0);
    EXPECT_EQ(list.AddString("Blues"), 0);
    // The list is Blues, jazz, Rock by now, so Pop goes between jazz and Rock at index 2. The
    // entries before it each sorted to the front, which is why they returned 0.
    EXPECT_EQ(list.AddString("Pop"), 2);
    EXPECT_EQ(list.GetStringIndex("ROCK"), 3);
    // Case is ignored but the whole text must match: a mere beginning of an entry is not found.
    EXPECT_EQ(list.GetStringIndex("Roc"), -1);
    EXPECT_EQ(list.GetSelection(), -1);  // adding selects nothing
    ASSERT_TRUE(list.SetSelection(list.GetStringIndex("Pop")));
    char text[32];
    list.GetText(text, sizeof text);
    EXPECT_STREQ(text, "Pop");
    EXPECT_EQ(list.AddString("Ambient"), 0);
    // Pop was at index 2 and moved to 3 when Ambient went in at the front.
    EXPECT_EQ(list.GetSelection(), 3);  // the selection follows its entry
}

TEST_F(ControlsTest, TypingInThePopupListClearsTheSelection) {
    CMJPopupList list;
    ASSERT_TRUE(list.Create(1025, &frame, 10, 10, 200, 22));
    list.AddString("Music");
    list.AddString("News");
    list.SetSelection(0);
    Observer observer;
    list.AddObserver(&observer, 0x80000000);
    ASSERT_TRUE(MJAutoType(&list, "Rock"));
    EXPECT_EQ(list.GetSelection(), -1);
    char text[32];
    list.GetText(text, sizeof text);
    EXPECT_STREQ(text, "Rock");
    // Only the last event is checked, so the number of changes sent for four letters is left open.
    EXPECT_EQ(observer.Codes().back(), static_cast<DWORD>(MJCODE_EDIT_CHANGE));
    // Picking an entry as the user does notifies a selection change.
    MJAutoDialog automation(&frame);
    // Cleared so that the exact comparison below holds nothing but the events of the pick.
    observer.seen.clear();
    ASSERT_TRUE(automation.SelectEntry(1025, "News"));
    EXPECT_EQ(observer.Codes(), (std::vector<DWORD>{MJCODE_LIST_SELCHANGE}));
    EXPECT_EQ(list.GetSelection(), 1);
}

// One run of additions. Each entry of indexes is what AddString returned at that moment, not the
// final position of the text: adding c, b, a gives 0, 0, 0.
struct SortCase {
    const char* name;
    std::vector<const char*> added;
    std::vector<int> indexes;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from ControlsTest.
class ListBoxSorting : public ControlsTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListBoxSorting, AddStringReturnsTheSortedIndex) {
    CMJListBox list;
    ASSERT_TRUE(list.Create(1012, &frame, 10, 10, 200, 100, MJWS_VISIBLE | MJLBS_SORT));
    std::vector<int> indexes;
    for (const char* text : GetParam().added) {
        indexes.push_back(list.AddString(text));
    }
    EXPECT_EQ(indexes, GetParam().indexes);
    // Compares neighbours, so an order that is wrong anywhere shows up. Equal texts compare as 0
    // and pass.
    for (int i = 1; i < list.GetCount(); ++i) {
        char a[64];
        char b[64];
        list.GetText(i - 1, a, sizeof a);
        list.GetText(i, b, sizeof b);
        EXPECT_LE(strcasecmp(a, b), 0) << a << " / " << b;
    }
}

// In case_ignored, beta gets 0, Alpha goes before it at 0, ALPHA2 follows Alpha at 1 and gamma
// ends up last at 3. Texts that differ only in case count as equal and go behind those already
// there, hence 0, 1, 2 in the last case. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxSorting,
    ::testing::Values(SortCase{"ascending", {"a", "b", "c"}, {0, 1, 2}},
                      SortCase{"descending", {"c", "b", "a"}, {0, 0, 0}},
                      SortCase{"case_ignored", {"beta", "Alpha", "ALPHA2", "gamma"}, {0, 0, 1, 3}},
                      SortCase{"equal_goes_after", {"x", "X", "x"}, {0, 1, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ControlsTest, UnsortedListBoxAppendsAndReportsItemRectangles) {
    CMJListBox list;
    ASSERT_TRUE(list.Create(1013, &frame, 10, 10, 200, 120));
    EXPECT_EQ(list.AddString("zeta"), 0);
    EXPECT_EQ(list.AddString("alpha"), 1);
    RECT first;
    RECT second;
    ASSERT_TRUE(list.GetItemRect(0, &first));
    // The same query as GetItemRect but sent as a window message, with the index in the first
    // parameter and the rectangle's address in the second.
    ASSERT_EQ(list.SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)), 1);
    // Rows follow each other without a gap.
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_GT(first.right - first.left, 100);
    // Index 5 is past the two entries, which the message answers with LB_ERR.
    EXPECT_EQ(list.SendMessage(LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&second)), LB_ERR);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlsTest, ListBoxSelectionNotifiesOnlyForTheUser) {
    CMJListBox list;
    ASSERT_TRUE(list.Create(1014, &frame, 10, 10, 200, 120));
    list.AddString("one");
    list.AddString("two");
    Observer observer;
    list.AddObserver(&observer, 0x80000000);
    // A selection made by the program changes the list silently. The same change made through the
    // automation below stands for the user and does notify.
    list.SetSelection(1);
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_TRUE(observer.seen.empty());
    MJAutoDialog automation(&frame);
    ASSERT_TRUE(automation.SelectIndex(1014, 0));
    EXPECT_EQ(observer.Codes(), (std::vector<DWORD>{MJCODE_LIST_SELCHANGE}));
    // An index of -1 clears the selection.
    list.SetSelection(-1);
    EXPECT_EQ(list.GetSelection(), LB_ERR);
}

TEST_F(ControlsTest, RadioGroupKeepsOneChecked) {
    CMJRadioBtn position;
    CMJRadioBtn beginning;
    ASSERT_TRUE(position.Create(1049, &frame, 10, 10, 100, 20, "&Position:"));
    ASSERT_TRUE(beginning.Create(1004, &frame, 10, 40, 100, 20, "&Beginning"));
    CMJRadioGroup group;
    // The order of these calls sets the indexes: position is 0 and beginning is 1.
    group.AddRadio(&position);
    group.AddRadio(&beginning);
    group.SetSelected(&beginning);
    EXPECT_EQ(group.GetSelectedIndex(), 1);
    Observer observer;
    // The check runs inside the notification itself, so it fails if the group were updated only
    // after the observers had been told.
    observer.onEvent = [&](CMJEvent&) {
        EXPECT_EQ(group.GetSelected(), &position);  // already updated when observers hear
    };
    position.AddObserver(&observer, 0x80000000, 1);
    ASSERT_TRUE(MJAutoClick(&position));
    EXPECT_EQ(observer.Codes(), (std::vector<DWORD>{1}));
    EXPECT_TRUE(position.GetCheck());
    EXPECT_FALSE(beginning.GetCheck());
    // Clicking the checked radio again leaves it checked, as a Windows radio button does.
    ASSERT_TRUE(MJAutoClick(&position));
    EXPECT_TRUE(position.GetCheck());
    EXPECT_EQ(group.GetSelected(), &position);
    // Null unchecks the group, which then reports index -1.
    group.SetSelected(nullptr);
    EXPECT_EQ(group.GetSelectedIndex(), -1);
}

TEST_F(ControlsTest, CustomTextShowsItsText) {
    XMJCustomText text;
    ASSERT_TRUE(text.Create(1, &frame, RECT{10, 10, 200, 30}, 0x10000200, "", 0x804));
    text.SetText("My Favorites");
    char buffer[32];
    text.GetText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "My Favorites");
    EXPECT_EQ(text.GetTextFlags(), 0x804u);
    RECT r;
    text.GetRect(&r);
    // The rectangle runs from 10 to 200, so the width is 190. Its right edge is a coordinate and
    // not a size.
    EXPECT_EQ(r.right - r.left, 190);
}

TEST_F(ControlsTest, ToolTipsCoverTheirRectanglesUntilRemoved) {
    CMJListBox list;
    ASSERT_TRUE(list.Create(1015, &frame, 10, 10, 200, 120));
    list.AddToolTip(RECT{0, 0, 100, 16}, "first");
    list.AddToolTip(RECT{0, 16, 100, 32}, "second");
    char text[32];
    // The point (50, 20) lies below the first rectangle, which ends at 16, and inside the second,
    // which covers 16 to 32. The next point has x = 150, beyond the right edge of both.
    EXPECT_TRUE(list.GetToolTipAt(POINT{50, 20}, text, sizeof text));
    EXPECT_STREQ(text, "second");
    EXPECT_FALSE(list.GetToolTipAt(POINT{150, 5}, text, sizeof text));
    list.RemoveAllToolTips();
    EXPECT_EQ(list.GetToolTipCount(), 0);
    // This point lay in the first rectangle until the tips were removed.
    EXPECT_FALSE(list.GetToolTipAt(POINT{50, 5}, text, sizeof text));
}

TEST_F(ControlsTest, HandlesMapToWindowsUntilTheyAreDestroyed) {
    CMJButton button;
    ASSERT_TRUE(button.Create(3, &frame, 10, 10, 50, 20, "b"));
    // Kept in a variable because the checks after Destroy need the old value.
    const HWND handle = button.GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle, frame.GetHandle());
    EXPECT_EQ(CMJWindow::GetMJWindow(handle), &button);
    EXPECT_EQ(CMJWindow::GetMJWindow(frame.GetHandle()), &frame);
    // The window ID is the handle cut down to 32 bits.
    EXPECT_EQ(button.GetMJxWindowID(), static_cast<DWORD>(reinterpret_cast<uintptr_t>(handle)));
    EXPECT_EQ(button.GetParent(), &frame);
    button.Destroy();
    EXPECT_FALSE(button.IsValid());
    EXPECT_EQ(CMJWindow::GetMJWindow(handle), nullptr);
    EXPECT_EQ(CMJWindow::GetMJWindow(nullptr), nullptr);
    // A new window never gets the old handle.
    ASSERT_TRUE(button.Create(3, &frame, 10, 10, 50, 20, "b"));
    // With a fresh handle for the new window, code that still holds the old one cannot reach the
    // wrong window through GetMJWindow.
    EXPECT_NE(button.GetHandle(), handle);
}

TEST_F(ControlsTest, GeometryAndCoordinates) {
    CMJButton button;
    ASSERT_TRUE(button.Create(3, &frame, 0, 0, 10, 10, "b"));
    button.Move(POINT{20, 30});
    button.SetSize(SIZE{70, 25});
    POINT p;
    SIZE s;
    button.GetPosition(&p);
    button.GetSize(&s);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(s.cx, 70);
    EXPECT_EQ(s.cy, 25);
    POINT origin{0, 0};
    button.ClientToScreen(&origin);
    // The button sits at (20, 30) in the frame, so its own origin and this point of the frame must
    // land on the same spot of the screen.
    POINT frameOrigin{20, 30};
    frame.ClientToScreen(&frameOrigin);
    EXPECT_EQ(origin.x, frameOrigin.x);
    EXPECT_EQ(origin.y, frameOrigin.y);
    // Undoes ClientToScreen, so the point returns to (0, 0).
    button.ScreenToClient(&origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_TRUE(button.IsShown());
    button.Show(FALSE);
    EXPECT_FALSE(button.IsShown());

    CMJFrame other;
    ASSERT_TRUE(other.Create(nullptr, "other", 0, 0, 0, 200, 200));
    button.SetParent(&other);
    EXPECT_EQ(button.GetParent(), &other);
    button.GetPosition(&p);
    // The position is relative to the parent and is carried over unchanged to the new one.
    EXPECT_EQ(p.x, 20);
}

}  // namespace
