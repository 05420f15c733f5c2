// The engine, control and settings slots the plug-in calls.
#include <algorithm>

#include "com/DataValues.h"
#include "engine/HostPlayer.h"

// The pointer is lent without a reference, unlike the answers of QueryInterface.
IPlayerEngine* HostPlayer::GetEngine() {
    return this;
}

BOOL HostPlayer::HasClip() {
    return hasClip_ ? TRUE : FALSE;
}

// A seek made before loading is reported as the position already, though the backend has not moved
// yet.
DWORD HostPlayer::GetPosition() {
    if (!hasClip_) {
        return 0;
    }
    return pendingSeek_ ? *pendingSeek_ : backend_->Position();
}

// A length of 0 means live only after loading; before that the length is simply not known.
BOOL HostPlayer::IsLive() {
    return hasClip_ && loaded_ && lengthMs_ == 0 ? TRUE : FALSE;
}

BOOL HostPlayer::HasLength() {
    return hasClip_ && lengthMs_ > 0 ? TRUE : FALSE;
}

// Brackets nest by count. While one is open, ReportPosition still tells the window but skips the
// time sinks.
HRESULT HostPlayer::BeginSeek() {
    ++seekDepth_;
    return S_OK;
}

// An unmatched call is ignored, since Open may have reset the count inside a bracket.
HRESULT HostPlayer::EndSeek() {
    if (seekDepth_ > 0) {
        --seekDepth_;
    }
    return S_OK;
}

// With a length of 60000, a seek to 75000 goes to 60000. A length of 0 sets no limit here, and
// OnMediaLoaded limits a pending seek again once it has the length.
HRESULT HostPlayer::Seek(DWORD milliseconds) {
    if (!hasClip_) {
        return E_FAIL;
    }
    if (lengthMs_ > 0) {
        milliseconds = std::min(milliseconds, lengthMs_);
    }
    if (!loaded_) {
        pendingSeek_ = milliseconds;  // applied once the clip has loaded
    } else {
        backend_->Seek(milliseconds);
    }
    // The ticker is silent while paused or stopped, so the window hears the new position from
    // here.
    if (observer_ != nullptr) {
        observer_->OnPlayerPosition(milliseconds);
    }
    return S_OK;
}

// Carries the second title; the first one goes out through GetClipProperties.
IDataBuffer* HostPlayer::GetTitleBuffer() {
    return hasClip_ ? NewTextBuffer(secondTitle_) : nullptr;
}

IPropertySet* HostPlayer::GetClipProperties() {
    if (!hasClip_) {
        return nullptr;
    }
    return NewClipProperties(title_);
}

IDataBuffer* HostPlayer::GetUrlBuffer() {
    return hasClip_ ? NewTextBuffer(address_) : nullptr;
}

WORD HostPlayer::GetClipNumber() {
    return 0;
}

HRESULT HostPlayer::SelectClip(WORD clipNumber) {
    return GoToClip(clipNumber);
}

DWORD HostPlayer::GetState() {
    return state_;
}

// A file or stream is a presentation of one clip.
DWORD HostPlayer::GetClipCount() {
    return hasClip_ ? 1 : 0;
}

DWORD HostPlayer::GetCurrentClip() {
    return 0;
}

// With a clip only 0 passes; without one the count is 0 and even 0 is refused. During opening,
// both the seek and the play request wait for loading.
HRESULT HostPlayer::GoToClip(DWORD clip) {
    if (clip >= GetClipCount()) {
        return E_INVALIDARG;
    }
    Seek(0);
    return Play();
}

HRESULT HostPlayer::NextClip() {
    return E_FAIL;
}

HRESULT HostPlayer::PreviousClip() {
    return E_FAIL;
}

HRESULT HostPlayer::SetSettingA(DWORD value) {
    settingA_ = value;
    return S_OK;
}

DWORD HostPlayer::GetSettingA() {
    return settingA_;
}

HRESULT HostPlayer::SetSettingB(DWORD value) {
    settingB_ = value;
    return S_OK;
}

DWORD HostPlayer::GetSettingB() {
    return settingB_;
}

HRESULT HostPlayer::SetScanSwitch(DWORD on) {
    scanSwitch_ = on;
    NotifyChanged();
    return S_OK;
}

// One registration is enough for length, position and errors too, because the reports query each
// state sink for those interfaces.
HRESULT HostPlayer::AddStateSink(IPlayerStateSink* sink) {
    return stateSinks_.Add(sink);
}

HRESULT HostPlayer::RemoveStateSink(IPlayerStateSink* sink) {
    return stateSinks_.Remove(sink);
}

HRESULT HostPlayer::AddErrorSink(IPlaybackErrorSink* sink) {
    return errorSinks_.Add(sink);
}

HRESULT HostPlayer::RemoveErrorSink(IPlaybackErrorSink* sink) {
    return errorSinks_.Remove(sink);
}
