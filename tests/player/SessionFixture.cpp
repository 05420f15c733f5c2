/*
 * Runs a complete player session under a test's control. The clock turns manual before a session
 * starts and goes back after it has quit. session_ is set between StartPlayer and QuitPlayer, so
 * the helpers that reach through it need StartPlayer first. Favorites are written to disk before
 * the session starts, while Clip registers its media with the simulated engine of the running one.
 * Quitting doubles as a check for leftover objects.
 */
#include "SessionFixture.h"

#include <QAction>
#include <QMenu>

#include "HostLibraryProbe.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "mjgui/Automation.h"
#include "mjgui/HostBridge.h"
#include "mjgui/Testing.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace player_test {

void SessionTest::SetUp() {
    MJTestSetManualClock(TRUE);
}

void SessionTest::TearDown() {
    if (session_) {
        QuitPlayer();
    }
    MJTestSetManualClock(FALSE);
}

void SessionTest::Advance(DWORD milliseconds) {
    // Work already waiting runs at the old time; the second pump then delivers what the new time
    // made due.
    Pump();
    MJTestAdvanceClock(milliseconds);
    Pump();
}

void SessionTest::StartPlayer(const std::vector<FavoriteText>& favorites) {
    if (!favorites.empty()) {
        WriteFile(home_.FavoritesDirectory() + "Favorites.pre", PresetFile(favorites));
    }
    PlayerOptions options;
    options.engine = PlayerOptions::Engine::Simulated;
    session_ = std::make_unique<PlayerSession>(options);
    ASSERT_TRUE(session_->Start()) << session_->Error();
    ASSERT_TRUE(session_->PluginProblem().empty()) << session_->PluginProblem();
    Pump();
}

void SessionTest::QuitPlayer() {
    session_->Quit();
    EXPECT_EQ(session_->ManagerCountAtQuit(), 0u);
    EXPECT_EQ(session_->SequencerCountAtQuit(), 0u);
    // The two counts are read from the session, so they come before its destruction; live objects
    // and the loaded plug-in are checked after it.
    session_.reset();
    EXPECT_EQ(HostObject::AliveCount(), 0);
    EXPECT_FALSE(IsLibraryLoaded(BinPath("libfavorites.so")));
}

void SessionTest::RestartPlayer() {
    QuitPlayer();
    StartPlayer();
}

std::string SessionTest::Clip(const std::string& name, DWORD lengthMs) {
    const std::string path = home_.FavoritesDirectory() + name;
    WriteFile(path, "RIFF");
    SimulatedClip clip;
    clip.lengthMs = lengthMs;
    session_->Simulated()->SetClip(path, clip);
    return path;
}

QMenu* SessionTest::OpenFavoritesMenu() {
    FavoritesMenu& menu = session_->Window()->Favorites();
    menu.Rebuild();
    return menu.Menu();
}

QAction* SessionTest::FavoriteItem(const std::string& folder, const std::string& title) {
    for (QMenu* submenu : OpenFavoritesMenu() ? session_->Window()->Favorites().FolderMenus()
                                              : std::vector<QMenu*>{}) {
        if (submenu->title() != QString::fromStdString(folder)) {
            continue;
        }
        // A submenu is filled before its items are searched. A folder with the right title but no
        // such item does not end the search.
        session_->Window()->Favorites().FillFolder(submenu);
        for (QAction* action : submenu->actions()) {
            if (action->text() == QString::fromStdString(title)) {
                return action;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> SessionTest::EngineCalls() const {
    return session_->Simulated()->Calls();
}

void AutomatedSessionTest::SetUp() {
    SessionTest::SetUp();
    MJAutomationReset();
}

void AutomatedSessionTest::TearDown() {
    EXPECT_EQ(MJAutomationFailures(), 0);
    EXPECT_EQ(MJAutomationPendingAnswers(), 0);
    SessionTest::TearDown();
}

}  // namespace player_test
