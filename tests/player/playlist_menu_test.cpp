// The Favorites menu's playlist commands on a whole player: Import Favorites... takes a
// playlist into the folder the user types (real key events on the question), asks the
// favorites' own question with the count, refuses a file no reader takes with one message and
// no change, keeps a bookmark file's folders, and Export Folder... writes the current folder
// in the format its file name asks for. A playlist opened to be played plays its
// entries in order without adding favorites, and Add All to Favorites adds them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "mjgui/Automation.h"
#include "mjgui/MessageBox.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"
#include "ui/PlaylistPlayback.h"

namespace {

using player_test::AutomatedSessionTest;
using player_test::ReadFile;
using player_test::WriteFile;

// The menu's import, export and add-all commands are run from a file in the scratch home through
// to the saved Favorites.pre. Each command asks its questions while it runs, so every answer has
// to be set up before trigger is called: file dialogs and message boxes through the automation
// calls, the folder question through AnswerFolderQuestion. Afterwards the tests look at the menu's
// items, at LastMessage and at the files on disk. Opened playlists are followed by letting time
// pass in small steps until the next entry or the end is reached.
class PlaylistMenuTest : public AutomatedSessionTest {
protected:
    // Answers the folder question when it opens: its proposal is kept in *shown, then the
    // user selects it all and types folder, or presses Escape when folder is empty.
    void AnswerFolderQuestion(const QString& folder, QString* shown) {
        // The timer fires as soon as an event loop runs, which is the dialog's own: trigger blocks
        // inside the dialog, so the answer has to come from in there. This must therefore be
        // called before the command, and shown must still exist when the dialog opens.
        QTimer::singleShot(0, [folder, shown] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            *shown = edit->text();
            // Pictures are taken only if MJ_PLAYLIST_SHOTS names a directory, and here before any
            // key is sent, so that the proposed name is still in the field.
            const QString shots = qEnvironmentVariable("MJ_PLAYLIST_SHOTS");
            if (!shots.isEmpty()) {
                dialog->grab().save(shots + QStringLiteral("/import-folder.png"));
            }
            if (folder.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Escape);
                return;
            }
            // Selecting everything first makes the typed name replace the proposal instead of
            // being added to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, folder);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
    FavoritesMenu& Menu() { return Session().Window()->Favorites(); }
    std::string LastMessage() {
        // Goes from the newest record backwards and passes over the file dialogs and menus kept in
        // the same history. Without any message box the result is an empty text.
        for (auto at = MJAutomationHistory().rbegin(); at != MJAutomationHistory().rend(); ++at) {
            if (at->kind == MJAutomationRecord::MessageBox) {
                return at->text;
            }
        }
        return std::string();
    }
};

TEST_F(PlaylistMenuTest, APlaylistGoesIntoTheFolderTheUserTypes) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    const std::string path = home_.Path("Evening Mix.m3u8");
    // Two entries, the first with a VLC option to start at 5 s, which has to arrive in the saved
    // favorites as a start position.
    WriteFile(path,
              "#EXTM3U\n#EXTINF:10,Radio One\n#EXTVLCOPT:start-time=5\nhttp://r.example/one\n"
              "#EXTINF:10,Radio Two\nhttp://r.example/two\n");

    QString shown;
    // The first run is given an empty folder name, so the question is left with Escape. No message
    // box answer is queued, because the command must not get as far as asking for the import.
    MJAutomationOnNextFileDialog(path.c_str());
    AnswerFolderQuestion(QString(), &shown);
    Menu().ImportAction()->trigger();
    EXPECT_EQ(shown, QStringLiteral("Evening Mix"));
    EXPECT_EQ(FavoriteItem("Evening Mix", "Radio One"), nullptr);  // cancelled: nothing

    MJAutomationOnNextFileDialog(path.c_str());
    AnswerFolderQuestion(QStringLiteral("Late Night"), &shown);
    MJAutomationOnNextMessageBox(IDYES);
    Menu().ImportAction()->trigger();
    EXPECT_EQ(LastMessage(), "Do you want to import 2 Favorite(s)?");
    EXPECT_NE(FavoriteItem("Late Night", "Radio One"), nullptr);
    EXPECT_NE(FavoriteItem("Late Night", "Radio Two"), nullptr);
    const std::string saved = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
    // The 5 seconds of the playlist's option appear here in the favorites' own notation, p00:05.0.
    EXPECT_NE(saved.find("StartAt=\"p00:05.0\""), std::string::npos);

    // The same again: nothing new, the favorites say so.
    MJAutomationOnNextFileDialog(path.c_str());
    AnswerFolderQuestion(QStringLiteral("Late Night"), &shown);
    // The answer is OK this time and not Yes: with both entries already in the folder the box only
    // informs and asks nothing.
    MJAutomationOnNextMessageBox(IDOK);
    Menu().ImportAction()->trigger();
    EXPECT_EQ(LastMessage(), "There are no unique Favorites in this file.");
    // The whole file is compared, so an import that adds nothing must also leave nothing rewritten
    // differently.
    EXPECT_EQ(ReadFile(home_.FavoritesDirectory() + "Favorites.pre"), saved);

    const QString shots = qEnvironmentVariable("MJ_PLAYLIST_SHOTS");
    if (!shots.isEmpty()) {
        QMenu* menu = OpenFavoritesMenu();
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->text() == QStringLiteral("Late Night")) {
                menu->setActiveAction(action);
                // The submenu is opened by hand beside the menu's right edge, and the short wait
                // lets it be drawn before its picture is taken.
                action->menu()->popup(menu->geometry().topRight());
                QTest::qWait(50);
                action->menu()->grab().save(shots + QStringLiteral("/import-folder-menu.png"));
            }
        }
        menu->grab().save(shots + QStringLiteral("/favorites-menu.png"));
        menu->close();
    }
}

TEST_F(PlaylistMenuTest, AFileNoReaderTakesGivesOneMessageAndNoChange) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    const std::string saved = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
    const std::string path = home_.Path("noise.pls");
    // The length is given because the text begins with a zero byte, and a plain C string would end
    // there. Three control bytes, 15 characters and the closing zero make 19.
    WriteFile(path, std::string("\x00\x01\x02 not a playlist", 19));
    MJAutomationOnNextFileDialog(path.c_str());
    MJAutomationOnNextMessageBox(IDOK);
    Menu().ImportAction()->trigger();
    // The name ends as a playlist's would, so it is the content that has to be turned down, and
    // the message has to name the file.
    EXPECT_NE(LastMessage().find("noise.pls cannot be imported"), std::string::npos)
        << LastMessage();
    EXPECT_EQ(ReadFile(home_.FavoritesDirectory() + "Favorites.pre"), saved);
}

TEST_F(PlaylistMenuTest, ABookmarkFileKeepsItsFoldersWithoutAQuestion) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    const std::string path = home_.Path("bookmarks.html");
    WriteFile(path,
              "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Streams</H3>\n<DL><p>\n"
              "<DT><A HREF=\"http://s.example/1\">First</A>\n</DL><p>\n</DL>\n");
    MJAutomationOnNextFileDialog(path.c_str());
    // Only the message box gets an answer: the file brings its own folders, so no folder question
    // may open.
    MJAutomationOnNextMessageBox(IDYES);
    Menu().ImportAction()->trigger();
    // The heading Streams has become the folder, and the text of the link the favorite's title.
    EXPECT_NE(FavoriteItem("Streams", "First"), nullptr);
}

TEST_F(PlaylistMenuTest, ExportFolderWritesTheFormatItsNameAsks) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", "p00:07.5"},
                 {"Blues", "Radio", "http://radio.example/blues", ""}});
    // Export works on the manager's current folder, so one has to be set before the command runs.
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Radio"), S_OK);
    const std::string xspf = home_.Path("radio.xspf");
    MJAutomationOnNextFileDialog(xspf.c_str());
    Menu().ExportAction()->trigger();
    const std::string written = ReadFile(xspf);
    EXPECT_NE(written.find("<location>http://radio.example/jazz</location>"), std::string::npos);
    // The favorite's p00:07.5 is written as 7.5 seconds in VLC's option, the opposite way to the
    // import checked above.
    EXPECT_NE(written.find("<vlc:option>start-time=7.5</vlc:option>"), std::string::npos);
    ASSERT_FALSE(MJAutomationHistory().empty());
    // This refers to the record inside the history, so it is read here, before the next dialog
    // adds another one.
    const MJAutomationRecord& offered = MJAutomationHistory().back();
    EXPECT_EQ(offered.text, "Export Folder To A File");
    EXPECT_EQ(offered.defaultName, "Radio");
    EXPECT_EQ(offered.defaultExtension, "fvx");
    // The patterns are looked for one by one, so their order and the words around them in the
    // filter do not matter.
    for (const char* pattern : {"*.fvx", "*.m3u8", "*.xspf", "*.pls"}) {
        EXPECT_NE(offered.caption.find(pattern), std::string::npos) << pattern;
    }

    // The extension is in capitals on purpose: the format has to be recognised whatever the case.
    const std::string m3u8 = home_.Path("radio.M3U8");
    MJAutomationOnNextFileDialog(m3u8.c_str());
    Menu().ExportAction()->trigger();
    // rfind with position 0 can match only at the very start of the text, so the result 0 means
    // that the file begins with the header.
    EXPECT_EQ(ReadFile(m3u8).rfind("#EXTM3U\n", 0), 0u);

    // Any other name is an export file, with the extension added as before.
    const std::string bare = home_.Path("radio-list");
    MJAutomationOnNextFileDialog(bare.c_str());
    Menu().ExportAction()->trigger();
    EXPECT_EQ(ReadFile(bare + ".fvx").rfind("<Presets>", 0), 0u);
}

TEST_F(PlaylistMenuTest, AnOpenedPlaylistPlaysInOrderAndAddAllMakesFavorites) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    const std::string first = Clip("first.wav", 2000);
    const std::string second = Clip("second.wav", 3000);
    const std::string path = home_.Path("Tonight.m3u8");
    WriteFile(path, "#EXTM3U\n#EXTINF:2,First\n" + first + "\n#EXTINF:3,Second\n" + second + "\n");
    const std::string saved = ReadFile(home_.FavoritesDirectory() + "Favorites.pre");
    Session().Window()->OpenLocation(QString::fromStdString(path));
    Advance(0);
    HostPlayer& player = Session().Player();
    EXPECT_EQ(player.Url(), first);
    EXPECT_EQ(player.GetState(), HOST_PLAYER_PLAYING);
    // The menu is opened before AddAllAction is asked for, as what it offers depends on whether a
    // playlist is active at that time.
    OpenFavoritesMenu();
    ASSERT_NE(Menu().AddAllAction(), nullptr);
    EXPECT_EQ(Menu().AddAllAction()->text(), QStringLiteral("Add A&ll to Favorites…"));

    // Time passes in steps of 100 ms, so the loop stops soon after the second entry starts. The
    // limit of 4000 ms is twice the first clip's length and ends the loop if that never happens.
    for (int elapsed = 0; elapsed < 4000 && player.Url() != second; elapsed += 100) {
        Advance(100);
    }
    Advance(0);
    EXPECT_EQ(player.Url(), second);
    EXPECT_EQ(player.GetState(), HOST_PLAYER_PLAYING);
    // Playing the entries has left the saved favorites as they were; it takes the Add All command
    // below to change them.
    EXPECT_EQ(ReadFile(home_.FavoritesDirectory() + "Favorites.pre"), saved);

    QString shown;
    OpenFavoritesMenu();
    // The folder question comes before the message box, and both answers are set up before the
    // command, as with an import.
    AnswerFolderQuestion(QStringLiteral("Tonight"), &shown);
    MJAutomationOnNextMessageBox(IDYES);
    Menu().AddAllAction()->trigger();
    // The folder proposed is the playlist's file name without its extension.
    EXPECT_EQ(shown, QStringLiteral("Tonight"));
    EXPECT_NE(FavoriteItem("Tonight", "First"), nullptr);
    EXPECT_NE(FavoriteItem("Tonight", "Second"), nullptr);

    // After the last entry the playlist is over, and the menu no longer offers it.
    for (int elapsed = 0; elapsed < 4000 && player.GetState() != HOST_PLAYER_STOPPED;
         elapsed += 100) {
        // The second clip lasts 3000 ms, so 4000 ms is again enough to reach its end, and the
        // checks below fail if the player has not stopped by then.
        Advance(100);
    }
    Advance(0);
    EXPECT_FALSE(Session().Window()->Playlist().IsActive());
    OpenFavoritesMenu();
    // With the playlist over, the menu is opened once more, and the action has to be gone, not
    // merely disabled.
    EXPECT_EQ(Menu().AddAllAction(), nullptr);
}

}  // namespace
