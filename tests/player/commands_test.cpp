// The plug-in's commands as the player's user gives them, end to end on the simulated engine:
// a favorite chosen from the Favorites menu plays from its start position, Save Current Place
// stores where the clip is, Scan moves on after the scan time and Play All at the end of each
// clip, and import and export go through their file dialogs.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMimeDatabase>
#include <QRegularExpression>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "mjgui/Automation.h"
#include "mjgui/MessageBox.h"
#include "settings/PlayerSettings.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace {

using player_test::AutomatedSessionTest;
using player_test::FavoriteText;
using player_test::FileExists;
using player_test::ReadFile;
using player_test::WriteFile;

// The key holds 34 in the high 16 bits and 125 in the low ones, 2228224 + 125 = 2228349. Passed
// with a queued answer, it says which dialog that answer is for.
constexpr DWORD kAddDialog = (34u << 16) | 125;
constexpr DWORD kOrganizeDialog = (34u << 16) | 105;
constexpr UINT kOkButton = 1;

class CommandsTest : public AutomatedSessionTest {
protected:
    const std::string& PlayingUrl() { return Session().Player().Url(); }

    // Moves the clock in steps of 100 ms until the player plays url; the time it took, or -1
    // when it did not within limitMs.
    int AdvanceUntilPlaying(const std::string& url, int limitMs) {
        // The player is looked at before the clock moves, so a clip that already plays gives 0.
        // The result is a multiple of 100 counted from the call, not from the clip's start. With
        // limitMs 1000 there are eleven looks, at 0 to 1000, and a failed search has moved the
        // clock by 1100 ms.
        for (int elapsed = 0; elapsed <= limitMs; elapsed += 100) {
            // The address alone does not show that the clip runs, since a clip that is still
            // opening or has stopped can have it too.
            if (PlayingUrl() == url && Session().Player().GetState() == HOST_PLAYER_PLAYING) {
                return elapsed;
            }
            Advance(100);
        }
        return -1;
    }
};

TEST_F(CommandsTest, AFavoriteChosenFromTheMenuPlaysFromItsStartPosition) {
    StartPlayer({{"Interview", "News", "mjm://interview.wav", "p00:05.0"},
                 {"Weather", "News", "mjm://weather.wav", ""}});
    // This has to follow StartPlayer, because the clip is registered with the session's own
    // simulated engine.
    const std::string path = Clip("interview.wav", 60000);
    QAction* item = FavoriteItem("News", "Interview");
    ASSERT_NE(item, nullptr);
    // Drops the calls made so far, so that the list compared below holds just what the menu item
    // causes.
    Session().Simulated()->ClearCalls();
    item->trigger();
    Advance(0);
    EXPECT_EQ(PlayingUrl(), "mjm://interview.wav");
    // The mjm address reaches the engine as a path in the favorites directory, and p00:05.0
    // becomes a seek to 5000 ms. The seek stands between load and play, so playback begins at the
    // stored place.
    EXPECT_EQ(EngineCalls(),
              (std::vector<std::string>{"unload", "load " + path, "seek 5000", "play"}));
    EXPECT_EQ(Session().Player().GetState(), HOST_PLAYER_PLAYING);
    Advance(1000);
    // 5000 ms from the start position plus the 1000 ms just played.
    EXPECT_EQ(Session().Player().GetPosition(), 6000u);
}

TEST_F(CommandsTest, SaveCurrentPlaceStoresThePositionThroughTheAddDialog) {
    StartPlayer();
    const std::string path = Clip("lecture.wav", 600000);
    Session().Window()->OpenLocation(QString::fromStdString(path));
    // A zero advance lets the clip load and start, so that the 12300 ms that follow are playing
    // time.
    Advance(0);
    Advance(12300);
    std::string dialogTitle;
    // The answer is queued before the command is triggered, because the dialog opens and closes
    // inside trigger(). The handler can write to locals by reference for the same reason: it has
    // run by the time trigger() returns.
    MJAutomationOnNextDialog(
        [&](MJAutoDialog& dialog) {
            dialogTitle = dialog.GetItemText(1018);
            EXPECT_TRUE(dialog.Click(kOkButton));
        },
        kAddDialog);
    FavoritesMenu& menu = Session().Window()->Favorites();
    // Rebuilding does what opening the menu does, so the action's enabled state is checked for the
    // clip that plays now.
    menu.Rebuild();
    ASSERT_TRUE(menu.SavePlaceAction()->isEnabled());
    menu.SavePlaceAction()->trigger();
    // The title offered is the file name without its extension.
    EXPECT_EQ(dialogTitle, "lecture");
    const std::string file = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
    // 12300 ms is written as 12.3 seconds, and the path inside the favorites directory as an mjm
    // address.
    EXPECT_NE(file.find("StartAt=\"p00:12.3\""), std::string::npos) << file;
    EXPECT_NE(file.find("URL=\"mjm://lecture.wav\""), std::string::npos) << file;
    // No favorites were given at the start, and the new one lands in the folder My Favorites.
    EXPECT_NE(FavoriteItem("My Favorites", "lecture"), nullptr);
}

// The URL="..." values of a favorites file, in file order.
std::vector<std::string> StoredUrls(const std::string& file) {
    std::vector<std::string> urls;
    const std::string key = "URL=\"";
    // Stepping past the key before the next search keeps the loop moving forward. A text with
    // URL="a" and later URL="b" gives a, then b. Values come back as they stand in the file, with
    // no escapes decoded, and a value without a closing quote would run to the end of the text.
    for (size_t at = file.find(key); at != std::string::npos; at = file.find(key, at)) {
        at += key.size();
        urls.push_back(file.substr(at, file.find('"', at) - at));
    }
    return urls;
}

TEST_F(CommandsTest, AClipAddedFromAFavoriteOrOpenedDirectlyIsStoredUnderOneAddress) {
    // This clip lies outside the favorites directory and is not registered through Clip, so it is
    // written as a WAV file before the favorite that names it is loaded.
    const std::string outside = home_.Path("media/tone.wav");
    player_test::WriteWav(outside, 1000);
    // Stored as the README describes: a name in the favorites directory, an absolute path.
    StartPlayer({{"In", "Clips", "in.wav", ""}, {"Out", "Clips", outside, ""}});
    const std::string inside = Clip("in.wav", 60000);
    int added = 0;
    // Ctrl+D on what plays now, under a title of its own; the URL it was stored under.
    auto addCurrentClip = [&]() -> std::string {
        // The counter gives the four additions the titles Added 1 to Added 4, so the search in the
        // file finds the entry just made and not an earlier one of the same clip.
        const std::string title = "Added " + std::to_string(++added);
        MJAutomationOnNextDialog(
            [&](MJAutoDialog& dialog) {
                EXPECT_TRUE(dialog.Type(1018, title.c_str()));
                EXPECT_TRUE(dialog.Click(kOkButton));
            },
            kAddDialog);
        Session().Window()->Favorites().AddAction()->trigger();
        const std::string file = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
        // The quotes belong to the search, so a longer title that merely contains this one does
        // not match. The first URL after the title is taken as the entry's own, which relies on
        // the title being written before the URL.
        const size_t at = file.find("\"" + title + "\"");
        const std::vector<std::string> after =
            StoredUrls(at == std::string::npos ? std::string() : file.substr(at));
        // A missing title leads to an empty text and this marker, so the comparison fails with a
        // readable value instead of reading an empty list.
        return after.empty() ? "(not stored)" : after.front();
    };
    const struct {
        const char* favorite;
        std::string path;
        std::string address;
    } clips[] = {{"In", inside, "mjm://in.wav"}, {"Out", outside, outside}};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.favorite);
        QAction* item = FavoriteItem("Clips", clip.favorite);
        ASSERT_NE(item, nullptr);
        item->trigger();
        Advance(0);
        EXPECT_EQ(addCurrentClip(), clip.address) << "started from the favorite";
        Session().Window()->OpenLocation(QString::fromStdString(clip.path));
        Advance(0);
        EXPECT_EQ(addCurrentClip(), clip.address) << "opened directly";
    }
}

TEST_F(CommandsTest, AddToFavoritesStoresTheClipFromItsBeginning) {
    StartPlayer();
    const std::string path = Clip("song.wav", 200000);
    Session().Window()->OpenLocation(QString::fromStdString(path));
    Advance(0);
    Advance(4000);
    MJAutomationOnNextDialog([](MJAutoDialog& dialog) { EXPECT_TRUE(dialog.Click(kOkButton)); },
                             kAddDialog);
    Session().Window()->Favorites().AddAction()->trigger();
    const std::string file = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
    // The 4000 ms played show up as 04.0 here too, but behind a d, where Save Current Place writes
    // a p.
    EXPECT_NE(file.find("StartAt=\"d00:04.0\""), std::string::npos) << file;
}

TEST_F(CommandsTest, ScanMovesOnAfterTheScanTime) {
    // The scan time is written before StartPlayer, so it is in place when the session comes up.
    WriteFile(home_.SettingsFile(), "[Favorites]\nScanSeconds=10\n");
    StartPlayer({{"A", "Scan", "mjm://a.wav", ""},
                 {"B", "Scan", "mjm://b.wav", ""},
                 {"C", "Scan", "mjm://c.wav", ""}});
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        Clip(name, 60000);
    }
    // Scan works through the manager's current folder, so that is chosen before the menu is
    // rebuilt and its action checked.
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Scan"), S_OK);
    FavoritesMenu& menu = Session().Window()->Favorites();
    menu.Rebuild();
    ASSERT_TRUE(menu.ScanAction()->isEnabled());
    menu.ScanAction()->trigger();
    Advance(0);
    EXPECT_EQ(AdvanceUntilPlaying("mjm://a.wav", 1000), 0);
    EXPECT_TRUE(Session().Player().IsScanSwitchOn());
    // Ten seconds from the first position report, then the stop and the sequencer's 100 ms.
    const int toB = AdvanceUntilPlaying("mjm://b.wav", 15000);
    // The lower bound is the scan time itself. The 500 ms above it leave room for the first
    // position report, the stop, the sequencer's delay and the rounding up to the next 100 ms
    // look: a clip that starts after 10150 ms is seen at 10200.
    EXPECT_GE(toB, 10000);
    EXPECT_LE(toB, 10500);
    const int toC = AdvanceUntilPlaying("mjm://c.wav", 15000);
    EXPECT_GE(toC, 10000);
    EXPECT_LE(toC, 10500);
    // C is playing when this search begins, so 0 cannot come from a clip A left over; a positive
    // time means that the scan wrapped round, and -1 would fail.
    EXPECT_GT(AdvanceUntilPlaying("mjm://a.wav", 15000), 0);  // round again
    Session().Window()->StopPlayback();
    // 200 ms is longer than the sequencer's 100 ms, so a pending step has run before the switch is
    // read.
    Advance(200);
    EXPECT_FALSE(Session().Player().IsScanSwitchOn());
}

TEST_F(CommandsTest, PlayAllMovesOnAtTheEndOfEachClip) {
    StartPlayer({{"First", "Album", "mjm://1.wav", ""},
                 {"Second", "Album", "mjm://2.wav", ""},
                 {"Third", "Album", "mjm://3.wav", ""}});
    // Three different lengths tie each change to the end of the clip that played, not to a fixed
    // interval such as the scan time.
    Clip("1.wav", 1000);
    Clip("2.wav", 2500);
    Clip("3.wav", 700);
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Album"), S_OK);
    FavoritesMenu& menu = Session().Window()->Favorites();
    menu.Rebuild();
    menu.PlayAllAction()->trigger();
    Advance(0);
    EXPECT_EQ(AdvanceUntilPlaying("mjm://1.wav", 1000), 0);
    const int toSecond = AdvanceUntilPlaying("mjm://2.wav", 5000);
    // The window runs from 100 ms below the clip's length to 300 ms above it: 900 to 1300 for 1000
    // ms, and 2400 to 2800 for the 2500 ms of the second clip.
    EXPECT_GE(toSecond, 900);
    EXPECT_LE(toSecond, 1300);
    const int toThird = AdvanceUntilPlaying("mjm://3.wav", 5000);
    EXPECT_GE(toThird, 2400);
    EXPECT_LE(toThird, 2800);
    // Play All moves through the folder with the scan switch off, which tells it apart from Scan.
    EXPECT_FALSE(Session().Player().IsScanSwitchOn());
}

TEST_F(CommandsTest, ImportAndExportGoThroughTheirFileDialogs) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""},
                 {"Blues", "Radio", "http://radio.example/blues", ""}});
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Radio"), S_OK);
    const std::string exported = home_.Path("radio.fvx");
    MJAutomationOnNextFileDialog(exported.c_str());
    Session().Window()->Favorites().ExportAction()->trigger();
    ASSERT_TRUE(FileExists(exported));
    EXPECT_NE(ReadFile(exported).find("Jazz FM"), std::string::npos);
    EXPECT_EQ(Session().Window()->StatusText().toStdString(),
              "Exported 2 favorites to " + exported);
    const std::string playlist = home_.Path("radio.m3u8");
    MJAutomationOnNextFileDialog(playlist.c_str());
    Session().Window()->Favorites().ExportAction()->trigger();
    ASSERT_TRUE(FileExists(playlist));
    EXPECT_EQ(Session().Window()->StatusText().toStdString(),
              "Exported 2 favorites to " + playlist);

    WriteFile(home_.Path("more.fvx"),
              player_test::PresetFile({{"Talk", "Spoken", "http://talk.example/", ""}}));
    MJAutomationOnNextFileDialog(home_.Path("more.fvx").c_str());
    // The import also asks a question in a message box. Both answers are queued before the
    // trigger, and as TearDown fails on an answer left over, this one also proves that the
    // question was asked.
    MJAutomationOnNextMessageBox(IDYES);
    Session().Window()->Favorites().ImportAction()->trigger();
    EXPECT_NE(FavoriteItem("Spoken", "Talk"), nullptr);
}

// The files the Open dialog offers and the types the desktop entry claims are the same media: a
// file manager hands the player every file the dialog would open, and the other way round.
TEST_F(CommandsTest, TheOpenDialogAndTheDesktopEntryNameTheSameMedia) {
    StartPlayer({});
    // A null path names no file. The dialog is opened for the history entry it leaves, whose
    // caption holds the filter read below.
    MJAutomationOnNextFileDialog(nullptr);
    Session().Window()->OpenFileAction()->trigger();
    const QString filter = QString::fromStdString(MJAutomationHistory().back().caption);
    // The filter alternates names and pattern lists, divided by bars. From
    // "Media|*.ogg;*.wav|Other|*.*" field 1 is "*.ogg;*.wav", which splits into two patterns.
    const QStringList patterns =
        filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ASSERT_FALSE(patterns.isEmpty()) << filter.toStdString();

    // MJ_REPO_DIR has to point at the source tree; when it is unset the path starts at /host and
    // the open below fails.
    QFile entry(QString::fromLocal8Bit(qgetenv("MJ_REPO_DIR")) +
                QStringLiteral("/host/player/desktop/favplayer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // MultilineOption lets the anchors match at line ends inside the file, so the capture is the
    // value of that one entry.
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    ASSERT_TRUE(line.hasMatch());
    const QStringList claimed = line.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);

    const QMimeDatabase types;
    for (const QString& pattern : patterns) {
        // Dropping the star turns *.ogg into clip.ogg. MatchExtension judges by the name alone, so
        // no such file needs to exist.
        const QString type = types
                                 .mimeTypeForFile(QStringLiteral("clip") + pattern.mid(1),
                                                  QMimeDatabase::MatchExtension)
                                 .name();
        EXPECT_TRUE(claimed.contains(type))
            << pattern.toStdString() << " is " << type.toStdString();
    }
    for (const QString& type : claimed) {
        // Claimed types outside audio and video are passed over in this direction; they need no
        // pattern in the dialog.
        if (!type.startsWith(QLatin1String("audio/")) &&
            !type.startsWith(QLatin1String("video/"))) {
            continue;
        }
        // Its usual extension, as a file of that type is most likely named.
        const bool offered =
            patterns.contains(QStringLiteral("*.") + types.mimeTypeForName(type).preferredSuffix());
        EXPECT_TRUE(offered) << type.toStdString() << " has no pattern in the Open dialog";
    }
}

TEST_F(CommandsTest, OrganizeFavoritesOpensTheOrganizeDialogOverTheWindow) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    bool shown = false;
    MJAutomationOnNextDialog(
        [&](MJAutoDialog& dialog) {
            shown = true;
            EXPECT_TRUE(dialog.Click(IDCANCEL));
        },
        kOrganizeDialog);
    QAction* organize = Session().Window()->Favorites().OrganizeAction();
    EXPECT_EQ(organize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    organize->trigger();
    // Set inside the handler, so it shows that the dialog really opened during trigger().
    EXPECT_TRUE(shown);
    EXPECT_NE(FavoriteItem("Radio", "Jazz FM"), nullptr);  // Cancel changed nothing
}

TEST_F(CommandsTest, AQuitRequestClosesAnOpenDialogSoThatItsCommandEnds) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    // The handler clicks nothing. If the quit request did not close the dialog, trigger() would
    // not return.
    MJAutomationOnNextDialog([&](MJAutoDialog&) { Session().RequestQuit(); }, kOrganizeDialog);
    Session().Window()->Favorites().OrganizeAction()->trigger();
    // The request is just noted at this point: the session still exists and its menu can be
    // searched below, and TearDown does the quitting.
    EXPECT_TRUE(Session().QuitRequested());
    ASSERT_FALSE(MJAutomationHistory().empty());
    // To its command, a dialog closed by a quit looks cancelled, so the command changes nothing.
    EXPECT_EQ(MJAutomationHistory().back().result, IDCANCEL);
    EXPECT_NE(FavoriteItem("Radio", "Jazz FM"), nullptr);
}

}  // namespace
