// Message boxes and file dialogs answered by automation.
#include <gtest/gtest.h>

#include <string>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::GuiTest;

class FileDialogTest : public GuiTest {};

// The default extension is only recorded: DoModal returns 1 and the path stays "/tmp/exported",
// with no ".fvx" added.
TEST_F(FileDialogTest, SaveDialogAnsweredWithoutTheDefaultExtensionReturnsThePathAsGiven) {
    CMJOpenFileDialog dialog(nullptr, 56);
    dialog.SetTitle("Export Folder");
    dialog.SetFilter("Favorites Files (*.fvx)|*.fvx|");
    dialog.SetInitialDirectory("/tmp");
    dialog.SetDefaultExtension("fvx");
    dialog.SetDefaultName("My Favorites");
    // The answer has to be queued before DoModal runs; with none queued the dialog ends as
    // cancelled and returns 0.
    MJAutomationOnNextFileDialog("/tmp/exported");
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_STREQ(dialog.GetPathName(), "/tmp/exported");
    const MJAutomationRecord& record = MJAutomationHistory().back();
    EXPECT_EQ(record.kind, MJAutomationRecord::FileDialog);
    // The record keeps the title as its text and the filter string, bars included, as its caption.
    EXPECT_EQ(record.text, "Export Folder");
    EXPECT_EQ(record.caption, "Favorites Files (*.fvx)|*.fvx|");
    EXPECT_EQ(record.style, 56u);
    EXPECT_EQ(record.directory, "/tmp");
    EXPECT_EQ(record.defaultName, "My Favorites");
    EXPECT_EQ(record.defaultExtension, "fvx");
}

// The given string alternates descriptions and patterns between bars, and a closing bar is
// optional. The listed form joins its entries with ";;" and separates patterns by spaces, so
// "Media files|*.wav;*.ogv" becomes "Media files (*.wav *.ogv)".
struct FilterCase {
    const char* given;
    const char* listed;
};

class FileDialogFilters : public FileDialogTest,
                          public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FileDialogFilters, ListEachPatternOnce) {
    CMJOpenFileDialog dialog(nullptr, 12);
    dialog.SetFilter(GetParam().given);
    // A null answer cancels the dialog, yet the run is still recorded, so the filters can be
    // checked without choosing a path.
    MJAutomationOnNextFileDialog(nullptr);
    dialog.DoModal();
    EXPECT_EQ(MJAutomationHistory().back().filters, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogFilters,
    ::testing::Values(
        // The description names its patterns already, as the plug-in's strings do.
        FilterCase{"Favorites Export Files (*.fvx)|*.fvx", "Favorites Export Files (*.fvx)"},
        FilterCase{"Favorites Files (*.fvx)|*.fvx|", "Favorites Files (*.fvx)"},
        FilterCase{"Presets (*.pre;*.fvx)|*.pre;*.fvx|All Files (*.*)|*.*",
                   "Presets (*.pre *.fvx);;All Files (*.*)"},
        // It does not: the patterns are added.
        FilterCase{"Media files|*.wav;*.ogv|All files|*",
                   "Media files (*.wav *.ogv);;All files (*)"},
        // Other patterns in its parentheses are the description's own words.
        FilterCase{"Lists (old)|*.pre", "Lists (old) (*.pre)"}));

TEST_F(FileDialogTest, OpenDialogReturnsTheChosenFileAndCancelReturnsZero) {
    CMJOpenFileDialog dialog(nullptr, 12);
    MJAutomationOnNextFileDialog("/data/shared.fvx");
    ASSERT_EQ(dialog.DoModal(), 1);
    // Eight bytes hold seven characters and the terminator, so "/data/shared.fvx" is cut to
    // "/data/s"; the returned 7 leaves the terminator out.
    char path[8];
    EXPECT_EQ(dialog.GetPathName(path, sizeof path), 7);  // cut to the buffer
    EXPECT_STREQ(path, "/data/s");
    MJAutomationOnNextFileDialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_STREQ(dialog.GetPathName(), "");  // a cancelled run forgets the old path
}

TEST_F(FileDialogTest, UnansweredFileDialogOnAHeadlessScreenIsCancelled) {
    CMJOpenFileDialog dialog(nullptr, 12);
    // The result is the same 0 as for a queued cancel; only the unanswered count tells the two
    // apart.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(MJAutomationUnanswered(), 1);
}

struct BoxCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Windows style bits: the low four choose the buttons and the next four the icon, so 0x31 is
    // OK and Cancel (1) with an exclamation mark (0x30).
    UINT style;
    // Zero is free to mean none because the button IDs start at IDOK, which is 1.
    int queued;  // 0: none queued
    int expected;
    int failures;
};

class MessageBoxAnswers : public GuiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswers, ReturnTheWindowsButtonValues) {
    const BoxCase& c = GetParam();
    if (c.queued != 0) {
        MJAutomationOnNextMessageBox(c.queued);
    }
    EXPECT_EQ(CMJMessageBox::DoModal(nullptr, "text", "caption", c.style), c.expected);
    EXPECT_EQ(MJAutomationFailures(), c.failures);
    // A queued answer that the box refuses counts as a failure but not as unanswered: IDYES to an
    // OK box gives 1 and 0.
    EXPECT_EQ(MJAutomationUnanswered(), c.queued == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxAnswers,
    ::testing::Values(BoxCase{"ok_only", 0, IDOK, IDOK, 0}, BoxCase{"yes_no_no", 4, IDNO, IDNO, 0},
                      BoxCase{"yes_no_yes", 4, IDYES, IDYES, 0},
                      BoxCase{"error_ok", 16, IDOK, IDOK, 0},
                      BoxCase{"ok_cancel_exclamation_ok", 0x31, IDOK, IDOK, 0},
                      BoxCase{"ok_cancel_exclamation_cancel", 0x31, IDCANCEL, IDCANCEL, 0},
                      // An answer the box has no button for counts as a failure.
                      BoxCase{"yes_to_ok_box", 0, IDYES, IDOK, 1},
                      BoxCase{"unanswered_yes_no", 4, 0, IDNO, 0},
                      BoxCase{"unanswered_ok_cancel", 0x31, 0, IDCANCEL, 0},
                      BoxCase{"unanswered_ok", 16, 0, IDOK, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
