/*
 * Puts a player on D-Bus as an MPRIS media player, by way of two adaptors over one MprisTarget.
 * Properties are read from the target at the time of the call and nothing is cached here. Most
 * commands first check the matching capability in the target's state, then call the target, then
 * run the commanded callback. The free functions turn a state into the texts, paths and maps the
 * protocol uses.
 */
#include "mpris/MprisAdaptors.h"

#include <QTimer>
#include <algorithm>

namespace {

constexpr char kTrackPathPrefix[] = "/org/mpris/MediaPlayer2/favplayer/track/";
constexpr char kNoTrackPath[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

}  // namespace

// Track 7 becomes the prefix followed by "7", while 0 stands for no track and gets the protocol's
// own path for that. SetPosition compares these paths, so a new track needs a new number for late
// requests to be told apart.
QDBusObjectPath MprisTrackPath(std::uint64_t track) {
    if (track == 0) {
        return QDBusObjectPath(QString::fromLatin1(kNoTrackPath));
    }
    return QDBusObjectPath(QString::fromLatin1(kTrackPathPrefix) + QString::number(track));
}

QString MprisStatusText(MprisState::Status status) {
    switch (status) {
        case MprisState::Status::Playing:
            return QStringLiteral("Playing");
        case MprisState::Status::Paused:
            return QStringLiteral("Paused");
        case MprisState::Status::Stopped:
            break;
    }
    // Outside the switch, so that a value outside the enum also reads as stopped.
    return QStringLiteral("Stopped");
}

QVariantMap MprisMetadata(const MprisState& state) {
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(MprisTrackPath(state.track)));
    // Without a track the map holds the track id alone, even if the state still carries a title or
    // URL.
    if (state.track == 0) {
        return metadata;
    }
    // A length of 0 means none is known, so the entry is left out instead of announcing a track of
    // no length.
    if (state.lengthUs > 0) {
        metadata.insert(QStringLiteral("mpris:length"),
                        QVariant::fromValue<qlonglong>(state.lengthUs));
    }
    if (!state.title.isEmpty()) {
        metadata.insert(QStringLiteral("xesam:title"), state.title);
    }
    if (!state.url.isEmpty()) {
        metadata.insert(QStringLiteral("xesam:url"), state.url);
    }
    return metadata;
}

// ---- org.mpris.MediaPlayer2

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MprisTarget& target)
    : QDBusAbstractAdaptor(object), target_(target) {}

QString MprisRootAdaptor::Identity() const {
    return QStringLiteral("favplayer");
}

QString MprisRootAdaptor::DesktopEntry() const {
    return QStringLiteral("favplayer");
}

QStringList MprisRootAdaptor::SupportedUriSchemes() const {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
            QStringLiteral("rtsp"), QStringLiteral("mjm")};
}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
    // The types the desktop entry declares, taken from it when the program was built.
    return QString::fromLatin1(FAVPLAYER_MIME_TYPES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void MprisRootAdaptor::Raise() {
    target_.Raise();
}

// The adaptor is the timer's context, so the call is dropped if the adaptor is destroyed first.
void MprisRootAdaptor::Quit() {
    // After the reply has gone: quitting ends the loop that sends it.
    QTimer::singleShot(0, this, [this] { target_.Quit(); });
}

// ---- org.mpris.MediaPlayer2.Player

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MprisTarget& target,
                                       std::function<void()> commanded)
    : QDBusAbstractAdaptor(object), target_(target), commanded_(std::move(commanded)) {}

// The callback is optional; an empty std::function would throw when called.
void MprisPlayerAdaptor::Commanded() {
    if (commanded_) {
        commanded_();
    }
}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return MprisStatusText(target_.State().status);
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
    return MprisMetadata(target_.State());
}

double MprisPlayerAdaptor::Volume() const {
    return target_.State().volume;
}

// Values out of range are brought to the nearest end: 1.7 becomes 1.0 and -0.2 becomes 0.0.
void MprisPlayerAdaptor::SetVolume(double volume) {
    target_.SetVolume(std::clamp(volume, 0.0, 1.0));
    Commanded();
}

qlonglong MprisPlayerAdaptor::Position() const {
    return target_.PositionUs();
}

bool MprisPlayerAdaptor::CanGoNext() const {
    return target_.State().canGoNext;
}

bool MprisPlayerAdaptor::CanGoPrevious() const {
    return target_.State().canGoPrevious;
}

bool MprisPlayerAdaptor::CanPlay() const {
    return target_.State().canPlay;
}

bool MprisPlayerAdaptor::CanPause() const {
    return target_.State().canPause;
}

bool MprisPlayerAdaptor::CanSeek() const {
    return target_.State().canSeek;
}

// A command that cannot be carried out is passed over without an error, yet Commanded still runs.
// Previous, Pause, PlayPause and Play do the same.
void MprisPlayerAdaptor::Next() {
    if (target_.State().canGoNext) {
        target_.Next();
    }
    Commanded();
}

void MprisPlayerAdaptor::Previous() {
    if (target_.State().canGoPrevious) {
        target_.Previous();
    }
    Commanded();
}

void MprisPlayerAdaptor::Pause() {
    if (target_.State().canPause) {
        target_.Pause();
    }
    Commanded();
}

void MprisPlayerAdaptor::PlayPause() {
    // Either capability is enough, since the target decides which way to toggle.
    if (target_.State().canPause || target_.State().canPlay) {
        target_.PlayPause();
    }
    Commanded();
}

// Stop has no capability of its own in the state, so it goes to the target unconditionally.
void MprisPlayerAdaptor::Stop() {
    target_.Stop();
    Commanded();
}

void MprisPlayerAdaptor::Play() {
    if (target_.State().canPlay) {
        target_.Play();
    }
    Commanded();
}

void MprisPlayerAdaptor::Seek(qlonglong offsetUs) {
    // One copy serves the whole call, so that the capability and the length checked belong to the
    // same moment.
    const MprisState state = target_.State();
    if (!state.canSeek) {
        return;
    }
    // Going back 15 s from 10 s gives -5000000, which becomes 0, the start of the track.
    const qlonglong position = std::max<qlonglong>(target_.PositionUs() + offsetUs, 0);
    if (state.lengthUs > 0 && position > state.lengthUs) {
        // Past the end is the next track, as the protocol asks.
        Next();
        // Next has already run Commanded. In a track of 60 s, 10 s on from 55 s comes here, while
        // 5 s on lands exactly on the end and is still a seek.
        return;
    }
    target_.SeekTo(position);
    Commanded();
}

// Unlike Seek, this neither clamps nor goes on to the next track: with a length of 60000000, that
// position is taken and 60000001 is ignored. With no known length there is no upper bound. An
// ignored request does not run Commanded.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong positionUs) {
    const MprisState state = target_.State();
    // A position for a track that no longer plays, or outside this one, is ignored.
    if (!state.canSeek || trackId != MprisTrackPath(state.track) || positionUs < 0 ||
        (state.lengthUs > 0 && positionUs > state.lengthUs)) {
        return;
    }
    target_.SeekTo(positionUs);
    Commanded();
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
    target_.OpenUri(uri);
    Commanded();
}
