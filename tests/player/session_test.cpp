// The whole player, on the simulated engine, with the real plug-in: start and quit, the
// Favorites menu built from the manager, playing what it offers, and the preferences the
// plug-in keeps in the player's settings file.
#include <filesystem>

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "settings/PlayerSettings.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace {

using player_test::FavoriteText;
using player_test::FileExists;
using player_test::ReadFile;
using player_test::SessionTest;

// The entries of a menu as plain strings, in menu order, with "--" for a separator so that
// positions still count it. The "&" that marks a shortcut letter stays in the text, so expected
// strings must contain it.
std::vector<std::string> Texts(const QList<QAction*>& actions) {
    std::vector<std::string> texts;
    for (QAction* action : actions) {
        texts.push_back(action->isSeparator() ? "--" : action->text().toStdString());
    }
    return texts;
}

TEST_F(SessionTest, StartsWithAShownWindowAndQuitsLeavingNothingAlive) {
    StartPlayer();
    ASSERT_NE(Session().Window(), nullptr);
    EXPECT_TRUE(Session().Window()->isVisible());
    EXPECT_NE(Session().Manager(), nullptr);
    EXPECT_NE(Session().Sequencer(), nullptr);
    // QuitPlayer (at tear-down) checks the counts.
}

TEST_F(SessionTest, TheFavoritesMenuHoldsTheCommandsThenOneSubmenuPerFolder) {
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""},
                 {"Jazz FM", "Radio", "http://radio.example/jazz", ""},
                 {"Evening", "News", "mjm://evening.wav", ""}});
    QMenu* menu = OpenFavoritesMenu();
    const std::vector<std::string> top = Texts(menu->actions());
    // Stops the test before the fixed indexes below could reach past the end of a shorter menu.
    ASSERT_GE(top.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 6),
              (std::vector<std::string>{"&Add to Favorites…", "&Save Current Place…",
                                        "&Organize Favorites…", "&Import Favorites…",
                                        "&Export Folder…", "&Restore Favorites…"}));
    EXPECT_EQ(top[6], "--");
    EXPECT_EQ(top[7], "News");
    EXPECT_EQ(top[8], "Radio");
    const auto& folders = Session().Window()->Favorites().FolderMenus();
    // News comes once although its two favorites stand apart in the list, with Radio between them.
    ASSERT_EQ(folders.size(), 2u);
    for (QMenu* folder : folders) {
        Q_EMIT folder->aboutToShow();  // a submenu is filled as it opens
    }
    // The favorites keep the order of the store: Morning was added before Evening, and sorting by
    // name would turn them round.
    EXPECT_EQ(Texts(folders[0]->actions()), (std::vector<std::string>{"Morning", "Evening"}));
    EXPECT_EQ(Texts(folders[1]->actions()), (std::vector<std::string>{"Jazz FM"}));
    // Scan and Play All name the current folder, the first one until another is chosen.
    EXPECT_EQ(top[top.size() - 2], "Sca&n Favorites in News");
    EXPECT_EQ(top[top.size() - 1], "Pla&y Favorites in News");
    EXPECT_TRUE(Session().Window()->Favorites().ScanAction()->isEnabled());
}

TEST_F(SessionTest, TheMenuFollowsTheStoreEachTimeItOpens) {
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""}});
    // Opened once before the change, so that the menu already holds its one folder and has to be
    // brought up to date, not just built for the first time.
    OpenFavoritesMenu();
    ASSERT_EQ(Session().Window()->Favorites().FolderMenus().size(), 1u);
    ASSERT_EQ(Session().Manager()->AddFavorite("Blues & Soul", "Radio", "http://b.example/"), 1);
    // Qt reads a single "&" in an action's text as the mark of a shortcut letter, so the menu
    // doubles the one in the title to have it shown.
    EXPECT_NE(FavoriteItem("Radio", "Blues && Soul"), nullptr);
    EXPECT_EQ(Session().Window()->Favorites().FolderMenus().size(), 2u);
}

TEST_F(SessionTest, CommandsThatNeedAClipWaitForOne) {
    StartPlayer();
    FavoritesMenu& menu = Session().Window()->Favorites();
    // The only rebuild in this test. After the clip opens, the two commands have to become enabled
    // without another, because a disabled QAction does not answer its shortcut, and Ctrl+D must
    // work without the menu being opened first.
    menu.Rebuild();
    EXPECT_FALSE(menu.AddAction()->isEnabled());
    EXPECT_FALSE(menu.SavePlaceAction()->isEnabled());
    const std::string clip = Clip("a.wav", 60000);
    Session().Window()->OpenLocation(QString::fromStdString(clip));
    Advance(0);
    EXPECT_TRUE(menu.AddAction()->isEnabled());
    EXPECT_TRUE(menu.SavePlaceAction()->isEnabled());
    EXPECT_EQ(menu.AddAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(menu.OrganizeAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(Session().Window()->PlayPauseAction()->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(Session().Window()->OpenFileAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(SessionTest, AnEngineErrorShowsInTheStatusBar) {
    StartPlayer();
    // No test file of this name is made, so opening it must fail. The message has to name the
    // file, and the player must be left without a clip.
    Session().Window()->OpenLocation(
        QString::fromStdString(home_.FavoritesDirectory() + "gone.wav"));
    Advance(0);
    EXPECT_NE(Session().Window()->StatusText().indexOf(QStringLiteral("gone.wav")), -1);
    EXPECT_FALSE(Session().Player().HasClip());
}

TEST_F(SessionTest, TheCurrentFolderThePluginKeepsReachesTheSettingsFile) {
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""},
                 {"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Radio"), S_OK);
    // Read straight after the call, with neither a save nor a quit between them: the preference
    // has to be in the file already. The restart below then shows that the plug-in gets it back.
    EXPECT_NE(ReadFile(home_.SettingsFile()).find("CurrentFolder=Radio"), std::string::npos);
    RestartPlayer();
    EXPECT_STREQ(Session().Manager()->GetCurrentFolder(), "Radio");
    OpenFavoritesMenu();
    EXPECT_EQ(Session().Window()->Favorites().PlayAllAction()->text().toStdString(),
              "Pla&y Favorites in Radio");
}

TEST_F(SessionTest, TheWindowComesBackWhereItWas) {
    StartPlayer();
    Session().Window()->setGeometry(40, 50, 700, 450);
    RestartPlayer();
    // QWidget's geometry leaves out the window frame, so the rectangle set and the one read are
    // measured the same way.
    EXPECT_EQ(Session().Window()->geometry(), QRect(40, 50, 700, 450));
}

TEST_F(SessionTest, ClosingTheWindowAsksToQuit) {
    StartPlayer();
    Session().Window()->close();
    // Closing only raises the request. The window must survive it, since the session still owns
    // the way out and tears the window down itself.
    EXPECT_TRUE(Session().QuitRequested());
    EXPECT_TRUE(Session().Window()->isVisible());  // it goes when the player quits
}

TEST_F(SessionTest, TheUpdateFileIsMergedAtStartAndRemoved) {
    const std::string update = home_.FavoritesDirectory() + "~Update.fvx";
    // Written before the player starts, because the merge takes place during the start. The file
    // has to be gone afterwards, or the next start would find it again, and the favorites of both
    // files must be there: the update adds to the store and does not replace it.
    player_test::WriteFile(
        update, player_test::PresetFile({{"Station", "Updates", "http://s.example/", ""}}));
    StartPlayer({{"Morning", "News", "mjm://morning.wav", ""}});
    EXPECT_FALSE(FileExists(update));
    EXPECT_NE(FavoriteItem("Updates", "Station"), nullptr);
    EXPECT_NE(FavoriteItem("News", "Morning"), nullptr);
}

TEST_F(SessionTest, FavoritesAreKeptInTheDataDirectory) {
    StartPlayer();
    ASSERT_EQ(Session().Manager()->AddFavorite("Song", "Music", "mjm://song.wav"), 1);
    // The file is looked at only after this explicit save, whose result of 1 stands for success.
    ASSERT_EQ(Session().Manager()->Save(), 1);
    EXPECT_TRUE(FileExists(home_.FavoritesDirectory() + "Favorites.pre"));
    EXPECT_NE(ReadFile(home_.FavoritesDirectory() + "Favorites.pre").find("Song"),
              std::string::npos);
}

TEST_F(SessionTest, ADamagedFavoritesFileIsToldOnceInTheStatusBar) {
    std::string text =
        player_test::PresetFile({{"Morning", "News", "mjm://morning.wav", ""},
                                 {"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    // Puts one NUL byte in front of a later preset, which is damage that leaves the text before it
    // whole. The form with a count is needed: given as a C string, "\0" would be empty and insert
    // nothing. The search starts at 20 to get past the beginning of the file.
    text.insert(text.find(" <Preset>", 20), 1, '\0');
    player_test::WriteFile(home_.FavoritesDirectory() + "Favorites.pre", text);
    StartPlayer();
    const QString status = Session().Window()->StatusText();
    EXPECT_NE(status.indexOf(QStringLiteral("Favorites.pre is damaged")), -1)
        << status.toStdString();
    // The message must also say where the copy of the damaged file went, so that the user can find
    // what was lost.
    EXPECT_NE(status.indexOf(QString::fromStdString(home_.Path("state/favplayer/backups/"))), -1)
        << status.toStdString();
    // What stands before the damage is still read; the favorite after it is lost.
    EXPECT_NE(FavoriteItem("News", "Morning"), nullptr);
    EXPECT_EQ(FavoriteItem("Radio", "Jazz FM"), nullptr);
    // A restart on the same file tells it again, and keeps no second copy.
    RestartPlayer();
    EXPECT_NE(Session().Window()->StatusText().indexOf(QStringLiteral("is damaged")), -1);
    // Counts the entries of the backup folder, a default-made iterator being the end. Two starts
    // on the same damaged file must leave one copy.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(home_.Path("state/favplayer/backups")),
                      std::filesystem::directory_iterator()),
        1);
}

}  // namespace
