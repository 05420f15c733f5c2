// Where the user left each clip: a position per clip, kept in a small text file of this
// machine's state ($XDG_STATE_HOME/favplayer/resume-positions), never in the favorites file.
// The file holds a line per clip, the newest last: the position in milliseconds, a tab, and
// the clip's address percent-encoded. Only the newest kMaxClips are kept; a line that does not
// read is left out.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "mjplatform/types.h"

class ResumePositions {
public:
    struct Place {
        QString clip;
        DWORD positionMs = 0;

        bool operator==(const Place&) const = default;
    };
    static constexpr size_t kMaxClips = 1000;
    // A longer file is not read: it was not written by the player.
    static constexpr qint64 kMaxFileBytes = 4 << 20;

    // No file: nothing is kept.
    ResumePositions() = default;
    explicit ResumePositions(QString path);

    // $XDG_STATE_HOME/favplayer/resume-positions ($HOME/.local/state when the variable is unset).
    static QString DefaultFilePath();
    // The places a file's bytes hold, oldest first, at most kMaxClips of the newest.
    static std::vector<Place> Parse(const QByteArray& bytes);
    static QByteArray Format(const std::vector<Place>& places);

    std::optional<DWORD> Find(const QString& clip) const;
    // Remembers or forgets the clip's place and writes the file; false when it cannot be written.
    bool Remember(const QString& clip, DWORD positionMs);
    bool Forget(const QString& clip);

private:
    bool Save() const;

    QString path_;
    std::vector<Place> places_;
};
