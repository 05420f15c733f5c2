// Where the player's file dialogs start: in the folder the user last took a file from, and
// before that in the desktop's Videos folder (else Music), never in the hidden folder the
// favorites live in.
#include <QAction>
#include <filesystem>

#include "SessionFixture.h"
#include "mjgui/Automation.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace {

using player_test::SessionTest;
using player_test::WriteFile;

class FileDialogsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The desktop names its folders in user-dirs.dirs; these are the scratch home's.
        videos_ = home_.Path("Videos");
        music_ = home_.Path("Music");
        std::filesystem::create_directories(videos_);
        std::filesystem::create_directories(music_);
        WriteFile(home_.Path("config/user-dirs.dirs"),
                  "XDG_VIDEOS_DIR=\"" + videos_ + "\"\nXDG_MUSIC_DIR=\"" + music_ + "\"\n");
        MJAutomationReset();
    }
    // The folder the next file dialog starts in, as the command opens it (and is cancelled).
    std::string DirectoryOf(QAction* command) {
        MJAutomationOnNextFileDialog(nullptr);
        command->trigger();
        Advance(0);
        const auto& history = MJAutomationHistory();
        return history.empty() ? std::string("(no dialog)") : history.back().directory;
    }
    std::string videos_;
    std::string music_;
};

TEST_F(FileDialogsTest, OpenStartsInVideosThenWhereTheLastFileWasTaken) {
    StartPlayer();
    EXPECT_EQ(DirectoryOf(Session().Window()->OpenFileAction()), videos_);
    const std::string clip = home_.Path("clips/tone.wav");
    std::filesystem::create_directories(home_.Path("clips"));
    player_test::WriteWav(clip, 500);
    MJAutomationOnNextFileDialog(clip.c_str());
    Session().Window()->OpenFileAction()->trigger();
    Advance(0);
    EXPECT_EQ(DirectoryOf(Session().Window()->OpenFileAction()), home_.Path("clips"));
    RestartPlayer();
    EXPECT_EQ(DirectoryOf(Session().Window()->OpenFileAction()), home_.Path("clips"));
}

TEST_F(FileDialogsTest, WithoutAVideosFolderOpenStartsInMusic) {
    std::filesystem::remove(videos_);
    StartPlayer();
    EXPECT_EQ(DirectoryOf(Session().Window()->OpenFileAction()), music_);
}

TEST_F(FileDialogsTest, ImportAndExportStartInTheMediaFolderNotTheFavoritesFolder) {
    StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
    FavoritesMenu& menu = Session().Window()->Favorites();
    EXPECT_EQ(DirectoryOf(menu.ImportAction()), videos_);
    ASSERT_EQ(Session().Manager()->SetCurrentFolder("Radio"), S_OK);
    EXPECT_EQ(DirectoryOf(menu.ExportAction()), videos_);
}

}  // namespace
