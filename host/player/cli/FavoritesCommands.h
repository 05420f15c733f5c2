// The headless commands, carried out on a favorites manager: by a player started for one
// command (no window), and by the running player for a second start. Every change goes
// through the manager's favorites operations, so the store's rules and its saving apply as for
// the user's commands, and each operation's result says what came of it.
#pragma once

#include <QString>
#include <vector>

#include "cli/CommandLine.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/FavoritesOperations.h"

class CMJWindow;

struct CommandResult {
    int status = 0;
    QString out;    // for stdout
    QString error;  // why the command failed, one line for stderr; empty on success
};

class FavoritesCommands {
public:
    // manager null: the plug-in gave none (problem says why). parent is the window the
    // manager's dialogs would open over; null for none.
    FavoritesCommands(IFavoritesManager* manager, CMJWindow* parent, QString problem = QString());

    // The file the manager saves the favorites to, named when a save fails.
    void SetFavoritesFile(const QString& path) { favoritesFile_ = path; }

    // A headless command (Command::IsHeadless), or an ImportFile, which asks the user as the
    // import command does (over parent).
    CommandResult Run(const Command& command);

private:
    CommandResult RunCommand(const Command& command);
    CommandResult Folders();
    CommandResult List(const Command& command);
    CommandResult Add(const Command& command);
    CommandResult Import(const Command& command);
    CommandResult ExportFolder(const Command& command);
    CommandResult DeleteFolder(const Command& command);
    CommandResult Demo(const Command& command);
    CommandResult ImportWithQuestion(const Command& command);

    bool HasFavorites(const QString& folder);
    // The command's failure for what an operation reported.
    CommandResult Failed(const FavoritesResult& result, const QString& file = QString()) const;

    IFavoritesManager* manager_;
    IFavoritesOperations* operations_ = nullptr;  // while Run runs
    CMJWindow* parent_;
    QString problem_;
    QString favoritesFile_;
};
