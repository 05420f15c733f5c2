/*
 * Plays a playlist file's entries in turn through one HostPlayer. Play loads the entries and opens
 * the first; the player's position and state reports must then be passed to OnPlayerPosition and
 * OnPlayerChanged, which together decide whether a stop means the next entry or the end of the
 * list. An empty entries_ means no playlist is active, and both handlers then do nothing.
 */
#include "ui/PlaylistPlayback.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "engine/HostPlayer.h"
#include "mjgui/HostBridge.h"
#include "playlists/PlaylistFile.h"

PlaylistPlayback::PlaylistPlayback(HostPlayer* player, QObject* parent)
    : QObject(parent), player_(player) {}

bool PlaylistPlayback::IsPlaylist(const QString& location) {
    if (location.contains(QLatin1String("://")) &&
        !location.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        return false;  // a stream's playlist (HLS) is the media engine's
    }
    QFile file(location.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                   ? QUrl(location).toLocalFile()
                   : location);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The first 512 bytes and the file name are enough to tell the kind, so a large media file is
    // not read whole.
    const QByteArray head = file.read(512);
    const FileKind kind =
        DetectFileKind(std::string_view(head.constData(), static_cast<size_t>(head.size())),
                       file.fileName().toStdString());
    return kind == FileKind::M3u || kind == FileKind::Pls || kind == FileKind::Xspf;
}

bool PlaylistPlayback::Play(const QString& path, QString* error) {
    // The old list goes first, so a file that fails to load leaves no playlist active.
    Forget();
    const QString local = path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                              ? QUrl(path).toLocalFile()
                              : path;
    const ImportFile file = ReadImportFile(local.toStdString());
    if (!file.read.ok || file.read.contents.groups.empty()) {
        *error = QStringLiteral("%1 cannot be played: %2")
                     .arg(QFileInfo(local).fileName(), QString::fromStdString(file.read.error));
        return false;
    }
    path_ = local;
    title_ = file.read.contents.title;
    entries_ = file.read.contents.groups.front().entries;
    OpenEntry(0);
    return true;
}

void PlaylistPlayback::Forget() {
    entries_.clear();
    path_.clear();
    title_.clear();
    current_ = 0;
    playing_ = false;
}

void PlaylistPlayback::OpenEntry(size_t index) {
    current_ = index;
    // Cleared before Open, so a stopped report from the change of media is not taken for the end
    // of this entry.
    playing_ = false;
    lastPosition_ = 0;
    const PlaylistEntry& entry = entries_[index];
    if (player_->Open(MJTextToAnsi(QString::fromStdString(entry.url)).c_str()) != S_OK) {
        return;
    }
    player_->Play();
    if (entry.startMs > 0) {
        player_->BeginSeek();
        player_->Seek(static_cast<DWORD>(entry.startMs));
        player_->EndSeek();
    }
}

void PlaylistPlayback::OnPlayerPosition(DWORD positionMs) {
    // Positions reported outside playback are ignored; a reset to 0 on stopping would otherwise
    // hide that the end was reached.
    if (!entries_.empty() && player_->GetState() == HOST_PLAYER_PLAYING) {
        lastPosition_ = positionMs;
    }
}

void PlaylistPlayback::OnPlayerChanged() {
    if (entries_.empty()) {
        return;
    }
    const DWORD state = player_->GetState();
    if (state == HOST_PLAYER_PLAYING) {
        playing_ = true;
        return;
    }
    if (state != HOST_PLAYER_STOPPED || !playing_) {
        return;
    }
    // Stopped after playing: at its end the player reported the whole length last; a stop by
    // the user ends the playlist.
    const DWORD length = player_->LengthMs();
    // Half a second of slack covers coarse reports: with a length of 180000, a last position of
    // 179600 counts as ended and 179400 as a user's stop. An unknown length of 0 never counts as
    // ended.
    const bool ended = length > 0 && lastPosition_ + 500 >= length;
    playing_ = false;
    if (!ended || current_ + 1 >= entries_.size()) {
        Forget();
        return;
    }
    // Not from inside the player's own report.
    const size_t next = current_ + 1;
    // The list may be forgotten before the timer fires; the size check then finds it empty and
    // opens nothing.
    QTimer::singleShot(0, this, [this, next] {
        if (next < entries_.size()) {
            OpenEntry(next);
        }
    });
}
