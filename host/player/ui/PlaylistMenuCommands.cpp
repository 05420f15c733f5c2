/*
 * Runs the import, export and add-playlist commands from file dialog to result, with the favorites
 * manager doing the storing. Imports split by what the file contains: an export file goes straight
 * to the manager, while other kinds become a list of new favorites, after a question for a folder
 * where entries have none. Export splits by the name the user typed, between a playlist writer and
 * the manager's own ExportFolder. The import and export dialogs share one remembered path, so each
 * opens where the last one ended. Failures past the dialogs are shown here in message boxes.
 */
#include "ui/PlaylistMenuCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include "cli/PlaylistCommands.h"
#include "cli/PlaylistFavorites.h"
#include "favorites/FavoritesOperations.h"
#include "favorites/InterfacePtr.h"
#include "mjgui/FileDialog.h"
#include "mjgui/HostBridge.h"
#include "mjgui/MessageBox.h"
#include "playlists/PlaylistFile.h"
#include "settings/PlayerSettings.h"

namespace {

const char kImportCaption[] = "Import Favorites";

// Each description is followed by its patterns, and the first pair joins the supported types so
// that they show together.
const char kImportFilter[] =
    "Favorites, playlists and bookmarks|*.fvx;*.m3u;*.m3u8;*.pls;*.xspf;*.html;*.htm|"
    "Favorites Export Files (*.fvx)|*.fvx|"
    "M3U playlists (*.m3u, *.m3u8)|*.m3u;*.m3u8|"
    "PLS playlists (*.pls)|*.pls|"
    "XSPF playlists (*.xspf)|*.xspf|"
    "Browser bookmarks (*.html)|*.html;*.htm|"
    "All files|*";

const char kExportFilter[] =
    "Favorites Export Files (*.fvx)|*.fvx|M3U8 playlist (*.m3u8)|*.m3u8|"
    "XSPF playlist (*.xspf)|*.xspf|PLS playlist (*.pls)|*.pls";

void ShowError(CMJWindow* parent, const QString& text, const char* caption) {
    CMJMessageBox::DoModal(parent, MJTextToAnsi(text).c_str(), caption, MB_ICONERROR);
}

// A folder name as a file name: the characters no file name may hold become hyphens.
QString FileNameOf(QString name) {
    // Works on the by-value copy, so the caller's name stays as it is: "Jazz/Live: 2" becomes
    // "Jazz-Live- 2".
    for (QChar& c : name) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) {
            c = QLatin1Char('-');
        }
    }
    return name;
}

// The preference that holds the last file imported or exported, shared with the favorites'
// own dialogs.
constexpr DWORD kLastFilePreference = 67;

// Its folder, else the media folder.
QString DialogFolder(const PlayerSettings* settings) {
    if (settings == nullptr) {
        return QString();
    }
    std::string last;
    if (settings->ReadPreference(kLastFilePreference, &last)) {
        // "/media/lists/a.fvx" gives "/media/lists". A bare file name, or one directly under the
        // root such as "/a.fvx" with its slash at 0, has no usable folder here and falls through
        // to OpenFolder.
        const size_t cut = last.find_last_of("/\\");
        if (cut != std::string::npos && cut > 0) {
            return MJTextFromAnsi(last.substr(0, cut).c_str());
        }
    }
    return settings->OpenFolder();
}

void RememberFile(PlayerSettings* settings, const char* path) {
    if (settings != nullptr) {
        settings->WritePreference(kLastFilePreference, path);
    }
}

}  // namespace

// The folder is written only on acceptance, and proposal is not read after that, so callers may
// pass the same string for both, as the two below do.
bool AskImportFolder(QWidget* window, const QString& proposal, QString* folder) {
    QInputDialog dialog(window);
    dialog.setWindowTitle(QLatin1String(kImportCaption));
    dialog.setLabelText(QObject::tr("Import the playlist's favorites into the folder:"));
    dialog.setTextValue(proposal);
    dialog.setInputMode(QInputDialog::TextInput);
    // QInputDialog has no length setting of its own, so the limit goes on the line edit inside it.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(kFavoriteFolderLimit);
    }
    // simplified() trims the ends and joins runs of white space, so a name of blanks counts as
    // empty and the dialog opens again until there is a name or a cancel.
    while (dialog.exec() == QDialog::Accepted) {
        const QString name = dialog.textValue().simplified();
        if (!name.isEmpty()) {
            *folder = name;
            return true;
        }
    }
    return false;
}

void ImportFromMenu(IFavoritesManager* manager, CMJWindow* parent, QWidget* window,
                    PlayerSettings* settings) {
    if (manager == nullptr) {
        return;
    }
    CMJOpenFileDialog dialog(parent, MJFD_OPEN);
    dialog.SetTitle(kImportCaption);
    dialog.SetFilter(kImportFilter);
    dialog.SetInitialDirectory(MJTextToAnsi(DialogFolder(settings)).c_str());
    if (dialog.DoModal() != 1) {
        return;
    }
    // Stored before the file is read, so the next dialog opens in this folder even if the import
    // fails.
    RememberFile(settings, dialog.GetPathName());
    const QString path = MJTextFromAnsi(dialog.GetPathName());
    const ImportFile file = ReadImportFile(path.toStdString());
    // The manager gets the path and reads the export file itself; the contents read here only
    // settle the kind and whether it is readable. An unreadable export file falls through to the
    // error below.
    if (file.kind == FileKind::Favorites && file.read.ok) {
        manager->ImportFavorites(parent, dialog.GetPathName(), 0);
        return;
    }
    if (!file.read.ok) {
        ShowError(parent,
                  QObject::tr("%1 cannot be imported: %2.")
                      .arg(QFileInfo(path).fileName(), QString::fromStdString(file.read.error)),
                  kImportCaption);
        return;
    }
    // A bookmark file names its own folders; only its loose bookmarks need one, as a playlist.
    const bool loose =
        !file.read.contents.groups.empty() && file.read.contents.groups.front().path.empty();
    // Only the first group is tested for an empty path. When it has one, the user may replace this
    // default; otherwise the default is passed on without a question.
    QString folder = DefaultImportFolder(path, file.read.contents.title);
    if (loose && !AskImportFolder(window, folder, &folder)) {
        return;
    }
    int tooLong = 0;
    const std::vector<NewFavorite> favorites =
        FavoritesFromContents(file.read.contents, folder, &tooLong);
    QString error;
    int added = 0;
    // The manager is first touched here, so cancelling the folder question leaves the favorites
    // unchanged.
    if (!ImportIntoManager(manager, parent, favorites, &added, &error)) {
        ShowError(parent, error, kImportCaption);
    }
}

void AddPlaylistToFavorites(IFavoritesManager* manager, CMJWindow* parent, QWidget* window,
                            const QString& path, const std::string& title,
                            const std::vector<PlaylistEntry>& entries) {
    if (manager == nullptr || entries.empty()) {
        return;
    }
    QString folder = DefaultImportFolder(path, title);
    if (!AskImportFolder(window, folder, &folder)) {
        return;
    }
    PlaylistContents contents;
    // The group's empty path marks the entries as loose, the same form ImportFromMenu meets in a
    // file, so both commands share FavoritesFromContents and its folder argument.
    contents.groups.push_back({{}, entries});
    int tooLong = 0;
    int added = 0;
    QString error;
    if (!ImportIntoManager(manager, parent, FavoritesFromContents(contents, folder, &tooLong),
                           &added, &error)) {
        ShowError(parent, error, kImportCaption);
    }
}

QString ExportFolderFromMenu(IFavoritesManager* manager, CMJWindow* parent,
                             PlayerSettings* settings) {
    if (manager == nullptr) {
        return QString();
    }
    const QString folder = MJTextFromAnsi(manager->GetCurrentFolder());
    // Counted before the dialog opens, so an empty or unnamed folder ends the command without
    // asking for a file; the same count goes into the status text.
    const size_t count = folder.isEmpty() ? 0 : ListFavorites(manager, folder).size();
    if (count == 0) {
        return QString();  // nothing to write: the export would leave no file
    }
    // What the status bar says once the file is written.
    const auto done = [count](const QString& path) {
        // The path is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        const QString shown = QDir::toNativeSeparators(path);
        return count == 1 ? QStringLiteral("Exported 1 favorite to %1").arg(shown)
                          : QStringLiteral("Exported %1 favorites to %2").arg(count).arg(shown);
    };
    CMJOpenFileDialog dialog(parent, MJFD_SAVE_AS);
    dialog.SetTitle("Export Folder To A File");
    dialog.SetFilter(kExportFilter);
    dialog.SetDefaultExtension("fvx");
    // A folder name may hold characters such as "/" that would read as a path, so they are
    // replaced before it is proposed.
    dialog.SetDefaultName(AnsiCut(FileNameOf(folder), 255).c_str());
    dialog.SetInitialDirectory(MJTextToAnsi(DialogFolder(settings)).c_str());
    if (dialog.DoModal() != 1) {
        return QString();
    }
    QString path = MJTextFromAnsi(dialog.GetPathName());
    // The typed name decides the format, not the filter selected in the dialog.
    const FileKind kind = KindOfWrittenFile(path.toStdString());
    QString error;
    if (kind == FileKind::M3u || kind == FileKind::Xspf || kind == FileKind::Pls) {
        RememberFile(settings, dialog.GetPathName());
        const QString favoritesFile = settings != nullptr ? settings->FavoritesFile() : QString();
        if (!WriteFolderPlaylist(manager, folder, path, favoritesFile, &error)) {
            ShowError(parent, error, "Error Saving");
            return QString();
        }
        return done(path);
    }
    // "Jazz" becomes "Jazz.fvx" and "Jazz.FVX" stays, as case is ignored. The path is remembered
    // only after this step, so the preference holds the name really written.
    if (QFileInfo(path).suffix().compare(QLatin1String("fvx"), Qt::CaseInsensitive) != 0) {
        path += QStringLiteral(".fvx");
    }
    RememberFile(settings, MJTextToAnsi(path).c_str());
    const auto operations =
        InterfacePtr<IFavoritesOperations>::Query(manager, IID_IFavoritesOperations);
    FavoritesResult result{};
    // A manager without the operations interface and a failed write end in the same message and an
    // empty result.
    if (!operations || operations->ExportFolder(MJTextToAnsi(folder).c_str(),
                                                MJTextToAnsi(path).c_str(), &result) != S_OK) {
        CMJMessageBox::DoModal(parent,
                               "There was an error writing to the disk.  Check that it has space "
                               "available and is not write-protected.",
                               "Error Saving", MB_ICONERROR);
        return QString();
    }
    return done(path);
}
