// A favorites manager connected to a fake host, with its favorites directory in a scratch
// directory, driven through IFavoritesManager as a host drives it. Dialogs, message boxes and
// file dialogs are answered through the toolkit's automation API.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "manager/FavoritesManager.h"
#include "mjgui/Automation.h"
#include "mjgui/Frame.h"
#include "mjgui/MessageBox.h"

class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture();
    ~ManagerFixture() override;

    // Lets the manager go and connects a new one, as the next start of the host does.
    void StartNewManager();
    // Appends a record to the store as it stands (no duplicate rule, no notification); the
    // store is loaded first, so that a later command does not load over it.
    Favorite* Put(const FavoriteSpec& spec);
    // Every record of the store as "title|folder|url" (markers with an empty title).
    std::vector<std::string> Records() const;
    // The calls that reached object since mark, without its name: "Open(mjm://a)", "Play()".
    std::vector<std::string> CallsSince(const FakeObject& object, size_t mark) const;
    // A preset file at path holding these favorites, in this order.
    static void WritePresetFileOf(const std::string& path, const std::vector<FavoriteSpec>& specs);
    // "title|folder|url" of every favorite a preset file holds (delete requests kept).
    static std::vector<std::string> FileRecords(const std::string& path);
    // What the toolkit showed of one kind, in order.
    static std::vector<MJAutomationRecord> Shown(MJAutomationRecord::Kind kind);
    std::string FavoritesFile() const { return dir.File("Favorites.pre"); }

    TestHostEnvironment environment;
    dialog_test::PluginResources resources;  // the dialogs' templates and bitmaps
    ScratchDirectory dir;
    FakeHost fake;
    IFavoritesManager* manager = nullptr;
    FavoritesManager* impl = nullptr;
    CMJFrame window;  // the parent of the commands' dialogs, never shown
};
