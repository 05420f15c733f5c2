// The headless commands, carried out on a favorites manager: by a player started for one
// command (no window), and by the running player for a second start. Every change goes
// through the manager's own commands, so the store's rules and its saving apply as for the
// user's commands; the manager's questions and file dialogs are answered by automation.
#pragma once

#include <QString>
#include <vector>

#include "FavoritesInterfaces.h"
#include "cli/CommandLine.h"
#include "cli/ExportFileText.h"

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

    // The file the manager saves the favorites to. When it is set, a command that changed the
    // favorites fails unless that file changed too: the manager does not report a save that
    // could not be written.
    void SetFavoritesFile(const QString& path) { favoritesFile_ = path; }

    // A headless command (Command::IsHeadless), or an ImportFile, which asks the user as the
    // import command does (over parent).
    CommandResult Run(const Command& command);

private:
    CommandResult Folders();
    CommandResult List(const Command& command);
    CommandResult Add(const Command& command);
    CommandResult Import(const Command& command);
    CommandResult ExportFolder(const Command& command);
    CommandResult DeleteFolder(const Command& command);
    CommandResult Demo(const Command& command);
    CommandResult ImportWithQuestion(const Command& command);

    // Imports the file without questions; false with the reason when it is not read.
    bool ImportQuietly(const QString& path, int* added, QString* error);
    // Imports favorites written into a file of their own.
    bool ImportNew(const std::vector<NewFavorite>& favorites, int* added, QString* error);

    // Why a change made since the favorites file held saved was not saved; empty when it was
    // (or when no file is watched).
    QString UnsavedProblem(const QByteArray& saved) const;
    QByteArray SavedBytes() const;

    IFavoritesManager* manager_;
    CMJWindow* parent_;
    QString problem_;
    QString favoritesFile_;
};
