#include "cli/FavoritesCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "cli/FavoriteRecords.h"
#include "cli/PlaylistCommands.h"
#include "cli/StartPosition.h"
#include "cli/ToneClips.h"
#include "mjgui/Automation.h"
#include "mjgui/HostBridge.h"
#include "mjgui/MessageBox.h"

namespace {

using Kind = Command::Kind;

const char kDemoFolder[] = "Demo";

struct DemoClip {
    const char* file;
    const char* title;
    ToneClip tone;
    const char* start;  // the start position given on the command line, or null
};
// A rising C major chord, one note a clip; the middle one starts half-way through.
constexpr DemoClip kDemoClips[] = {
    {"tone-1-low.wav", "Tone 1 - low C", {261.63, 3000}, nullptr},
    {"tone-2-middle.wav", "Tone 2 - E from 0:03", {329.63, 6000}, "3"},
    {"tone-3-high.wav", "Tone 3 - high G", {392.00, 3000}, nullptr},
};

CommandResult Failure(const QString& error) {
    CommandResult result;
    result.status = 1;
    result.error = error;
    return result;
}

QString Lines(const std::vector<FavoriteRecord>& records) {
    QString text;
    for (const FavoriteRecord& record : records) {
        text += RecordLine(record);
    }
    return text;
}

std::string Ansi(const QString& text) {
    return MJTextToAnsi(text);
}

// Answers queued for one manager command; whatever the command did not take is dropped
// afterwards, so that it never answers a dialog the user opens later.
class ScriptedAnswers {
public:
    ScriptedAnswers()
        : pending_(MJAutomationPendingAnswers()), shown_(MJAutomationHistory().size()) {}
    ~ScriptedAnswers() {
        if (MJAutomationPendingAnswers() > pending_) {
            MJAutomationReset();
        }
    }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The text of an error message the command showed, empty when it showed none.
    QString ErrorShown() const {
        const std::vector<MJAutomationRecord>& history = MJAutomationHistory();
        for (size_t i = shown_; i < history.size(); ++i) {
            if (history[i].kind == MJAutomationRecord::MessageBox &&
                (history[i].style & MB_ICONERROR) == MB_ICONERROR) {
                return MJTextFromAnsi(history[i].text.c_str()).simplified();
            }
        }
        return QString();
    }

private:
    int pending_;
    size_t shown_;
};

QString FileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("cannot read %1: there is no such file").arg(path);
    }
    if (!info.isFile()) {
        return QStringLiteral("cannot read %1: it is not a file").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    }
    return QString();
}

}  // namespace

FavoritesCommands::FavoritesCommands(IFavoritesManager* manager, CMJWindow* parent, QString problem)
    : manager_(manager), parent_(parent), problem_(std::move(problem)) {}

CommandResult FavoritesCommands::Run(const Command& command) {
    if (manager_ == nullptr) {
        return Failure(problem_.isEmpty() ? QStringLiteral("favorites are not available")
                                          : problem_);
    }
    switch (command.kind) {
        case Kind::Folders:
            return Folders();
        case Kind::List:
            return List(command);
        case Kind::Add:
            return Add(command);
        case Kind::Import:
            return IsPlaylistImport(command) ? ImportPlaylist(manager_, command, favoritesFile_)
                                             : Import(command);
        case Kind::ExportFolder:
            return IsPlaylistExport(command) ? ExportPlaylist(manager_, command, favoritesFile_)
                                             : ExportFolder(command);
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
        result.out += OneLine(folder) + QLatin1Char('\n');
    }
    return result;
}

CommandResult FavoritesCommands::List(const Command& command) {
    QString folder;
    if (command.hasFolder) {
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
    QString folder =
        command.hasFolder ? command.folder.trimmed() : MJTextFromAnsi(manager_->GetCurrentFolder());
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no current folder; name one with --folder"));
    }
    const QString existing = FindFolder(manager_, folder);
    if (!existing.isEmpty()) {
        folder = existing;
    }
    const size_t before = ListFavorites(manager_, folder).size();
    const QByteArray saved = SavedBytes();
    int added = 0;
    QString error;
    if (!ImportNew({{Ansi(command.title), Ansi(folder), Ansi(command.url), Ansi(command.start)}},
                   &added, &error)) {
        return Failure(error);
    }
    const std::vector<FavoriteRecord> records = ListFavorites(manager_, folder);
    if (added == 0 || records.size() == before) {
        return Failure(QStringLiteral("%1 is in %2 already").arg(command.title.trimmed(), folder));
    }
    const QString unsaved = UnsavedProblem(saved);
    if (!unsaved.isEmpty()) {
        return Failure(unsaved);
    }
    manager_->SetCurrentFolder(Ansi(folder).c_str());
    CommandResult result;
    result.out = RecordLine(records.back());  // a new favorite goes to the end of its folder
    return result;
}

CommandResult FavoritesCommands::Import(const Command& command) {
    const QByteArray saved = SavedBytes();
    int added = 0;
    QString error;
    if (!ImportQuietly(command.file, &added, &error)) {
        return Failure(error);
    }
    const QString unsaved = added > 0 ? UnsavedProblem(saved) : QString();
    if (!unsaved.isEmpty()) {
        return Failure(unsaved);
    }
    CommandResult result;
    result.out = QString::number(added) + QLatin1Char('\n');
    return result;
}

CommandResult FavoritesCommands::ExportFolder(const Command& command) {
    const QString folder = FindFolder(manager_, command.folder);
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
    }
    // An export of nothing would leave no file, and remove one that was there.
    if (ListFavorites(manager_, folder).empty()) {
        return Failure(QStringLiteral("%1 holds no favorites to export").arg(folder));
    }
    QString path = command.file;
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("fvx"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".fvx");  // as the export dialog does
    }
    const QFileInfo directory(info.absolutePath());
    if (!directory.isDir()) {
        return Failure(QStringLiteral("cannot write %1: there is no directory %2")
                           .arg(path, directory.filePath()));
    }
    if (QFileInfo(path).isDir()) {
        return Failure(QStringLiteral("cannot write %1: it is a directory").arg(path));
    }
    ScriptedAnswers answers;
    MJAutomationOnNextFileDialog(Ansi(command.file).c_str());
    manager_->ExportFolder(parent_, Ansi(folder).c_str());
    const QString shown = answers.ErrorShown();
    if (!shown.isEmpty()) {
        return Failure(QStringLiteral("cannot write %1: %2").arg(path, shown));
    }
    if (!QFileInfo(path).isFile()) {
        return Failure(QStringLiteral("cannot write %1").arg(path));
    }
    CommandResult result;
    result.out = path + QLatin1Char('\n');
    return result;
}

CommandResult FavoritesCommands::DeleteFolder(const Command& command) {
    const QString folder = FindFolder(manager_, command.folder);
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
    }
    const std::vector<FavoriteRecord> records = ListFavorites(manager_, folder);
    const QByteArray saved = SavedBytes();
    {
        ScriptedAnswers answers;
        MJAutomationOnNextMessageBox(IDOK);  // "Are you sure ...?"
        manager_->DeleteFolder(parent_, Ansi(folder).c_str());
    }
    if (!ListFavorites(manager_, folder).empty()) {
        return Failure(QStringLiteral("%1 was not deleted").arg(folder));
    }
    // A folder without favorites is in no file: its deletion changes none.
    const QString unsaved = records.empty() ? QString() : UnsavedProblem(saved);
    if (!unsaved.isEmpty()) {
        return Failure(unsaved);
    }
    CommandResult result;
    result.out = Lines(records);
    return result;
}

CommandResult FavoritesCommands::Demo(const Command& command) {
    const QDir directory(command.directory);
    if (!QDir().mkpath(directory.path())) {
        return Failure(QStringLiteral("cannot create the directory %1").arg(directory.path()));
    }
    std::vector<NewFavorite> favorites;
    for (const DemoClip& clip : kDemoClips) {
        const QString path = directory.absoluteFilePath(QLatin1String(clip.file));
        if (!WriteToneClip(path, clip.tone)) {
            return Failure(QStringLiteral("cannot write %1").arg(path));
        }
        const QString start = clip.start != nullptr
                                  ? ParseStartPosition(QLatin1String(clip.start)).value_or("")
                                  : QString();
        favorites.push_back({clip.title, kDemoFolder, Ansi(path), Ansi(start)});
    }
    const QByteArray saved = SavedBytes();
    int added = 0;
    QString error;
    if (!ImportNew(favorites, &added, &error)) {
        return Failure(error);
    }
    const QString unsaved = added > 0 ? UnsavedProblem(saved) : QString();
    if (!unsaved.isEmpty()) {
        return Failure(unsaved);
    }
    const QString folder = FindFolder(manager_, QLatin1String(kDemoFolder));
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("the Demo folder could not be made"));
    }
    manager_->SetCurrentFolder(Ansi(folder).c_str());
    CommandResult result;
    result.out = Lines(ListFavorites(manager_, folder));
    return result;
}

CommandResult FavoritesCommands::ImportWithQuestion(const Command& command) {
    const QString problem = FileProblem(command.file);
    if (!problem.isEmpty()) {
        return Failure(problem);
    }
    const size_t before = ListFavorites(manager_).size();
    const QByteArray saved = SavedBytes();
    if (manager_->ImportFavorites(parent_, Ansi(command.file).c_str(), 0) != S_OK) {
        return Failure(QStringLiteral("%1 is not a favorites file").arg(command.file));
    }
    const QString unsaved =
        ListFavorites(manager_).size() > before ? UnsavedProblem(saved) : QString();
    if (!unsaved.isEmpty()) {
        return Failure(unsaved);
    }
    return CommandResult();
}

QByteArray FavoritesCommands::SavedBytes() const {
    if (favoritesFile_.isEmpty()) {
        return QByteArray();
    }
    QFile file(favoritesFile_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString FavoritesCommands::UnsavedProblem(const QByteArray& saved) const {
    // Every save writes the whole store anew, so a change that reached the file changed it.
    if (favoritesFile_.isEmpty() || SavedBytes() != saved) {
        return QString();
    }
    return QStringLiteral("cannot save the favorites in %1").arg(favoritesFile_);
}

bool FavoritesCommands::ImportQuietly(const QString& path, int* added, QString* error) {
    const QString problem = FileProblem(path);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    const size_t before = ListFavorites(manager_).size();
    // Without a window the import asks nothing; a file that is no favorites file is refused.
    if (manager_->ImportFavorites(nullptr, Ansi(path).c_str(), 0) != S_OK) {
        *error = QStringLiteral("%1 is not a favorites file").arg(path);
        return false;
    }
    *added = static_cast<int>(ListFavorites(manager_).size() - before);
    return true;
}

bool FavoritesCommands::ImportNew(const std::vector<NewFavorite>& favorites, int* added,
                                  QString* error) {
    QTemporaryDir directory;  // readable by this user only
    const QString path = directory.filePath(QStringLiteral("new.fvx"));
    QSaveFile file(path);
    const std::string text = ExportFileText(favorites);
    if (!directory.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        *error = QStringLiteral("cannot write a temporary file in %1").arg(QDir::tempPath());
        return false;
    }
    return ImportQuietly(path, added, error);
}
