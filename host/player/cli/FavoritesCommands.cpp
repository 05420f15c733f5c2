/*
 * Carries out the commands that read or change the favorites and answers each with a CommandResult
 * holding either the text to print or an error. Run gets the operations interface from the
 * manager, keeps it in operations_ for the length of one command and lets RunCommand pick the
 * handler. Handlers look up folders and set the current one through manager_, and make most
 * changes through operations_, so they must be reached by way of Run. Texts are QString on this
 * side and are converted to code page bytes for the calls into the manager.
 */
#include "cli/FavoritesCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cli/FavoriteRecords.h"
#include "cli/ToneClips.h"
#include "favorites/Favorite.h"
#include "favorites/InterfacePtr.h"
#include "favorites/SharedString.h"
#include "mjgui/HostBridge.h"

namespace {

using Kind = Command::Kind;

// Kept as plain characters because ImportEntries takes the name in that form; FindFolder gets it
// converted.
const char kDemoFolder[] = "Demo";

struct DemoClip {
    const char* file;
    const char* title;
    ToneClip tone;
    // Counted in tenths of a second: the 30 of the middle clip is 0:03, half of its 6000 ms.
    FavoriteStart start;
};
// A rising C major chord, one note a clip; the middle one starts half-way through.
constexpr DemoClip kDemoClips[] = {
    {"tone-1-low.wav", "Tone 1 - low C", {261.63, 3000}, {StartKind::None, 0}},
    {"tone-2-middle.wav", "Tone 2 - E from 0:03", {329.63, 6000}, {StartKind::Position, 30}},
    {"tone-3-high.wav", "Tone 3 - high G", {392.00, 3000}, {StartKind::None, 0}},
};

// Status 1 stands for a command that was understood but failed; malformed arguments are refused
// during parsing, before this code runs.
CommandResult Failure(const QString& error) {
    CommandResult result;
    result.status = 1;
    result.error = error;
    return result;
}

// RecordLine ends each record with its line feed, so nothing is added between them, and no records
// give an empty text.
QString Lines(const std::vector<FavoriteRecord>& records) {
    QString text;
    for (const FavoriteRecord& record : records) {
        text += RecordLine(record);
    }
    return text;
}

// The string is returned by value. Ansi(x).c_str() inside a call is valid until that full
// expression ends; a pointer kept longer needs a named string, as in Add.
std::string Ansi(const QString& text) {
    return MJTextToAnsi(text);
}

// Copies the texts out, so the result does not depend on how long the manager keeps its record.
FavoriteRecord RecordOf(const Favorite& favorite) {
    return {MJTextFromAnsi(favorite.folder.Text()), MJTextFromAnsi(favorite.title.Text()),
            MJTextFromAnsi(favorite.url.Text()), MJTextFromAnsi(favorite.startAt.Text())};
}

// The entry is built from pointers into title and url, so both strings must stay alive and
// unchanged until the entry has been used. Without a start position it gets StartKind::None.
FavoriteEntry EntryOf(const std::string& title, const std::string& url,
                      const std::optional<FavoriteStart>& start) {
    return {title.c_str(), url.c_str(), start.value_or(FavoriteStart{StartKind::None, 0})};
}

QString FileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("cannot read %1: there is no such file").arg(path);
    }
    if (!info.isFile()) {
        return QStringLiteral("cannot read %1: it is not a file").arg(path);
    }
    // Opened just to learn whether it can be read: the system's reason is reported here, where a
    // failed import would only say that it is not a favorites file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    }
    return QString();
}

}  // namespace

FavoritesCommands::FavoritesCommands(IFavoritesManager* manager, CMJWindow* parent, QString problem)
    : manager_(manager), parent_(parent), problem_(std::move(problem)) {}

// Turns a failure code into the sentence for the user. The file argument matters only for the read
// and write failures, so callers without a file leave it out.
CommandResult FavoritesCommands::Failed(const FavoritesResult& result, const QString& file) const {
    switch (result.failure) {
        case FavoritesFailure::NotSaved:
            return Failure(QStringLiteral("cannot save the favorites in %1").arg(favoritesFile_));
        case FavoritesFailure::NotFavoritesFile:
        case FavoritesFailure::ReadFailed:
            return Failure(QStringLiteral("%1 is not a favorites file").arg(file));
        case FavoritesFailure::WriteFailed:
            return Failure(QStringLiteral("cannot write %1").arg(file));
        case FavoritesFailure::Busy:
            return Failure(QStringLiteral("favplayer is busy: close its dialog and try again"));
        case FavoritesFailure::NoSuchFolder:
            return Failure(QStringLiteral("there is no such folder"));
        // Codes without a text of their own end here. Add handles Duplicate before it calls this.
        default:
            return Failure(QStringLiteral("the favorites were not changed"));
    }
}

CommandResult FavoritesCommands::Run(const Command& command) {
    // Held for this command only: the plug-in may be unloaded once it has run.
    const auto operations =
        InterfacePtr<IFavoritesOperations>::Query(manager_, IID_IFavoritesOperations);
    // problem_, when the constructor was given one, explains why the favorites are missing and is
    // preferred to the general text.
    if (!operations) {
        return Failure(problem_.isEmpty() ? QStringLiteral("favorites are not available")
                                          : problem_);
    }
    // A borrowed pointer: the local operations object keeps the interface alive until Run returns.
    // It is cleared after the command so that no handler can find a stale one.
    operations_ = operations.Get();
    CommandResult result = RunCommand(command);
    operations_ = nullptr;
    return result;
}

CommandResult FavoritesCommands::RunCommand(const Command& command) {
    switch (command.kind) {
        case Kind::Folders:
            return Folders();
        case Kind::List:
            return List(command);
        case Kind::Add:
            return Add(command);
        case Kind::Import:
            return Import(command);
        case Kind::ExportFolder:
            return ExportFolder(command);
        case Kind::DeleteFolder:
            return DeleteFolder(command);
        case Kind::Demo:
            return Demo(command);
        case Kind::ImportFile:
            return ImportWithQuestion(command);
        default:
            return Failure(QStringLiteral("that is no command for the favorites"));
    }
}

CommandResult FavoritesCommands::Folders() {
    CommandResult result;
    for (const QString& folder : FolderNames(manager_)) {
        // OneLine keeps a name with a line break in it from looking like two folders.
        result.out += OneLine(folder) + QLatin1Char('\n');
    }
    return result;
}

CommandResult FavoritesCommands::List(const Command& command) {
    QString folder;
    if (command.hasFolder) {
        // Finds the stored spelling, so "demo" matches "Demo"; ListFavorites compares names
        // exactly and needs it. The check for an empty result matters as well, since an empty
        // folder would list the favorites of all folders.
        folder = FindFolder(manager_, command.folder);
        if (folder.isEmpty()) {
            return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
        }
    }
    CommandResult result;
    result.out = Lines(ListFavorites(manager_, folder));
    return result;
}

CommandResult FavoritesCommands::Add(const Command& command) {
    // Without --folder the manager's current folder is used, and that may be empty.
    QString folder =
        command.hasFolder ? command.folder.trimmed() : MJTextFromAnsi(manager_->GetCurrentFolder());
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no current folder; name one with --folder"));
    }
    SharedString existing;
    // An existing folder lends its spelling, so adding to "music" uses "Music" if that is there.
    // Otherwise the name stays as typed.
    if (operations_->FindFolder(Ansi(folder).c_str(), &existing) == S_OK) {
        folder = MJTextFromAnsi(existing.Text());
    }
    // Named variables, because entry points into both strings until AddFavorite has returned.
    const std::string title = Ansi(command.title);
    const std::string url = Ansi(command.url);
    const FavoriteEntry entry = EntryOf(title, url, command.start);
    FavoritesResult added;
    if (operations_->AddFavorite(&entry, Ansi(folder).c_str(), &added) != S_OK) {
        if (added.failure == FavoritesFailure::Duplicate ||
            added.failure == FavoritesFailure::InvalidArgument) {
            return Failure(
                QStringLiteral("%1 is in %2 already").arg(command.title.trimmed(), folder));
        }
        return Failed(added);
    }
    // The folder just used becomes the current one, so a following --add without --folder goes
    // there too.
    manager_->SetCurrentFolder(added.favorite->folder.Text());
    CommandResult result;
    // Printed from the stored record, not from the command, so the user sees what the manager
    // kept.
    result.out = RecordLine(RecordOf(*added.favorite));
    return result;
}

CommandResult FavoritesCommands::Import(const Command& command) {
    // Done before the import so that a missing or unreadable file gets its own message.
    const QString problem = FileProblem(command.file);
    if (!problem.isEmpty()) {
        return Failure(problem);
    }
    FavoritesResult imported;
    if (operations_->ImportFile(Ansi(command.file).c_str(), ImportPolicy::AddAllNew, &imported) !=
        S_OK) {
        return Failed(imported, command.file);
    }
    CommandResult result;
    result.out = QString::number(imported.added) + QLatin1Char('\n');
    return result;
}

CommandResult FavoritesCommands::ExportFolder(const Command& command) {
    const QString folder = FindFolder(manager_, command.folder);
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
    }
    // An export of nothing would leave no file, and remove one that was there.
    if (!HasFavorites(folder)) {
        return Failure(QStringLiteral("%1 holds no favorites to export").arg(folder));
    }
    QString path = command.file;
    const QFileInfo info(path);
    // "mix" becomes "mix.fvx" and "mix.txt" becomes "mix.txt.fvx", while "mix.FVX" stays as it is.
    if (info.suffix().compare(QLatin1String("fvx"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".fvx");  // as the export dialog does
    }
    // info still describes the path without the added suffix, but the directory is the same for
    // both.
    const QFileInfo directory(info.absolutePath());
    if (!directory.isDir()) {
        return Failure(QStringLiteral("cannot write %1: there is no directory %2")
                           .arg(path, directory.filePath()));
    }
    // Tested on the final path: a directory named "mix.fvx" is in the way even if the user typed
    // "mix".
    if (QFileInfo(path).isDir()) {
        return Failure(QStringLiteral("cannot write %1: it is a directory").arg(path));
    }
    FavoritesResult exported;
    if (operations_->ExportFolder(Ansi(folder).c_str(), Ansi(path).c_str(), &exported) != S_OK) {
        return Failed(exported, path);
    }
    CommandResult result;
    // Prints the path really written, with the suffix if one was added.
    result.out = path + QLatin1Char('\n');
    return result;
}

CommandResult FavoritesCommands::DeleteFolder(const Command& command) {
    const QString folder = FindFolder(manager_, command.folder);
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
    }
    // Read before the deletion, because afterwards there is nothing left to list; printed only if
    // the deletion succeeds.
    const std::vector<FavoriteRecord> records = ListFavorites(manager_, folder);
    FavoritesResult deleted;
    if (operations_->DeleteFolder(Ansi(folder).c_str(), &deleted) != S_OK) {
        return Failed(deleted);
    }
    CommandResult result;
    result.out = Lines(records);
    return result;
}

CommandResult FavoritesCommands::Demo(const Command& command) {
    const QDir directory(command.directory);
    // Creates missing parent directories too, and succeeds if the directory is there already.
    if (!QDir().mkpath(directory.path())) {
        return Failure(QStringLiteral("cannot create the directory %1").arg(directory.path()));
    }
    std::vector<std::string> texts;  // the entries' titles and URLs
    // Two texts for each of the three clips, six in all. The entries point into these strings, and
    // growing the vector would move them and leave the pointers dangling, so a clip with more
    // texts needs a larger reservation.
    texts.reserve(2 * std::size(kDemoClips));
    std::vector<FavoriteEntry> entries;
    for (const DemoClip& clip : kDemoClips) {
        const QString path = directory.absoluteFilePath(QLatin1String(clip.file));
        // A failure here leaves the clips written so far on disk, but the favorites are untouched,
        // since the import comes after the loop.
        if (!WriteToneClip(path, clip.tone)) {
            return Failure(QStringLiteral("cannot write %1").arg(path));
        }
        texts.push_back(clip.title);
        texts.push_back(Ansi(path));
        // The two strings just added: the title is next to last, the URL last.
        entries.push_back(EntryOf(texts[texts.size() - 2], texts.back(), clip.start));
    }
    FavoritesResult imported;
    if (operations_->ImportEntries(entries.data(), static_cast<int>(entries.size()), kDemoFolder,
                                   ImportPolicy::AddAllNew, &imported) != S_OK) {
        return Failed(imported);
    }
    // Looked up again because a folder spelled differently, such as "demo", may have been there
    // before and keeps its spelling.
    const QString folder = FindFolder(manager_, QLatin1String(kDemoFolder));
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("the Demo folder could not be made"));
    }
    manager_->SetCurrentFolder(Ansi(folder).c_str());
    CommandResult result;
    // Lists the whole folder, so favorites it held before this command are printed as well.
    result.out = Lines(ListFavorites(manager_, folder));
    return result;
}

// Goes through the manager's own import with parent_ as the window, unlike Import, which uses
// operations_ and asks nothing.
CommandResult FavoritesCommands::ImportWithQuestion(const Command& command) {
    const QString problem = FileProblem(command.file);
    if (!problem.isEmpty()) {
        return Failure(problem);
    }
    // The manager asks the user and shows what went wrong; a save that failed is told here too.
    const HRESULT imported = manager_->ImportFavorites(parent_, Ansi(command.file).c_str(), 0);
    // The code for a failed save is wrapped in a result, so that Failed words it as it does for
    // the other commands.
    if (imported == MJ_E_FILE_IO) {
        FavoritesResult notSaved{};
        notSaved.failure = FavoritesFailure::NotSaved;
        return Failed(notSaved);
    }
    if (imported != S_OK) {
        return Failure(QStringLiteral("%1 is not a favorites file").arg(command.file));
    }
    return CommandResult();
}

// Tells whether a folder holds at least one favorite without collecting them. The visitor returns
// 1 to go on past the folder and 0 to stop at the first favorite. It lives on the stack and is
// used during the ListFavorites call alone.
bool FavoritesCommands::HasFavorites(const QString& folder) {
    struct First : IFavoritesVisitor {
        bool found = false;
        int STDMETHODCALLTYPE VisitFolder(const char*) override { return 1; }
        int STDMETHODCALLTYPE VisitFavorite(Favorite*) override {
            found = true;
            return 0;
        }
    } first;
    operations_->ListFavorites(Ansi(folder).c_str(), &first);
    return first.found;
}
