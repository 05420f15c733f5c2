// The player the plug-in drives: one host object with every player interface the plug-in
// calls, on top of a media backend.
//
//   IPlayer            slot 8: this object's IPlayerEngine
//   IPlayerEngine      open, play, position, length and live, the seek bracket and seek, the clip
//                      properties ("title" from the media), the URL buffer (the clip's address
//                      in one form, see ClipAddress), clip number/selection
//   IPlayerControl     state, open, play, stop, clips of the presentation, settings A and B
//   IPlayerNotifier    IPlayerStateSink registration; the same sinks hear the length and the
//                      position through IPlaybackTimeSink and errors through IPlaybackErrorSink
//   IPlayerErrorSource IPlaybackErrorSink registration
//   IPlayerSettings    slot 22: the scan switch
//
// States: 0 stopped, 1 opening, 2 paused, 3 playing. Every change of state is reported to the
// state sinks as (state, flag): flag 0 for a stop (the report the sequencer moves on after),
// 1 for every other change. While playing, the position goes to the time sinks every 100 ms
// and once more at the end of the media, before the stop report, so that play-all moves on at
// the end of every clip however seldom the backend reports. A clip without a length is live.
// Failures to open arrive later as errors: the error sinks hear them first (E_ABORT from one of
// them means it handles the error, as the sequencer does in a scan), then the player stops.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "com/HostObject.h"
#include "com/SinkRegistry.h"
#include "engine/MediaBackend.h"
#include "favorites/PlayerInterfaces.h"

class CallbackTimer;

// Player states (IPlayerControl slot 9).
enum : DWORD {
    HOST_PLAYER_STOPPED = PLAYER_STATE_STOPPED,
    HOST_PLAYER_OPENING = 1,
    HOST_PLAYER_PAUSED = 2,
    HOST_PLAYER_PLAYING = PLAYER_STATE_PLAYING,
};

// Error codes the player reports.
enum : HRESULT {
    HOST_E_FILE_NOT_FOUND = static_cast<HRESULT>(0x80070002),
    HOST_E_ACCESS_DENIED = static_cast<HRESULT>(0x80070005),
    HOST_E_UNSUPPORTED_ADDRESS = static_cast<HRESULT>(0x800401E4),
    HOST_E_MEDIA_FORMAT = static_cast<HRESULT>(0x80040265),
    HOST_E_NETWORK = static_cast<HRESULT>(0x800C0005),
};

// How often the position goes to the time sinks while playing.
inline constexpr UINT kPositionReportMs = 100;

// What the player's window hears.
class PlayerObserver {
public:
    // State, clip, titles, length or the scan switch changed.
    virtual void OnPlayerChanged() = 0;
    virtual void OnPlayerPosition(DWORD positionMs) = 0;
    // text is for the user; handled: a sink took care of the error (the scan skips the clip).
    virtual void OnPlayerError(const std::string& text, bool handled) = 0;

protected:
    ~PlayerObserver() = default;
};

class HostPlayer final : public IPlayer,
                         public IPlayerEngine,
                         public IPlayerControl,
                         public IPlayerNotifier,
                         public IPlayerErrorSource,
                         public IPlayerSettings,
                         public HostObject,
                         private MediaBackendListener {
public:
    // favoritesDirectory gives the directory that relative and mjm:// names are taken in.
    HostPlayer(std::unique_ptr<MediaBackend> backend,
               std::function<std::string()> favoritesDirectory);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    FAVPLAYER_HOST_REFCOUNT

    // IPlayer
    IPlayerEngine* STDMETHODCALLTYPE GetEngine() override;
    // IPlayerEngine (Open and Play serve IPlayerControl too)
    BOOL STDMETHODCALLTYPE HasClip() override;
    DWORD STDMETHODCALLTYPE GetPosition() override;
    BOOL STDMETHODCALLTYPE IsLive() override;
    HRESULT STDMETHODCALLTYPE Open(const char* url) override;
    HRESULT STDMETHODCALLTYPE Play() override;
    BOOL STDMETHODCALLTYPE HasLength() override;
    HRESULT STDMETHODCALLTYPE BeginSeek() override;
    HRESULT STDMETHODCALLTYPE EndSeek() override;
    HRESULT STDMETHODCALLTYPE Seek(DWORD milliseconds) override;
    IDataBuffer* STDMETHODCALLTYPE GetTitleBuffer() override;
    IPropertySet* STDMETHODCALLTYPE GetClipProperties() override;
    IDataBuffer* STDMETHODCALLTYPE GetUrlBuffer() override;
    WORD STDMETHODCALLTYPE GetClipNumber() override;
    HRESULT STDMETHODCALLTYPE SelectClip(WORD clipNumber) override;
    // IPlayerControl
    DWORD STDMETHODCALLTYPE GetState() override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    DWORD STDMETHODCALLTYPE GetClipCount() override;
    DWORD STDMETHODCALLTYPE GetCurrentClip() override;
    HRESULT STDMETHODCALLTYPE GoToClip(DWORD clip) override;
    HRESULT STDMETHODCALLTYPE NextClip() override;
    HRESULT STDMETHODCALLTYPE PreviousClip() override;
    HRESULT STDMETHODCALLTYPE SetSettingA(DWORD value) override;
    DWORD STDMETHODCALLTYPE GetSettingA() override;
    HRESULT STDMETHODCALLTYPE SetSettingB(DWORD value) override;
    DWORD STDMETHODCALLTYPE GetSettingB() override;
    // IPlayerNotifier
    HRESULT STDMETHODCALLTYPE AddStateSink(IPlayerStateSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveStateSink(IPlayerStateSink* sink) override;
    // IPlayerErrorSource
    HRESULT STDMETHODCALLTYPE AddErrorSink(IPlaybackErrorSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveErrorSink(IPlaybackErrorSink* sink) override;
    // IPlayerSettings
    HRESULT STDMETHODCALLTYPE SetScanSwitch(DWORD on) override;

    // ---- For the player's own window
    void SetObserver(PlayerObserver* observer) { observer_ = observer; }
    // Play when paused, stopped or opening without a play request, pause otherwise.
    void PlayOrPause();
    void Pause();
    void SetVolume(int percent);
    MediaBackend& Backend() { return *backend_; }
    const std::string& Url() const { return url_; }
    // The media's title, else the file or stream name of the URL.
    std::string DisplayTitle() const;
    DWORD LengthMs() const { return lengthMs_; }
    // What of the clip does not play (a stream without a decoder), for the user; empty when all
    // of it plays.
    const std::string& MediaProblem() const { return problem_; }
    bool IsScanSwitchOn() const { return scanSwitch_ != 0; }
    // Before the last release at quit: stops playback and drops every sink.
    void Shutdown();

private:
    ~HostPlayer() override;

    // MediaBackendListener
    void OnMediaLoaded(DWORD lengthMs) override;
    void OnLengthChanged(DWORD lengthMs) override;
    void OnTitlesChanged(const std::string& title, const std::string& secondTitle) override;
    void OnEndOfMedia() override;
    void OnMediaError(HRESULT code, const std::string& text) override;
    void OnMediaProblem(const std::string& text) override;

    void SetState(DWORD state, bool stopReport);
    void StartPlaying();
    void ReportPosition(DWORD positionMs);
    void ReportLength();
    void FailLater(HRESULT code, const std::string& text);
    void Fail(HRESULT code, const std::string& text);
    void NotifyChanged();

    std::unique_ptr<MediaBackend> backend_;
    std::function<std::string()> favoritesDirectory_;
    std::unique_ptr<CallbackTimer> ticker_;
    std::unique_ptr<CallbackTimer> failTimer_;
    PlayerObserver* observer_ = nullptr;
    SinkRegistry<IPlayerStateSink> stateSinks_;
    SinkRegistry<IPlaybackErrorSink> errorSinks_;

    DWORD state_ = HOST_PLAYER_STOPPED;
    std::string url_;
    std::string address_;  // what the URL buffer hands out: one form for each clip
    bool hasClip_ = false;
    bool loaded_ = false;
    bool playRequested_ = false;
    DWORD lengthMs_ = 0;
    std::optional<DWORD> pendingSeek_;
    int seekDepth_ = 0;
    std::string title_;
    std::string secondTitle_;
    std::string problem_;
    HRESULT failCode_ = S_OK;
    std::string failText_;
    DWORD settingA_ = 0;
    DWORD settingB_ = 0;
    DWORD scanSwitch_ = 0;
};
