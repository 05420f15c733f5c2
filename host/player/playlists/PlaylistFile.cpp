/*
 * Turns a local file, or bytes standing for one, into an ImportFile. The size limit comes first,
 * then the kind is told from the head of the content and the path, and one reader fills the
 * outcome. Both entry points meet in Read and differ in whether the playlist library opens the
 * path itself or works from the bytes.
 */
#include "playlists/PlaylistFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "playlists/BookmarksReader.h"
#include "playlists/TotemReader.h"
#include "playlists/XspfReader.h"

namespace {

constexpr size_t kHeadBytes = 512;

// The base that an XSPF file's relative locations are resolved against: absolute and
// percent-encoded, whatever form path has.
std::string FileUriOf(const std::string& path) {
    return QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
        .toEncoded()
        .toStdString();
}

ImportFile Read(const std::string& path, const std::string& bytes, bool fileExists) {
    ImportFile file;
    file.kind = DetectFileKind(std::string_view(bytes).substr(0, kHeadBytes), path);
    switch (file.kind) {
        case FileKind::Favorites:
            // Succeeds with empty contents, so a caller has to look at kind before taking this for
            // an empty import.
            file.read.ok = true;
            break;
        case FileKind::Bookmarks:
            file.read = ReadBookmarks(bytes);
            break;
        case FileKind::Xspf:
            file.read = ReadXspf(bytes, FileUriOf(path));
            break;
        default:
            file.read = fileExists ? ReadPlaylistWithTotem(path, bytes)
                                   : ReadPlaylistBytesWithTotem(path, bytes);
            break;
    }
    return file;
}

// kind keeps its default here and tells nothing about the refused file.
ImportFile Refused(const std::string& why) {
    ImportFile file;
    file.read.error = why;
    return file;
}

}  // namespace

ImportFile ReadImportFile(const std::string& path) {
    QFile input(QString::fromStdString(path));
    if (!input.open(QIODevice::ReadOnly)) {
        return Refused(input.errorString().toStdString());
    }
    // Checked before reading, so that an oversized file is not loaded at all. The shift turns
    // bytes back into megabytes: 33554432 >> 20 gives 32.
    if (static_cast<unsigned long long>(input.size()) > kLargestImportFile) {
        return Refused("it is larger than " + std::to_string(kLargestImportFile >> 20) +
                       " MB, more than any playlist or bookmark file favplayer imports");
    }
    // At most one byte more than the limit, in case the file grew since its size was taken.
    const QByteArray bytes = input.read(static_cast<qint64>(kLargestImportFile) + 1);
    if (static_cast<size_t>(bytes.size()) > kLargestImportFile) {
        return Refused("it is larger than " + std::to_string(kLargestImportFile >> 20) + " MB");
    }
    return Read(path, bytes.toStdString(), true);
}

ImportFile ReadImportBytes(const std::string& path, const std::string& bytes) {
    if (bytes.size() > kLargestImportFile) {
        return Refused("it is too large");
    }
    return Read(path, bytes, false);
}
