// Modal dialogs from templates driven by automation: results, nested message boxes, posted
// commands, single instances and the layout in dialog units.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::Button;
using toolkit_test::GuiTest;
using toolkit_test::Item;
using toolkit_test::TestResources;

constexpr DWORD kDialogId = (34u << 16) | 105;
constexpr DWORD kSingleId = (34u << 16) | 125;
constexpr UINT kNameBox = 1010;
constexpr UINT kAsk = 1017;

// The last argument of 1 gives the OK button the default push button style, which the test of the
// Return key depends on.
void AddTemplates(TestResources& resources) {
    resources.AddDialog(
        kDialogId, "Name", 200, 100,
        {Item(kNameBox, "EDIT", "", 0x00010080u, 10, 10, 120, 12), Button(kAsk, "&Ask", 10, 40),
         Button(1, "OK", 90, 80, 1), Button(2, "Cancel", 145, 80)});
    resources.AddDialog(kSingleId, "Single", 100, 60, {Button(1, "OK", 10, 40, 1)});
}

// A dialog that observes its buttons as the plug-in's dialogs do: OK ends with 1, Cancel with 2,
// Ask shows a Yes/No message box and ends with 1 on Yes.
class NameDialog : public CMJDialog {
public:
    explicit NameDialog(CMJWindow* parent = nullptr, DWORD id = kDialogId)
        : CMJDialog(id, parent) {}

    // Runs once for each DoModal that opens a window. The member objects outlive the windows, so
    // they are bound, limited and observed anew in every run.
    BOOL InitDialog() override {
        ++inits;
        ok.AttachWindowItem(1, this);
        cancel.AttachWindowItem(2, this);
        ask.AttachWindowItem(kAsk, this);
        name.AttachWindowItem(kNameBox, this);
        name.SetLimit(64);
        ok.AddObserver(this, 0x80000000, 1);
        cancel.AddObserver(this, 0x80000000, 1);
        ask.AddObserver(this, 0x80000000, 1);
        return TRUE;
    }
    BOOL HandleEvent(CMJEvent& e) override {
        // Stored ahead of the type check, so the list also holds events the dialog itself does not
        // handle.
        events.push_back(e);
        if (e.GetType() != 0x80000000) {
            return FALSE;
        }
        if (e.GetSource() == &ok && e.GetCode() == 1) {
            char buffer[256];
            // The text has to be read before EndDialog, which detaches the edit box.
            name.GetText(buffer, sizeof buffer);
            typed = buffer;
            EndDialog(1);
            return TRUE;
        }
        if (e.GetSource() == &cancel && e.GetCode() == 1) {
            EndDialog(2);
            return TRUE;
        }
        if (e.GetSource() == &ask && e.GetCode() == 1) {
            // Runs nested inside this event, so the answer is known before the handler returns. No
            // leaves the dialog running; Yes ends it with the same result as OK but leaves typed
            // as it was.
            answer = CMJMessageBox::DoModal(this, "Really?", "Question", MB_YESNO);
            if (answer == IDYES) {
                EndDialog(1);
            }
            return TRUE;
        }
        return FALSE;
    }
    // Detaches the members first and only then lets the base class end the dialog, so that the
    // next run can attach the same objects again.
    void EndDialog(int result) override {
        ok.DetachWindowItem();
        cancel.DetachWindowItem();
        ask.DetachWindowItem();
        name.DetachWindowItem();
        CMJDialog::EndDialog(result);
    }

    CMJButton ok;
    CMJButton cancel;
    CMJButton ask;
    CMJEdit name;
    int inits = 0;
    int answer = 0;
    std::string typed;
    std::vector<CMJEvent> events;
};

class DialogTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTemplates(resources);
    }
    // A fixture member, so the templates are still installed when TearDown runs the messages that
    // are left.
    TestResources resources;
};

struct ButtonCase {
    const char* name;
    UINT button;
    int expected;
};

// The clicked button and the expected result come from ButtonCase; the dialog is the same in each
// case.
class DialogButtons : public DialogTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DialogButtons, ClickEndsWithTheButtonsResult) {
    NameDialog dialog;
    // Queued ahead because DoModal does not return until the dialog has ended; the script runs
    // inside it. The lambda needs no capture, since GetParam is static.
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_TRUE(d.Type(kNameBox, "Jazz"));
        EXPECT_TRUE(d.Click(GetParam().button));
    });
    EXPECT_EQ(dialog.DoModal(), GetParam().expected);
    EXPECT_EQ(MJAutomationFailures(), 0);
    // Only the OK branch copies the text, so typed says nothing after Cancel.
    if (GetParam().expected == 1) {
        EXPECT_EQ(dialog.typed, "Jazz");
    }
}

INSTANTIATE_TEST_SUITE_P(Results, DialogButtons,
                         ::testing::Values(ButtonCase{"ok", 1, 1}, ButtonCase{"cancel", 2, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DialogTest, EscapeClicksCancelAndReturnClicksTheDefaultButton) {
    NameDialog dialog;
    // Key 27 is Escape and ends with Cancel's 2. Key 13 below is Return and ends with 1, through
    // the default button set in the template.
    MJAutomationOnNextDialog([](MJAutoDialog& d) { d.PressKey(27); });
    EXPECT_EQ(dialog.DoModal(), 2);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(kNameBox, "Typed");
        d.PressKey(13);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.typed, "Typed");
}

TEST_F(DialogTest, MessageBoxShownFromInsideTheDialogTakesTheNextAnswer) {
    NameDialog dialog;
    // Answers are used in the order they were queued: No for the first Ask, Yes for the second.
    MJAutomationOnNextMessageBox(IDNO);
    MJAutomationOnNextMessageBox(IDYES);
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        // Click returns only after the nested message box has been answered, so the answer can be
        // read right after it.
        d.Click(kAsk);
        EXPECT_EQ(dialog.answer, IDNO);
        EXPECT_TRUE(dialog.IsRunning());  // No keeps the dialog open
        d.Click(kAsk);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.answer, IDYES);
    const auto& history = MJAutomationHistory();
    // Entries are added as the boxes and dialogs end. The two message boxes are therefore 0 and 1,
    // and the dialog that contained them comes last at 2.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].kind, MJAutomationRecord::MessageBox);
    EXPECT_EQ(history[0].text, "Really?");
    EXPECT_EQ(history[0].style, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(history[2].kind, MJAutomationRecord::Dialog);
    EXPECT_EQ(history[2].result, 1);
}

TEST_F(DialogTest, OkAfterCancelledMessageBoxStillReturnsOne) {
    NameDialog dialog;
    // An answer of No must leave nothing behind that changes the result of the later OK.
    MJAutomationOnNextMessageBox(IDNO);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Click(kAsk);
        d.Click(1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
}

TEST_F(DialogTest, UnansweredDialogOnAHeadlessScreenIsCancelled) {
    NameDialog dialog;
    // No script is queued, so the toolkit does not wait for a user. It ends the dialog with
    // Cancel's 2 and counts it as unanswered.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(MJAutomationUnanswered(), 1);
}

TEST_F(DialogTest, ScriptThatLeavesTheDialogOpenCountsAsAFailure) {
    NameDialog dialog;
    MJAutomationOnNextDialog([](MJAutoDialog& d) { d.Type(kNameBox, "x"); });
    // The script returns without ending the dialog. The toolkit then cancels it, which gives 2,
    // and records a failure so that the slip is not mistaken for a real Cancel.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(MJAutomationFailures(), 1);
}

TEST_F(DialogTest, DialogCanRunAgainAndReinitializes) {
    NameDialog dialog;
    // Both scripts are queued up front and each DoModal takes one, in order.
    MJAutomationOnNextDialog([](MJAutoDialog& d) { d.Click(2); });
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(kNameBox), "");  // a fresh window
        d.Type(kNameBox, "Again");
        d.Click(1);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    // The window is gone once the run is over, though the object lives on and can run again.
    EXPECT_FALSE(dialog.IsValid());
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.inits, 2);
    EXPECT_EQ(dialog.typed, "Again");
}

TEST_F(DialogTest, ControlsAttachedAgainWithoutDetachingStillNotify) {
    // Objects left attached when the dialog ends lose their window with it and bind afresh.
    class KeepAttached : public CMJDialog {
    public:
        KeepAttached() : CMJDialog(kDialogId, nullptr) {}
        BOOL InitDialog() override {
            // Holds in the second run too, although nothing detached the button: it lost its
            // window when the first dialog ended.
            EXPECT_FALSE(ok.IsValid());
            ok.AttachWindowItem(1, this);
            ok.AddObserver(this, 0x80000000, 1);
            return TRUE;
        }
        BOOL HandleEvent(CMJEvent& e) override {
            if (e.GetSource() == &ok && e.GetCode() == 1) {
                ++clicks;
                EndDialog(7);
                return TRUE;
            }
            return FALSE;
        }
        CMJButton ok;
        int clicks = 0;
    } dialog;
    for (int run = 0; run < 2; ++run) {
        MJAutomationOnNextDialog([](MJAutoDialog& d) { d.Click(1); });
        EXPECT_EQ(dialog.DoModal(), 7);
    }
    // One notification for each click. The observer is added in both runs, and a registration left
    // over from the first would show here as a higher count.
    EXPECT_EQ(dialog.clicks, 2);
}

TEST_F(DialogTest, UnknownTemplateFails) {
    // No template has this ID, so DoModal returns -1 without opening a window.
    NameDialog dialog(nullptr, (34u << 16) | 999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, DisabledButtonCannotBeClicked) {
    NameDialog dialog;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        // The script works on the same object that InitDialog attached, so the state it sets is
        // the one the automation sees.
        dialog.ok.Enable(FALSE);
        EXPECT_FALSE(d.Click(1));
        EXPECT_FALSE(d.IsItemEnabled(1));
        dialog.ok.Enable(TRUE);
        // The refused click leaves the dialog open, so it still has to be ended here.
        EXPECT_TRUE(d.Click(1));
    });
    EXPECT_EQ(dialog.DoModal(), 1);
}

TEST_F(DialogTest, PostedCommandArrivesAsCodeTwoHundredFromTheWindowInTheLongParameter) {
    NameDialog dialog;
    CMJFrame picker;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        ASSERT_TRUE(picker.Create(&dialog, "", MJFRAME_POPUP | MJFRAME_OWNED, 0, 0, 50, 50));
        // The first parameter is split in two: the high word 0x0200 arrives as the event code, and
        // the low word 0xC350, which is 50000, as its first parameter. The window handle in the
        // second parameter is turned into the event's source.
        PostMessageA(dialog.GetHandle(), WM_COMMAND, 0x0200C350,
                     reinterpret_cast<LPARAM>(picker.GetHandle()));
        // Searches the recorded events afresh at each call, so the same helper serves before and
        // after the message is delivered.
        auto commands = [&] {
            std::vector<CMJEvent> found;
            for (const CMJEvent& e : dialog.events) {
                if (e.GetType() == 0x80000000u && e.GetCode() == 0x200u) {
                    found.push_back(e);
                }
            }
            return found;
        };
        EXPECT_TRUE(commands().empty());  // not inside PostMessageA
        // Delivers the posted message. Until then it only waits in the queue.
        d.ProcessEvents();
        const std::vector<CMJEvent> found = commands();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].GetSource(), &picker);
        EXPECT_EQ(found[0].GetParam1(), 50000);
        d.Click(2);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
}

// A popup picker over a dialog: it reads mouse, key and activation events and, to close,
// posts a command to the dialog, which deletes it outside the picker's own event handling.
class Picker : public CMJFrame {
public:
    explicit Picker(CMJDialog* dialog) : m_dialog(dialog) {}
    BOOL OnEvent(CMJEvent& e) override {
        if (e.GetType() == MJEVENT_MOUSE || e.GetType() == MJEVENT_KEY ||
            (e.GetType() == MJEVENT_WINDOW && e.GetCode() == MJCODE_WINDOW_ACTIVATION)) {
            log.push_back({e.GetCode(), e.GetParam1(), e.GetParam2()});
            // Closes on Escape (key 27) or when the window loses activation, which is reported
            // with a first parameter of 0.
            const bool close = (e.GetCode() == MJCODE_KEY && e.GetParam1() == 27) ||
                               (e.GetCode() == MJCODE_WINDOW_ACTIVATION && e.GetParam1() == 0);
            if (close) {
                // Names the picker by its handle, so that the dialog receives it as the source of
                // the command.
                PostMessageA(m_dialog->GetHandle(), WM_COMMAND, 0x0200C350,
                             reinterpret_cast<LPARAM>(GetHandle()));
            }
            // Returning TRUE keeps these events from the frame's own handling; all others go to
            // the base class.
            return TRUE;
        }
        return CMJFrame::OnEvent(e);
    }
    struct Entry {
        DWORD code;
        LPARAM p1;
        LPARAM p2;
    };
    std::vector<Entry> log;

private:
    CMJDialog* m_dialog;
};

TEST_F(DialogTest, PopupPickerGetsInputEventsAndIsFreedByItsDialog) {
    class Host : public NameDialog {
    public:
        BOOL HandleEvent(CMJEvent& e) override {
            // Only a command from the current picker deletes it. Anything else goes on to
            // NameDialog, which still handles the buttons.
            if (e.GetType() == 0x80000000 && e.GetCode() == 0x200 && e.GetSource() == picker) {
                delete picker;
                // Cleared so that the script can tell that the picker is gone.
                picker = nullptr;
                ++closed;
                return TRUE;
            }
            return NameDialog::HandleEvent(e);
        }
        Picker* picker = nullptr;
        int closed = 0;
    } dialog;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        // Allocated with new because the dialog deletes it when the posted command arrives.
        dialog.picker = new Picker(&dialog);
        ASSERT_TRUE(dialog.picker->Create(&dialog, "", 0x2200, 100, 100, 162, 140));
        dialog.picker->Show(TRUE);
        MJAutoMouse(dialog.picker, MJMouseMove, 30, 8);
        MJAutoMouse(dialog.picker, MJMouseUp, 46, 30);
        MJAutoKey(dialog.picker, 27);
        // At least three entries, as the move, the button release and the key each add one. More
        // are allowed, since changes of activation are logged as well.
        ASSERT_GE(dialog.picker->log.size(), 3u);
        // Refers to a member of the picker, so it must not be used once ProcessEvents below has
        // led to the deletion.
        const auto& log = dialog.picker->log;
        EXPECT_EQ(log[0].code, 100u);
        // Mouse positions are packed into the second parameter, x in the low word and y in the
        // high word: here 30 and 8.
        EXPECT_EQ(LOWORD(log[0].p2), 30);
        EXPECT_EQ(HIWORD(log[0].p2), 8);
        EXPECT_EQ(log[1].code, 102u);
        // The cast to SHORT restores the sign, which matters for positions left of or above the
        // window.
        EXPECT_EQ(static_cast<SHORT>(LOWORD(log[1].p2)), 46);
        EXPECT_EQ(log[2].code, 131u);
        EXPECT_EQ(log[2].p1, 27);
        EXPECT_NE(dialog.picker, nullptr);  // still alive until the posted command arrives
        d.ProcessEvents();
        EXPECT_EQ(dialog.picker, nullptr);
        EXPECT_EQ(dialog.closed, 1);
        d.Click(2);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(DialogTest, SingleInstanceDialogDoesNotRunTwice) {
    CMJDialog outer(kSingleId, nullptr);
    outer.SetSingleInstance(TRUE);
    // Starts at a value DoModal is not expected to return, so the 0 checked at the end must come
    // from the call.
    int inner = -5;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        CMJDialog second(kSingleId, nullptr);
        second.SetSingleInstance(TRUE);
        // The ID is already running, so this call returns 0 at once without opening a second
        // window. That differs from the -1 of an unknown template.
        inner = second.DoModal();
        d.Click(1);  // no object attached: the toolkit ends the dialog with 1
    });
    EXPECT_EQ(outer.DoModal(), 1);
    EXPECT_EQ(inner, 0);
}

TEST_F(DialogTest, ItemsAreLaidOutInDialogUnits) {
    NameDialog dialog;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        RECT edit;
        RECT ask;
        RECT cancel;
        // Looks items up by ID in the running dialog, so it does not matter whether an object is
        // attached to them.
        d.FindControl(kNameBox)->GetRect(&edit);
        d.FindControl(kAsk)->GetRect(&ask);
        d.FindControl(2)->GetRect(&cancel);
        RECT client;
        dialog.GetClientRect(&client);
        // Left edges at 10 and 145 units, tops at 10 and 80, dialog 200 x 100 units.
        EXPECT_EQ(edit.left, ask.left);
        // The left edges are at 145 and 10 units, a ratio of 14.5. Being one pixel off in
        // edit.left is multiplied by the same factor, hence the tolerance of 15. The checks below
        // work alike: 80 / 10 = 8, 200 / 10 = 20 and 100 / 10 = 10.
        EXPECT_NEAR(cancel.left, 14.5 * edit.left, 15.0);
        EXPECT_NEAR(cancel.top, 8.0 * edit.top, 8.0);
        EXPECT_NEAR(client.right, 20.0 * edit.left, 20.0);
        EXPECT_NEAR(client.bottom, 10.0 * edit.top, 10.0);
        // Rules out a layout where all positions are zero, which would satisfy the ratios above.
        EXPECT_GT(edit.left, 0);
        d.Click(2);
    });
    dialog.DoModal();
}

TEST_F(DialogTest, TitleCanBeReadAndChanged) {
    NameDialog dialog;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        char title[64];
        dialog.GetTitle(title, sizeof title);
        // The title comes from the template until the running dialog changes it.
        EXPECT_STREQ(title, "Name");
        dialog.SetTitle("Renamed");
        dialog.GetTitle(title, sizeof title);
        EXPECT_STREQ(title, "Renamed");
        d.Click(2);
    });
    dialog.DoModal();
}

TEST_F(DialogTest, CentredOnItsParent) {
    CMJFrame parent;
    ASSERT_TRUE(parent.Create(nullptr, "parent", 0, 100, 100, 600, 400));
    parent.Show(TRUE);
    NameDialog dialog(&parent);
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        RECT p;
        RECT r;
        parent.GetScreenRect(&p);
        dialog.GetScreenRect(&r);
        // Compares the centres and not the edges, so the size of the dialog does not matter. The
        // sums are halved to get the middle of each side.
        EXPECT_NEAR((r.left + r.right) / 2, (p.left + p.right) / 2, 20);
        EXPECT_NEAR((r.top + r.bottom) / 2, (p.top + p.bottom) / 2, 30);
        d.Click(2);
    });
    dialog.DoModal();
}

TEST_F(DialogTest, AttachingAMissingItemFails) {
    NameDialog dialog;
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        CMJText missing;
        // The template has no item 4242, so there is nothing to bind to.
        EXPECT_FALSE(missing.AttachWindowItem(4242, &dialog));
        CMJButton twice;
        EXPECT_FALSE(twice.AttachWindowItem(1, &dialog));  // already attached to dialog.ok
        // A failed attach leaves the object without a window.
        EXPECT_FALSE(missing.IsValid());
        d.Click(2);
    });
    dialog.DoModal();
}

TEST_F(DialogTest, ListBoxesScrollSidewaysOnlyWhenTheirStyleAsks) {
    constexpr DWORD kListsId = (34u << 16) | 200;
    constexpr DWORD kHScroll = 0x00100000u;
    // Apart from ID and position, the two boxes differ only in the scroll style, so any difference
    // in the picture comes from it.
    resources.AddDialog(kListsId, "Lists", 200, 80,
                        {Item(1003, "LISTBOX", "", 0x00800000u, 5, 5, 90, 60),
                         Item(1006, "LISTBOX", "", 0x00800000u | kHScroll, 105, 5, 90, 60)});
    CMJDialog dialog(kListsId, nullptr);
    const std::string path = ::testing::TempDir() + "toolkit_lists.png";
    // Declared outside the script because the rectangles are needed after the dialog has ended,
    // when its controls no longer exist.
    RECT plain{};
    RECT scrolling{};
    MJAutomationOnNextDialog([&](MJAutoDialog& d) {
        CMJListBox lists[2];
        const UINT ids[2] = {1003, 1006};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(lists[i].AttachWindowItem(ids[i], &dialog));
            // Both boxes get the same overlong text, so both would have a reason to scroll.
            lists[i].AddString("A text far too wide for the list box that has to show it whole");
        }
        lists[0].GetRect(&plain);
        lists[1].GetRect(&scrolling);
        // Handles waiting events before the picture is taken.
        d.ProcessEvents();
        EXPECT_TRUE(MJRenderWindowToPng(&dialog, path.c_str()));
        // The list objects are local to the script, so they let go of their windows before they
        // are destroyed.
        lists[0].DetachWindowItem();
        lists[1].DetachWindowItem();
        // The template has no button to click, so the script ends the dialog directly.
        d.End(IDCANCEL);
    });
    dialog.DoModal();
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> png((std::istreambuf_iterator<char>(in)), {});
    CMJBitmapImage image;
    ASSERT_TRUE(image.LoadFromData(png.data(), png.size()));
    // A row just above each box's bottom border: one colour without a scroll bar.
    auto colours = [&image](const RECT& r) {
        std::set<COLORREF> seen;
        // The inset of 4 pixels leaves out the side borders, and the row 6 pixels above the bottom
        // falls on a scroll bar if there is one. The rectangles are used as picture coordinates
        // without conversion.
        for (int x = r.left + 4; x < r.right - 4; ++x) {
            seen.insert(image.GetPixel(x, r.bottom - 6));
        }
        return seen.size();
    };
    // An empty list background gives a single colour across the row, while the parts of a scroll
    // bar give several.
    EXPECT_EQ(colours(plain), 1u);
    EXPECT_GT(colours(scrolling), 1u);
    std::remove(path.c_str());
}

}  // namespace
