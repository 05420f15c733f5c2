/*
 * Connects the player with the MPRIS service in both directions. State and PositionUs answer the
 * service from the session's player, settings and favorite playback, while its commands go to the
 * player, the window or the session. The other way, the window's playback watch reports changes
 * and seeks, which become a refresh or a seek announcement. MPRIS counts time in microseconds and
 * the player in milliseconds, so values are converted here.
 */
#include "app/MprisBridge.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/FavoritePlayback.h"
#include "app/PlayerSession.h"
#include "engine/HostPlayer.h"
#include "engine/MediaSource.h"
#include "mjgui/HostBridge.h"
#include "mpris/MprisService.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"
#include "ui/TransportBar.h"

namespace {

constexpr std::int64_t kUsPerMs = 1000;

}  // namespace

// lastState_ is read first so that OnPlayerChanged compares its first report with a real state.
// The watch is set before the service exists, which is why its callbacks and OnPlayerChanged test
// service_.
MprisBridge::MprisBridge(PlayerSession& session) : session_(session) {
    lastState_ = session_.Player().GetState();
    if (MainWindow* window = session_.Window()) {
        window->SetPlaybackWatch(MainWindow::PlaybackWatch{
            [this] { OnPlayerChanged(); },
            [this](DWORD positionMs) {
                if (service_) {
                    // Widened before multiplying: as a 32-bit product, positions from 4294968 ms
                    // (about 71 minutes) would wrap.
                    service_->AnnounceSeek(static_cast<std::int64_t>(positionMs) * kUsPerMs);
                }
            }});
    }
    service_ = std::make_unique<MprisService>(*this);
}

// The service goes first, so it cannot call a bridge that is half gone. The watch is then emptied
// because its lambdas capture this.
MprisBridge::~MprisBridge() {
    service_.reset();
    if (MainWindow* window = session_.Window()) {
        window->SetPlaybackWatch({});
    }
}

QString MprisBridge::BusName() const {
    return service_ ? service_->BusName() : QString();
}

void MprisBridge::OnPlayerChanged() {
    const DWORD state = session_.Player().GetState();
    // Only the step into OPENING counts: from a stopped player, the reports OPENING, OPENING,
    // PLAYING, OPENING raise track_ by 2.
    if (state == HOST_PLAYER_OPENING && lastState_ != HOST_PLAYER_OPENING) {
        ++track_;  // another clip was opened
    }
    lastState_ = state;
    if (service_) {
        service_->Refresh();
    }
}

MprisState MprisBridge::State() const {
    HostPlayer& player = session_.Player();
    const FavoritePlayback* playback = session_.Playback();
    MprisState state;
    const DWORD playerState = player.GetState();
    const bool hasClip = player.HasClip() != FALSE;
    state.status = playerState == HOST_PLAYER_PLAYING || playerState == HOST_PLAYER_OPENING
                       ? MprisState::Status::Playing
                   : playerState == HOST_PLAYER_PAUSED ? MprisState::Status::Paused
                                                       : MprisState::Status::Stopped;
    // Overrides the state chosen above: with no clip loaded the desktop sees Stopped, and track 0
    // below.
    if (!hasClip) {
        state.status = MprisState::Status::Stopped;
    }
    state.track = hasClip ? track_ : 0;
    if (hasClip) {
        state.title = MJTextFromAnsi(playback != nullptr && playback->HasFavorite()
                                         ? playback->Title().c_str()
                                         : player.DisplayTitle().c_str());
        const MediaSource source =
            ResolveMediaUrl(player.Url(), MJTextToAnsi(session_.Settings().FavoritesDirectory()));
        const QString location = MJTextFromAnsi(source.location.c_str());
        state.url = source.kind == MediaSource::LocalFile ? QUrl::fromLocalFile(location).toString()
                    : source.kind == MediaSource::Stream  ? location
                                                          : QString();
        // A live or unmeasured clip gets no length, and canSeek below follows from that.
        if (player.HasLength() != FALSE && player.IsLive() == FALSE) {
            state.lengthUs = static_cast<std::int64_t>(player.LengthMs()) * kUsPerMs;
        }
    }
    state.volume = std::clamp(session_.Settings().Volume(), 0, 100) / 100.0;
    state.canGoNext = playback != nullptr && playback->CanGoNext();
    state.canGoPrevious = playback != nullptr && playback->CanGoPrevious();
    state.canPlay = hasClip;
    state.canPause = hasClip;
    state.canSeek = state.lengthUs > 0;
    return state;
}

std::int64_t MprisBridge::PositionUs() const {
    return static_cast<std::int64_t>(session_.Player().GetPosition()) * kUsPerMs;
}

void MprisBridge::Raise() {
    if (MainWindow* window = session_.Window()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

// RequestQuit only asks the message loop to end; Run tears the session down afterwards, so the
// bridge is not destroyed inside the service's own call.
void MprisBridge::Quit() {
    session_.RequestQuit();
}

void MprisBridge::Play() {
    session_.Player().Play();
}

void MprisBridge::Pause() {
    session_.Player().Pause();
}

void MprisBridge::PlayPause() {
    session_.Player().PlayOrPause();
}

void MprisBridge::Stop() {
    if (MainWindow* window = session_.Window()) {
        window->StopPlayback();
    }
}

void MprisBridge::Next() {
    if (MainWindow* window = session_.Window()) {
        window->NextFavorite();
    }
}

void MprisBridge::Previous() {
    if (MainWindow* window = session_.Window()) {
        window->PreviousFavorite();
    }
}

void MprisBridge::SeekTo(std::int64_t positionUs) {
    // Negative positions become 0 before the cast, since an unsigned DWORD would turn them into a
    // huge position: -5000000 us gives -5000 ms, then 0.
    const DWORD positionMs = static_cast<DWORD>(std::max<std::int64_t>(positionUs / kUsPerMs, 0));
    if (MainWindow* window = session_.Window()) {
        window->Seek(positionMs);
    }
}

void MprisBridge::SetVolume(double volume) {
    // Rounded rather than cut off: 0.29 * 100 is slightly below 29 in floating point and would
    // otherwise become 28.
    const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
    if (MainWindow* window = session_.Window()) {
        window->Transport().ShowVolume(percent);  // the slider sets the player and the settings
    }
}

void MprisBridge::OpenUri(const QString& uri) {
    if (MainWindow* window = session_.Window()) {
        window->OpenLocation(uri);
    }
}
