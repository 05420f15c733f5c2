// Edit > Preferences, used as a person uses it: the values shown, changed with keys and clicks,
// and applied at once.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "resume/ClipResume.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesDialog.h"

namespace {

using player_test::ReadFile;
using player_test::SessionTest;

class PreferencesTest : public SessionTest {
protected:
    // Both favorites share the folder "Tones", so a scan of it has a second clip to move on to.
    void SetUp() override {
        SessionTest::SetUp();
        StartPlayer(
            {{"Low", "Tones", "mjm://low.wav", ""}, {"High", "Tones", "mjm://high.wav", ""}});
        // Each clip is given 60000 ms, far more than the 7.4 s the scan test lets pass, so a
        // change of address there comes from the scan and not from a clip running out.
        Clip("low.wav", 60000);
        Clip("high.wav", 60000);
    }
    MainWindow& Window() { return *Session().Window(); }

    // Opens Edit > Preferences and runs use on the dialog while it is open.
    void WithDialog(const std::function<void(PreferencesDialog&)>& use) {
        bool used = false;
        // Queued before trigger() because the modal dialog runs its own event loop inside that
        // call; the zero timer fires in that loop, once the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<PreferencesDialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda, so used stays false and the check after
            // trigger() fails as well.
            ASSERT_NE(dialog, nullptr);
            used = true;
            use(*dialog);
            // A dialog left open, for example after a refused OK, would keep trigger() from
            // returning.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        Window().PreferencesAction()->trigger();
        EXPECT_TRUE(used);
        Advance(0);
    }
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
    static void ClickOk(PreferencesDialog& dialog) {
        Click(dialog.Buttons()->button(QDialogButtonBox::Ok));
    }
    // Ctrl+A selects the old content, so the first key typed replaces it; without that, "7" would
    // be added to the "20" already in the scan box.
    static void Retype(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The result of ReadPreference is not looked at: if it leaves text alone, the caller gets an
    // empty string, which none of the expected values equals.
    std::string Preference(DWORD number) {
        std::string text;
        Session().Settings().ReadPreference(number, &text);
        return text;
    }
};

TEST_F(PreferencesTest, ShowsTheValuesInUse) {
    WithDialog([this](PreferencesDialog& dialog) {
        EXPECT_EQ(dialog.ScanBox()->value(), 20);
        EXPECT_TRUE(dialog.ResumeBox()->isChecked());
        EXPECT_EQ(dialog.DirectoryBox()->text().toStdString(), home_.FavoritesDirectory());
    });
}

TEST_F(PreferencesTest, ANewScanTimeIsStoredAndTheNextScanUsesIt) {
    WithDialog([](PreferencesDialog& dialog) {
        Retype(dialog.ScanBox(), "7");
        ClickOk(dialog);
    });
    EXPECT_EQ(Preference(PREF_SCAN_SECONDS), "7");
    EXPECT_NE(ReadFile(home_.SettingsFile()).find("ScanSeconds=7"), std::string::npos);

    Session().Manager()->PlayFolder("Tones", 0);
    Advance(200);
    const std::string first = Session().Player().Url();
    // With the first 200 ms this makes 7.4 s, past the new 7 s but well short of the 20 s shown
    // before the change, so a scan still on the old time would fail here.
    Advance(7200);
    EXPECT_NE(Session().Player().Url(), first) << "the scan moved on after 7 s";
}

TEST_F(PreferencesTest, ResumeTurnedOffByItsBoxIsOffAtOnce) {
    WithDialog([](PreferencesDialog& dialog) {
        // On its box, at the left of its text.
        QCheckBox* resume = dialog.ResumeBox();
        // Click() aims at the center, which in a stretched check box can lie beyond its text,
        // where QCheckBox does not take the press.
        QTest::mouseClick(resume, Qt::LeftButton, Qt::NoModifier, QPoint(8, resume->height() / 2));
        EXPECT_FALSE(resume->isChecked());
        ClickOk(dialog);
    });
    // The running resume object, the setting and the file on disk are checked separately, since
    // each could lag behind the others.
    EXPECT_FALSE(Session().Resume()->IsEnabled());
    EXPECT_FALSE(Session().Settings().ResumeEnabled());
    EXPECT_NE(ReadFile(home_.SettingsFile()).find("Resume=false"), std::string::npos);
}

TEST_F(PreferencesTest, AnEmptyFolderChosenGetsTheFavoritesAtOnce) {
    const std::string folder = home_.Path("synced");
    // The folder has to exist before OK is pressed, as a missing one is refused.
    std::filesystem::create_directories(folder);
    WithDialog([&](PreferencesDialog& dialog) {
        Retype(dialog.DirectoryBox(), QString::fromStdString(folder));
        ClickOk(dialog);
    });
    // The path is typed without a closing slash and stored with one.
    EXPECT_EQ(Preference(PREF_FAVORITES_FILE), folder + "/");
    const std::string saved = ReadFile(folder + "/Favorites.pre");
    // "High" comes from the set-up, and no Save() has been called yet, so pressing OK itself must
    // have written the list to the new folder.
    EXPECT_NE(saved.find("High"), std::string::npos);
    Session().Manager()->AddFavorite("Later", "Tones", "http://radio.example/later");
    Session().Manager()->Save();
    EXPECT_NE(ReadFile(folder + "/Favorites.pre").find("Later"), std::string::npos);
}

TEST_F(PreferencesTest, AFolderThatIsNotThereIsRefusedAndCancelChangesNothing) {
    WithDialog([this](PreferencesDialog& dialog) {
        Retype(dialog.DirectoryBox(), QString::fromStdString(home_.Path("missing")));
        // A valid scan time goes along with the bad folder, to show that a refusal stores neither:
        // the preference must still read 20 afterwards, not 9.
        Retype(dialog.ScanBox(), "9");
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        // Stopping here leaves the dialog open, and WithDialog then rejects it.
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->isVisible());
        Click(dialog.Buttons()->button(QDialogButtonBox::Cancel));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Preference(PREF_SCAN_SECONDS), "20");
    EXPECT_EQ(Preference(PREF_FAVORITES_FILE), home_.FavoritesDirectory());
}

}  // namespace
