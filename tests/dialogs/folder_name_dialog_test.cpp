// The folder name dialog on its own: its two forms, the OK rule, the name limit and reruns.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "dialogs/FolderNameDialog.h"

namespace {

using dialog_test::DialogTest;

constexpr DWORD kFolderNameTemplate = (34u << 16) | 132;

// The scripts run inside DoModal, while the dialog's window exists. What a test needs after that,
// such as the title, is copied into the fixture and checked once DoModal has returned.
class FolderNameDialogTest : public DialogTest {
protected:
    // The window title the script saw.
    std::string title;
};

TEST_F(FolderNameDialogTest, TheNewFolderFormStartsEmptyWithOkDisabled) {
    // In this mode the initial name is not used: the box starts empty although "ignored" is
    // passed.
    FolderNameDialog dialog(nullptr, FolderNameDialog::kNewFolderMode, "ignored");
    MJAutomationOnNextDialog(
        [this](MJAutoDialog& d) {
            char buffer[64];
            d.GetWindow()->GetTitle(buffer, sizeof buffer);
            title = buffer;
            EXPECT_EQ(d.GetItemText(FolderNameDialog::kNameBox), "");
            EXPECT_FALSE(d.IsItemEnabled(IDOK));
            EXPECT_TRUE(d.Type(FolderNameDialog::kNameBox, "Soul"));
            EXPECT_TRUE(d.IsItemEnabled(IDOK));
            EXPECT_TRUE(d.Click(IDOK));
        },
        kFolderNameTemplate);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, "New Folder");
    EXPECT_STREQ(dialog.Name(), "Soul");
}

// The dialog hands back exactly what was typed, blanks included, so a caller has to trim the name
// before it compares or stores it.
TEST_F(FolderNameDialogTest, TheRenameFormIsTitledEditFolderAndShowsTheName) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kRenameMode, "Jazz");
    MJAutomationOnNextDialog([this](MJAutoDialog& d) {
        char buffer[64];
        d.GetWindow()->GetTitle(buffer, sizeof buffer);
        title = buffer;
        EXPECT_EQ(d.GetItemText(FolderNameDialog::kNameBox), "Jazz");
        EXPECT_TRUE(d.IsItemEnabled(IDOK));
        EXPECT_TRUE(d.Type(FolderNameDialog::kNameBox, " Cool Jazz "));
        EXPECT_TRUE(d.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, "Edit Folder");
    EXPECT_STREQ(dialog.Name(), " Cool Jazz ");  // as typed; the folder commands trim it
}

// OK is judged again after every change of the text: spaces, a tab and an empty box disable it,
// while "  x" enables it because one character is not blank.
TEST_F(FolderNameDialogTest, WhiteSpaceAloneKeepsOkDisabled) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kRenameMode, "Jazz");
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FolderNameDialog::kNameBox, "   ");
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        d.Type(FolderNameDialog::kNameBox, "\t");
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        d.Type(FolderNameDialog::kNameBox, "  x");
        EXPECT_TRUE(d.IsItemEnabled(IDOK));
        d.Type(FolderNameDialog::kNameBox, "");
        EXPECT_FALSE(d.IsItemEnabled(IDOK));
        // A click on the disabled button is refused and leaves the dialog running, so the cancel
        // after it still has a dialog to close.
        EXPECT_FALSE(d.Click(IDOK));
        EXPECT_TRUE(d.Click(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A cancelled run gives an empty name, not the initial "Jazz".
    EXPECT_STREQ(dialog.Name(), "");
}

// Of 80 typed characters the first 64 stay, and the same 64 come back as the name. A null initial
// name is accepted in this mode.
TEST_F(FolderNameDialogTest, TheNameBoxTakesAtMost64Characters) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kNewFolderMode, nullptr);
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FolderNameDialog::kNameBox, std::string(80, 'n').c_str());
        EXPECT_EQ(d.GetItemText(FolderNameDialog::kNameBox), std::string(64, 'n'));
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Name().Length(), 64);
}

// One dialog object is run twice. The "Rock" confirmed in the first run must not show up in the
// second, which starts from "Jazz" again.
TEST_F(FolderNameDialogTest, EachRunStartsAgainFromTheInitialName) {
    FolderNameDialog dialog(nullptr, FolderNameDialog::kRenameMode, "Jazz");
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        d.Type(FolderNameDialog::kNameBox, "Rock");
        d.Click(IDOK);
    });
    MJAutomationOnNextDialog([](MJAutoDialog& d) {
        EXPECT_EQ(d.GetItemText(FolderNameDialog::kNameBox), "Jazz");
        // 27 is the Escape key, which ends the dialog like Cancel.
        EXPECT_TRUE(d.PressKey(27));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
