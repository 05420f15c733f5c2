/*
 * Carries out the imports of playlists and bookmark files and the export of one favorites folder
 * as a playlist. The two predicates choose the commands meant for this code: an import by the
 * file's first bytes and its name, an export by the name alone. An import goes from the file
 * through the playlist reader and the conversion to favorites into the manager, with no window and
 * so no question. An export first finds the folder, then turns its records into entries and writes
 * them as text. Failures come back as status 1 with one message.
 */
#include "cli/PlaylistCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "cli/PlaylistFavorites.h"
#include "playlists/PlaylistFile.h"
#include "playlists/PlaylistWriters.h"

namespace {

CommandResult Failure(const QString& error) {
    CommandResult result;
    result.status = 1;
    result.error = error;
    return result;
}

// At most 512 bytes, enough for the kind to be judged without reading the whole file. A file that
// cannot be opened gives the same empty result as an empty one.
QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(512) : QByteArray();
}

QString DirectoryOf(const QString& favoritesFile) {
    // No favorites file gives no directory; going on would add a separator to a path that names
    // nothing.
    if (favoritesFile.isEmpty()) {
        return QString();
    }
    return QFileInfo(favoritesFile).absolutePath() + QLatin1Char('/');
}

}  // namespace

bool IsPlaylistImport(const Command& command) {
    if (command.kind != Command::Kind::Import) {
        return false;
    }
    // Whatever is not detected as a favorites export file is taken here, so ImportPlaylist also
    // gets files that turn out to be unreadable and has to report them.
    const QByteArray head = Head(command.file);
    return DetectFileKind(std::string_view(head.constData(), static_cast<size_t>(head.size())),
                          command.file.toStdString()) != FileKind::Favorites;
}

bool IsPlaylistExport(const Command& command) {
    if (command.kind != Command::Kind::ExportFolder) {
        return false;
    }
    // These are the kinds WriteFolderPlaylist can write. Its switch falls back to M3U8, so a kind
    // added here needs its own case there.
    const FileKind kind = KindOfWrittenFile(command.file.toStdString());
    return kind == FileKind::M3u || kind == FileKind::Xspf || kind == FileKind::Pls;
}

QString DefaultImportFolder(const QString& path, const std::string& playlistTitle) {
    // A title of nothing but white space counts as none. Only the last extension is dropped from a
    // file name: "mix.live.m3u" becomes "mix.live".
    const QString title = QString::fromStdString(playlistTitle).simplified();
    return title.isEmpty() ? QFileInfo(path).completeBaseName() : title;
}

CommandResult ImportPlaylist(IFavoritesManager* manager, const Command& command) {
    const QFileInfo info(command.file);
    // Checked before reading, so that a missing file or a directory gets a message of its own.
    if (!info.isFile()) {
        return Failure(QStringLiteral("cannot read %1: there is no such file").arg(command.file));
    }
    const ImportFile file = ReadImportFile(command.file.toStdString());
    if (!file.read.ok) {
        return Failure(QStringLiteral("cannot import %1: %2")
                           .arg(command.file, QString::fromStdString(file.read.error)));
    }
    // The folder only receives entries that lie outside any named group; the others keep their own
    // path as the folder name.
    const QString folder = command.hasFolder
                               ? command.folder
                               : DefaultImportFolder(command.file, file.read.contents.title);
    int tooLong = 0;
    const std::vector<NewFavorite> favorites =
        FavoritesFromContents(file.read.contents, folder, &tooLong);
    QString error;
    int added = 0;
    // With nothing to add the manager is not asked at all: the command succeeds and prints 0.
    if (!favorites.empty() && !ImportIntoManager(manager, nullptr, favorites, &added, &error)) {
        return Failure(QStringLiteral("cannot import %1: %2").arg(command.file, error));
    }
    CommandResult result;
    result.out = QString::number(added) + QLatin1Char('\n');
    // Two causes add up: 2 entries the reader skipped and 1 URL over the limit are reported as 3.
    const int skipped = file.read.contents.skipped + tooLong;
    if (skipped > 0) {
        // Not a failure: the rest came in. Said on stderr, so stdout stays the count.
        result.error = QStringLiteral(
                           "%1 entries of %2 were left out: links that open no media "
                           "or URLs longer than %3 bytes")
                           .arg(skipped)
                           .arg(command.file)
                           .arg(kFavoriteUrlLimit);
    }
    return result;
}

bool WriteFolderPlaylist(IFavoritesManager* manager, const QString& folder, const QString& path,
                         const QString& favoritesFile, QString* error) {
    const std::vector<FavoriteRecord> records = ListFavorites(manager, folder);
    if (records.empty()) {
        *error = QStringLiteral("%1 holds no favorites to export").arg(folder);
        return false;
    }
    const std::vector<PlaylistEntry> entries =
        EntriesFromFavorites(records, DirectoryOf(favoritesFile));
    const std::string title = folder.toStdString();
    std::string text;
    switch (KindOfWrittenFile(path.toStdString())) {
        case FileKind::Xspf:
            text = WriteXspf(title, entries);
            break;
        case FileKind::Pls:
            text = WritePls(title, entries);
            break;
        default:
            text = WriteM3u8(title, entries);
            break;
    }
    QSaveFile file(path);
    // The order matters: commit replaces the file at path only after a complete write. After a
    // short write it is not reached, and the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

CommandResult ExportPlaylist(IFavoritesManager* manager, const Command& command,
                             const QString& favoritesFile) {
    // From here on the manager's spelling of the folder is used, not the user's; it also becomes
    // the playlist's title.
    const QString folder = FindFolder(manager, command.folder);
    if (folder.isEmpty()) {
        return Failure(QStringLiteral("there is no folder named %1").arg(command.folder));
    }
    QString error;
    if (!WriteFolderPlaylist(manager, folder, command.file, favoritesFile, &error)) {
        return Failure(error);
    }
    CommandResult result;
    result.out = command.file + QLatin1Char('\n');
    return result;
}
