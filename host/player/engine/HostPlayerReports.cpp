// What the backend reports, passed on to the plug-in's sinks and the window.
#include <vector>

#include "engine/CallbackTimer.h"
#include "engine/HostPlayer.h"

void HostPlayer::ReportPosition(DWORD positionMs) {
    if (observer_ != nullptr) {
        observer_->OnPlayerPosition(positionMs);
    }
    if (seekDepth_ > 0) {
        return;
    }
    for (const auto& sink : stateSinks_.Snapshot()) {
        auto time = InterfacePtr<IPlaybackTimeSink>::Query(sink.Get(), IID_IPlaybackTimeSink);
        if (time) {
            time->OnPosition(positionMs);
        }
    }
}

void HostPlayer::ReportLength() {
    NotifyChanged();
    if (lengthMs_ == 0) {
        return;
    }
    for (const auto& sink : stateSinks_.Snapshot()) {
        auto time = InterfacePtr<IPlaybackTimeSink>::Query(sink.Get(), IID_IPlaybackTimeSink);
        if (time) {
            time->OnLength(lengthMs_);
        }
    }
}

void HostPlayer::OnMediaLoaded(DWORD lengthMs) {
    loaded_ = true;
    lengthMs_ = lengthMs;
    if (pendingSeek_) {
        backend_->Seek(lengthMs_ > 0 ? std::min(*pendingSeek_, lengthMs_) : *pendingSeek_);
        pendingSeek_.reset();
    }
    ReportLength();
    if (state_ != HOST_PLAYER_OPENING) {
        return;
    }
    if (playRequested_) {
        playRequested_ = false;
        StartPlaying();
    } else {
        SetState(HOST_PLAYER_STOPPED, false);  // ready, not a stop
    }
}

void HostPlayer::OnLengthChanged(DWORD lengthMs) {
    if (lengthMs != lengthMs_) {
        lengthMs_ = lengthMs;
        ReportLength();
    }
}

void HostPlayer::OnTitlesChanged(const std::string& title, const std::string& secondTitle) {
    title_ = title;
    secondTitle_ = secondTitle;
    NotifyChanged();
}

void HostPlayer::OnEndOfMedia() {
    if (state_ != HOST_PLAYER_PLAYING) {
        return;
    }
    ticker_->Stop();
    // The last position, so that a sequence sees the clip end before the stop report; it may
    // stop the player itself to move on.
    ReportPosition(lengthMs_ > 0 ? lengthMs_ : backend_->Position());
    if (state_ == HOST_PLAYER_PLAYING) {
        backend_->Stop();
        SetState(HOST_PLAYER_STOPPED, true);
    }
}

void HostPlayer::OnMediaError(HRESULT code, const std::string& text) {
    Fail(code, text);
}

void HostPlayer::OnMediaProblem(const std::string& text) {
    if (text != problem_) {
        problem_ = text;
        NotifyChanged();
    }
}

void HostPlayer::FailLater(HRESULT code, const std::string& text) {
    failCode_ = code;
    failText_ = text;
    failTimer_->Start();
}

void HostPlayer::Fail(HRESULT code, const std::string& text) {
    failTimer_->Stop();
    // The error sinks, and the state sinks that take errors, each once.
    std::vector<InterfacePtr<IPlaybackErrorSink>> sinks = errorSinks_.Snapshot();
    for (const auto& sink : stateSinks_.Snapshot()) {
        auto errors = InterfacePtr<IPlaybackErrorSink>::Query(sink.Get(), IID_IPlaybackErrorSink);
        bool known = false;
        for (const auto& held : sinks) {
            known = known || held.Get() == errors.Get();
        }
        if (errors && !known) {
            sinks.push_back(std::move(errors));
        }
    }
    bool handled = false;
    for (const auto& sink : sinks) {
        handled = sink->OnError(code) == E_ABORT || handled;
    }
    if (observer_ != nullptr) {
        observer_->OnPlayerError(text, handled);
    }
    // The player stops whoever handled the error; a sequence moves on after the stop report.
    hasClip_ = false;
    playRequested_ = false;
    backend_->Unload();
    SetState(HOST_PLAYER_STOPPED, true);
    NotifyChanged();
}
