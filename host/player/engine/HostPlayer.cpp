// The player's life cycle, its state changes and what the window asks of it.
#include "engine/HostPlayer.h"

#include <filesystem>

#include "engine/CallbackTimer.h"

// The constructor registers this object as the backend's listener and creates both timers stopped.
// The ticker runs only in the playing state, and the one-shot timer delivers a failure that Open
// found. Their callbacks capture this, so the player owns both timers and stops them in Shutdown.
HostPlayer::HostPlayer(std::unique_ptr<MediaBackend> backend,
                       std::function<std::string()> favoritesDirectory)
    : backend_(std::move(backend)), favoritesDirectory_(std::move(favoritesDirectory)) {
    backend_->SetListener(this);
    ticker_ = std::make_unique<CallbackTimer>(kPositionReportMs, MJTIMER_REPEATING,
                                              [this] { ReportPosition(backend_->Position()); });
    failTimer_ = std::make_unique<CallbackTimer>(0, MJTIMER_ONE_SHOT,
                                                 [this] { Fail(failCode_, failText_); });
}

HostPlayer::~HostPlayer() {
    Shutdown();
}

// The object has several interface bases, each with its own pointer, so every answer needs its own
// cast. IUnknown is answered through IPlayer each time, because COM compares objects by that
// pointer.
HRESULT HostPlayer::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPlayer)) {
        return Answer(static_cast<IPlayer*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IPlayerControl)) {
        return Answer(static_cast<IPlayerControl*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IPlayerNotifier)) {
        return Answer(static_cast<IPlayerNotifier*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IPlayerErrorSource)) {
        return Answer(static_cast<IPlayerErrorSource*>(this), out);
    }
    if (IsEqualGUID(iid, IID_IPlayerSettings)) {
        return Answer(static_cast<IPlayerSettings*>(this), out);
    }
    return NoInterface(out);
}

// Sets state_ directly instead of through SetState, so neither the sinks nor the window hear a
// stop report during teardown. The destructor calls it again and then finds the registries already
// empty.
void HostPlayer::Shutdown() {
    ticker_->Stop();
    failTimer_->Stop();
    backend_->Unload();
    state_ = HOST_PLAYER_STOPPED;
    hasClip_ = false;
    stateSinks_.Clear();
    errorSinks_.Clear();
    observer_ = nullptr;
}

void HostPlayer::NotifyChanged() {
    if (observer_ != nullptr) {
        observer_->OnPlayerChanged();
    }
}

// A state that is already set is not reported again. The new state is stored and the ticker
// switched before anyone is called, so a sink that asks GetState from its callback gets the new
// value.
void HostPlayer::SetState(DWORD state, bool stopReport) {
    if (state == state_) {
        return;
    }
    state_ = state;
    if (state_ == HOST_PLAYER_PLAYING) {
        ticker_->Start();
    } else {
        ticker_->Stop();
    }
    NotifyChanged();
    for (const auto& sink : stateSinks_.Snapshot()) {
        sink->OnStateChange(state, stopReport ? 0 : 1);
    }
}

// S_OK means only that opening has begun; a bad address or missing file is reported later through
// the error sinks. The old clip's stop report goes out before url_ and address_ change, so a sink
// that asks for the URL then still gets the old clip's.
HRESULT HostPlayer::Open(const char* url) {
    if (url == nullptr || *url == '\0') {
        return E_INVALIDARG;
    }
    // The clip playing now stops first, with its stop report.
    if (state_ != HOST_PLAYER_STOPPED) {
        backend_->Stop();
        SetState(HOST_PLAYER_STOPPED, true);
    }
    backend_->Unload();
    // Cancels a failure still waiting from the previous clip, which would otherwise end the new
    // one.
    failTimer_->Stop();
    url_ = url;
    address_ = ClipAddress(url_, favoritesDirectory_());
    loaded_ = false;
    playRequested_ = false;
    lengthMs_ = 0;
    pendingSeek_.reset();
    // A seek bracket left open on the old clip would keep the new clip's positions from the time
    // sinks.
    seekDepth_ = 0;
    title_.clear();
    secondTitle_.clear();
    problem_.clear();
    hasClip_ = true;

    const MediaSource source = ResolveMediaUrl(url_, favoritesDirectory_());
    // With an error code passed in, is_regular_file returns false for an unreadable path instead
    // of throwing.
    std::error_code error;
    if (source.kind == MediaSource::None) {
        FailLater(HOST_E_UNSUPPORTED_ADDRESS, "Cannot open " + url_ + ": " + source.location + ".");
    } else if (source.kind == MediaSource::LocalFile &&
               !std::filesystem::is_regular_file(source.location, error)) {
        FailLater(HOST_E_FILE_NOT_FOUND, "File not found: " + source.location);
    } else {
        backend_->Load(source);
    }
    SetState(HOST_PLAYER_OPENING, false);
    NotifyChanged();
    return S_OK;
}

// While the clip is opening, the request is only remembered, and OnMediaLoaded starts playback.
HRESULT HostPlayer::Play() {
    if (!hasClip_) {
        return E_FAIL;
    }
    if (state_ == HOST_PLAYER_OPENING) {
        playRequested_ = true;
        return S_OK;
    }
    if (state_ != HOST_PLAYER_PLAYING) {
        StartPlaying();
    }
    return S_OK;
}

void HostPlayer::StartPlaying() {
    backend_->Play();
    SetState(HOST_PLAYER_PLAYING, false);
}

HRESULT HostPlayer::Stop() {
    playRequested_ = false;
    if (state_ == HOST_PLAYER_STOPPED) {
        return S_OK;
    }
    // Stopping during opening also cancels a failure that has not been delivered yet.
    failTimer_->Stop();
    backend_->Stop();
    pendingSeek_.reset();
    SetState(HOST_PLAYER_STOPPED, true);
    // The ticker no longer runs, so the window is told of the return to 0 here.
    if (observer_ != nullptr) {
        observer_->OnPlayerPosition(0);
    }
    return S_OK;
}

// A clip that is still opening has nothing to pause; withdrawing the play request makes it end up
// stopped once loaded.
void HostPlayer::Pause() {
    if (state_ == HOST_PLAYER_PLAYING) {
        backend_->Pause();
        SetState(HOST_PLAYER_PAUSED, false);
    } else if (state_ == HOST_PLAYER_OPENING) {
        playRequested_ = false;
    }
}

void HostPlayer::PlayOrPause() {
    const bool playing =
        state_ == HOST_PLAYER_PLAYING || (state_ == HOST_PLAYER_OPENING && playRequested_);
    if (playing) {
        Pause();
    } else {
        Play();
    }
}

void HostPlayer::SetVolume(int percent) {
    backend_->SetVolume(percent);
}

// The name is what follows the last slash of either kind: "clips/a.avi" gives "a.avi". "clips/"
// has nothing after the slash, so the whole text is returned.
std::string HostPlayer::DisplayTitle() const {
    if (!title_.empty()) {
        return title_;
    }
    const size_t slash = url_.find_last_of("/\\");
    return slash == std::string::npos || slash + 1 == url_.size() ? url_ : url_.substr(slash + 1);
}
