// A whole player on the simulated engine, started and quit by the test, with the real plug-in
// and host libraries from <build>/bin and a scratch home.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayerTestSupport.h"
#include "app/PlayerSession.h"

class QAction;
class QMenu;

namespace player_test {

class SessionTest : public ::testing::Test {
protected:
    // Time is the toolkit's manual clock: nothing happens in the player until Advance.
    void SetUp() override;
    void TearDown() override;
    // Moves the manual clock and delivers what falls due, and whatever the loop has waiting.
    void Advance(DWORD milliseconds);

    // Starts a player; favorites, when given, are written as Favorites.pre first.
    void StartPlayer(const std::vector<FavoriteText>& favorites = {});
    // Quits the player and checks that it left nothing alive.
    void QuitPlayer();
    void RestartPlayer();

    // An (empty) media file in the favorites directory that the simulated engine plays for
    // lengthMs; returns its path.
    std::string Clip(const std::string& name, DWORD lengthMs);

    // The Favorites menu, built as it is when the user opens it.
    QMenu* OpenFavoritesMenu();
    // The item of the Favorites menu's folder submenu with that text, null when none.
    QAction* FavoriteItem(const std::string& folder, const std::string& title);

    PlayerSession& Session() { return *session_; }
    std::vector<std::string> EngineCalls() const;

    ScratchHome home_;
    std::unique_ptr<PlayerSession> session_;
};

// A session whose dialogs are answered through the toolkit's automation: every answer queued
// must have been taken, and none may have failed.
class AutomatedSessionTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace player_test
