// A playlist opened to be played (favplayer FILE.m3u8, File > Open, the desktop's Open With):
// its entries play one after another, each to its end, without becoming favorites. It ends
// when the last entry has played, when the user stops or opens something else.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "mjplatform/types.h"
#include "playlists/PlaylistEntry.h"

class HostPlayer;

class PlaylistPlayback final : public QObject {
public:
    explicit PlaylistPlayback(HostPlayer* player, QObject* parent = nullptr);

    // Whether location is a local playlist file (M3U, PLS, XSPF) that this plays.
    static bool IsPlaylist(const QString& location);
    // Reads the playlist and plays its first entry; false with the reason when it holds none.
    bool Play(const QString& path, QString* error);
    // Forgets the playlist (something else is opened).
    void Forget();
    // The player's state changed: at the end of an entry, the next one is opened.
    void OnPlayerChanged();
    // Where the entry playing now is; at its end the player reports its whole length.
    void OnPlayerPosition(DWORD positionMs);

    bool IsActive() const { return !entries_.empty(); }
    const QString& Path() const { return path_; }
    const std::string& Title() const { return title_; }
    const std::vector<PlaylistEntry>& Entries() const { return entries_; }
    // The entry playing now, counted from 0.
    size_t Current() const { return current_; }

private:
    void OpenEntry(size_t index);

    HostPlayer* player_;
    QString path_;
    std::string title_;
    std::vector<PlaylistEntry> entries_;
    size_t current_ = 0;
    bool playing_ = false;    // the current entry was seen playing
    DWORD lastPosition_ = 0;  // where it was when last seen
};
