// Renders the player's window offscreen to PNG files, so that the pictures can be looked at and
// regenerated: into $FAVPLAYER_SCREENSHOT_DIR when set, else into the test's scratch folder.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"
#include "ui/PanelHost.h"

namespace {

using player_test::SessionTest;

class ScreenshotTest : public SessionTest {
protected:
    std::string Directory() {
        const char* chosen = std::getenv("FAVPLAYER_SCREENSHOT_DIR");
        const std::string directory = chosen != nullptr ? chosen : home_.Path("screenshots");
        std::filesystem::create_directories(directory);
        return directory;
    }

    // Saves the widget's picture and checks that something was drawn.
    void Save(QWidget* widget, const std::string& name) {
        const QImage image = widget->grab().toImage();
        ASSERT_FALSE(image.isNull());
        const std::string path = Directory() + "/" + name;
        ASSERT_TRUE(image.save(QString::fromStdString(path))) << path;
        EXPECT_GT(image.width(), 100);
    }
};

TEST_F(ScreenshotTest, MainWindowPlayingAFavorite) {
    // Both folders open in the panel's tree.
    player_test::WriteFile(home_.SettingsFile(), "[Favorites]\nExpandedFolders=\\tNews\\tRadio\n");
    StartPlayer({{"Morning Briefing", "News", "mjm://morning.wav", ""},
                 {"Evening Report", "News", "mjm://evening.wav", "p00:12.0"},
                 {"Science Hour", "News", "mjm://science.wav", ""},
                 {"Jazz FM", "Radio", "http://radio.example/jazz", ""},
                 {"Blues & Soul", "Radio", "http://radio.example/blues", ""},
                 {"Classical Live", "Radio", "http://radio.example/classical", ""}});
    MainWindow* window = Session().Window();
    window->resize(860, 520);
    SimulatedClip clip;
    clip.lengthMs = 183000;
    clip.title = "Evening Report";
    const std::string path = Clip("evening.wav", 183000);
    Session().Simulated()->SetClip(path, clip);
    QAction* favorite = FavoriteItem("News", "Evening Report");
    ASSERT_NE(favorite, nullptr);
    favorite->trigger();  // played as the user plays it, and shown in the tree
    Advance(0);
    Advance(35000);
    Save(window, "player-main-window.png");

    QMenu* menu = OpenFavoritesMenu();
    menu->popup(window->mapToGlobal(QPoint(120, 20)));
    player_test::Pump();
    Save(menu, "player-favorites-menu.png");
    menu->hide();

    window->FloatPanelAction()->trigger();
    player_test::Pump();
    QWidget* frame = window->Panel().FloatingFrame();
    ASSERT_NE(frame, nullptr);
    Save(frame, "player-floating-panel.png");
}

}  // namespace
