// favplayer's command line: what one start of the program is asked to do. Parsing knows
// nothing of the player; it only checks the arguments' form, so that a bad command is refused
// (exit status 2, with the usage) before anything is loaded or handed to a running player.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "favorites/FavoritesOperations.h"

struct Command {
    enum class Kind {
        Start,         // the player, nothing more
        Open,          // the player, playing location
        ImportFile,    // the player, importing file with the import command's question
        Help,          // the usage on stdout
        Folders,       // headless: the folder names
        List,          // headless: the favorites, of folder when hasFolder
        Add,           // headless: one favorite
        Import,        // headless: every new favorite of file, without questions
        ExportFolder,  // headless: folder into file
        DeleteFolder,  // headless: folder with its favorites
        Demo,          // headless: tone clips in directory and a "Demo" folder for them
        Screenshot,    // pictures of the windows into directory, on a configuration of its own
    };

    Kind kind = Kind::Start;
    QString location;   // Open
    QString file;       // ImportFile, Import, ExportFolder
    QString directory;  // Demo, Screenshot
    QString folder;     // List, Add, ExportFolder, DeleteFolder
    bool hasFolder = false;
    QString title;  // Add
    QString url;    // Add
    // Add: the start position given with --start; the plug-in writes the text favorites keep.
    std::optional<FavoriteStart> start;

    // Headless commands change or read the favorites without a window; a second start hands
    // them to the running player.
    bool IsHeadless() const;
    // Commands that a running player carries out for a second start.
    bool IsHandedOver() const { return kind != Kind::Help && kind != Kind::Screenshot; }
};

struct ParsedCommandLine {
    Command command;
    QString error;  // empty when the arguments are good
    bool ok() const { return error.isEmpty(); }
};

// arguments without the program name.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// Makes the command's files and directories absolute against workingDirectory, and a
// favorite's URL too when it names a local file that exists there: a running player that gets
// the command from a second start, and a favorite played later, resolve them elsewhere.
void ResolvePaths(Command& command, const QString& workingDirectory);

// Arguments that parse to the same command, for handing it to a running player.
QStringList ArgumentsOf(const Command& command);

// The text of favplayer --help.
QString UsageText();
