// List boxes take the user's mouse, keys and wheel as a Windows list box does: every change of
// the selection reaches the observers once, after the new row is selected, whichever way it was
// made, and nothing the program does is reported as the user's. The input is real input events
// sent to the widget under the control (UserInput.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "UserInput.h"

namespace {

using toolkit_test::GuiTest;
using toolkit_test::Item;
using toolkit_test::TestResources;

// What an observer heard: the code, the row in the event, and the selection the box reported
// while the observer was being told.
struct Heard {
    DWORD code;
    LPARAM row;
    int selectionThen;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{" << h.code << ", row " << h.row << ", selection " << h.selectionThen << "}";
}

class ListObserver : public CMJRouter {
public:
    explicit ListObserver(CMJListBox* box) : box_(box) { box->AddObserver(this, MJEVENT_CONTROL); }
    BOOL OnEvent(CMJEvent& e) override {
        heard.push_back({e.GetCode(), e.GetParam2(), box_->GetSelection()});
        return FALSE;
    }
    std::vector<Heard> heard;

private:
    CMJListBox* box_;
};

using user_input::ClickRow;
using user_input::Key;
using user_input::PressKey;

constexpr DWORD kChange = MJCODE_LIST_SELCHANGE;

class ListBoxInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "lists", MJFRAME_CAPTION, 10, 10, 300, 300));
        frame.Show(TRUE);
        ASSERT_TRUE(box.Create(1003, &frame, 10, 10, 200, 200, MJWS_VISIBLE | MJLBS_SORT));
    }
    void Fill(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            box.AddString(text);
        }
    }
    CMJFrame frame;
    CMJListBox box;
};

// Each way of choosing a row, from a box of "Jazz", "My Favorites", "Talk" with a start state.
struct ChoiceCase {
    const char* name;
    int selectedBefore;  // -1: none
    bool tabbedIn;       // the box took the focus from the keyboard first
    std::function<void(CMJListBox&)> act;
    int selectedAfter;
    std::vector<Heard> heard;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class ListBoxChoices : public ListBoxInputTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ListBoxChoices, SelectTheRowAndTellObserversAfterwards) {
    const ChoiceCase& c = GetParam();
    Fill({"Talk", "Jazz", "My Favorites"});
    box.SetSelection(c.selectedBefore);
    if (c.tabbedIn) {
        user_input::TabInto(box);
    }
    ListObserver observer(&box);
    c.act(box);
    EXPECT_EQ(box.GetSelection(), c.selectedAfter);
    EXPECT_EQ(observer.heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Input, ListBoxChoices,
    ::testing::Values(
        ChoiceCase{"ClickAnotherRow",
                   0,
                   false,
                   [](CMJListBox& b) { ClickRow(b, 2); },
                   2,
                   {{kChange, 2, 2}}},
        ChoiceCase{"ClickWithNothingSelected",
                   -1,
                   false,
                   [](CMJListBox& b) { ClickRow(b, 1); },
                   1,
                   {{kChange, 1, 1}}},
        // The first row is current after the Tab but not selected: the click selects it.
        ChoiceCase{"ClickTheCurrentUnselectedRow",
                   -1,
                   true,
                   [](CMJListBox& b) { ClickRow(b, 0); },
                   0,
                   {{kChange, 0, 0}}},
        // As a list box does, a click on the selected row is told again.
        ChoiceCase{"ClickTheSelectedRow",
                   1,
                   false,
                   [](CMJListBox& b) { ClickRow(b, 1); },
                   1,
                   {{kChange, 1, 1}}},
        // Ctrl+click would clear a Qt selection; a list box keeps the row selected.
        ChoiceCase{"CtrlClickTheSelectedRow",
                   1,
                   false,
                   [](CMJListBox& b) { ClickRow(b, 1, user_input::kCtrl); },
                   1,
                   {{kChange, 1, 1}}},
        ChoiceCase{"ClickBelowTheRows",
                   1,
                   false,
                   [](CMJListBox& b) { user_input::ClickBelowRows(b); },
                   1,
                   {}},
        ChoiceCase{"RightClickBelowTheRows",
                   1,
                   false,
                   [](CMJListBox& b) { user_input::ClickBelowRows(b, user_input::Button::Right); },
                   1,
                   {}},
        ChoiceCase{"DoubleClick",
                   0,
                   false,
                   [](CMJListBox& b) { user_input::DoubleClickRow(b, 2); },
                   2,
                   {{kChange, 2, 2}, {MJCODE_LIST_DBLCLK, 2, 2}}},
        ChoiceCase{"ArrowDown",
                   0,
                   false,
                   [](CMJListBox& b) { PressKey(b, Key::Down); },
                   1,
                   {{kChange, 1, 1}}},
        ChoiceCase{"ArrowUpAtTheTop", 0, false, [](CMJListBox& b) { PressKey(b, Key::Up); }, 0, {}},
        ChoiceCase{
            "End", 0, false, [](CMJListBox& b) { PressKey(b, Key::End); }, 2, {{kChange, 2, 2}}},
        ChoiceCase{"TypeAPrefix",
                   0,
                   false,
                   [](CMJListBox& b) { user_input::TypeKeys(b, "ta"); },
                   2,
                   {{kChange, 2, 2}}},
        ChoiceCase{"SpaceOnTheCurrentRowAfterTab",
                   -1,
                   true,
                   [](CMJListBox& b) { PressKey(b, Key::Space); },
                   0,
                   {{kChange, 0, 0}}},
        ChoiceCase{"CtrlSpaceOnTheSelectedRow",
                   1,
                   false,
                   [](CMJListBox& b) { PressKey(b, Key::Space, user_input::kCtrl); },
                   1,
                   {}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(ListBoxInputTest, TheWheelScrollsWithoutChangingTheSelection) {
    for (int i = 0; i < 60; ++i) {
        box.AddString(("Folder " + std::to_string(100 + i)).c_str());
    }
    box.SetSelection(3);
    ListObserver observer(&box);
    ASSERT_TRUE(user_input::Wheel(box, -1));
    EXPECT_GT(user_input::VerticalScrollPosition(box), 0);
    EXPECT_EQ(box.GetSelection(), 3);
    EXPECT_TRUE(observer.heard.empty());
    // A row that came into view by the wheel is chosen by a click.
    ClickRow(box, 20);
    EXPECT_EQ(observer.heard, (std::vector<Heard>{{kChange, 20, 20}}));
}

TEST_F(ListBoxInputTest, AFocusedBoxWithoutASelectionReportsNone) {
    Fill({"Only"});
    user_input::TabInto(box);
    ASSERT_EQ(user_input::CurrentRow(box), 0);  // current, yet not selected
    EXPECT_EQ(box.GetSelection(), LB_ERR);
    box.SetSelection(0);
    EXPECT_EQ(box.GetSelection(), 0);
    box.SetSelection(-1);
    EXPECT_EQ(box.GetSelection(), LB_ERR);
}

// The program's own changes are never the user's, wherever they leave the selection; and what
// they leave counts as known, so that the user's next click on the row now selected there is
// still told.
TEST_F(ListBoxInputTest, TheProgramsChangesNotifyNobody) {
    Fill({"a", "b", "c", "d"});
    ListObserver observer(&box);
    box.SetSelection(2);
    box.DeleteString(2);  // the selected row
    EXPECT_EQ(box.GetSelection(), LB_ERR);
    box.SetSelection(2);  // "d"
    box.DeleteString(0);  // a row before it: the selection moves up
    EXPECT_EQ(box.GetSelection(), 1);
    box.InsertString(0, "a");  // and down again
    EXPECT_EQ(box.GetSelection(), 2);
    box.AddString("0");
    box.RemoveAll();
    EXPECT_TRUE(observer.heard.empty());

    Fill({"x", "y", "z"});
    box.SetSelection(1);
    box.DeleteString(0);  // "z" is row 1 now, unselected; "y" selected at row 0
    ClickRow(box, 1);
    EXPECT_EQ(observer.heard, (std::vector<Heard>{{kChange, 1, 1}}));
}

// A list box of a dialog template takes the mouse as a created one does.
TEST_F(ListBoxInputTest, ATemplateListBoxTakesTheMouse) {
    TestResources resources;
    resources.AddDialog(900, "lists", 200, 120,
                        {Item(1006, "LISTBOX", "", 0x00A00003, 5, 5, 120, 80)});
    CMJDialog dialog(900, nullptr);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        CMJListBox list;
        ASSERT_TRUE(list.AttachWindowItem(1006, d.GetWindow()));
        list.AddString("Evening");
        list.AddString("Morning");
        ListObserver observer(&list);
        ClickRow(list, 1);
        EXPECT_EQ(observer.heard, (std::vector<Heard>{{kChange, 1, 1}}));
        list.DetachWindowItem();
        d.End(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
