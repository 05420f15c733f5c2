// The manager's dialog commands end to end: a manager on the fake host (ManagerFixture) whose
// dialogs find the plug-in's templates and bitmaps, with every dialog and message box answered
// through the toolkit's automation, and an observer recording the change notifications.
#pragma once

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "ManagerFixture.h"
#include "fakes/FakeFavoritesObserver.h"

class DialogCommandFixture : public ManagerFixture {
protected:
    DialogCommandFixture();
    ~DialogCommandFixture() override;

    // The folder names as the manager lists them.
    std::vector<std::string> Folders();
    // The texts of the message boxes shown so far, as "caption: text".
    static std::vector<std::string> MessagesShown();
    // The number of dialogs of that template shown so far.
    static int DialogsShown(WORD templateNumber);
    bool FileExists() const;
    // The favorites file read back into a fresh store, as "title|folder|url" records.
    std::vector<std::string> FileRecords() const;
    // Change notifications the registered IFavoritesObserver received.
    size_t Changes() const { return observer.codes.size(); }

    FakeFavoritesObserver observer{fake.log};
};
