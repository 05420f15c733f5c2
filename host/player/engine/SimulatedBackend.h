// A media backend without media, for tests and benchmarks: each source plays a clip whose
// length, title and failure the test sets, on the toolkit's clock (the manual clock when a test
// switched it on), so that every run goes the same way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/MediaBackend.h"

class CallbackTimer;

struct SimulatedClip {
    DWORD lengthMs = 60000;  // 0: a live stream
    DWORD loadMs = 0;        // from Load to the loaded (or failed) report
    HRESULT error = S_OK;    // reported instead of loading when not S_OK
    std::string errorText = "The clip cannot be played.";
    std::string title;
    std::string secondTitle;
    std::string problem;  // what of it does not play, reported once it has loaded
};

class SimulatedBackend final : public MediaBackend {
public:
    SimulatedBackend();
    ~SimulatedBackend() override;

    // The clip a source (a file's path or a stream's URL, as MediaSource gives it) plays; a
    // source without a clip of its own plays the default clip.
    void SetClip(const std::string& location, const SimulatedClip& clip);
    void SetDefaultClip(const SimulatedClip& clip);
    // Every call the player made, in order: "load LOCATION", "unload", "play", "pause", "stop",
    // "seek MS".
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void SetListener(MediaBackendListener* listener) override { listener_ = listener; }
    void Load(const MediaSource& source) override;
    void Unload() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek(DWORD positionMs) override;
    DWORD Position() const override;
    void SetVolume(int percent) override { volume_ = percent; }
    QWidget* VideoView() override { return nullptr; }
    bool HasVideo() const override { return false; }
    int Volume() const { return volume_; }

private:
    void FinishLoading();
    void StartClock();
    void HaltClock();
    void ReachEnd();

    MediaBackendListener* listener_ = nullptr;
    std::map<std::string, SimulatedClip> clips_;
    SimulatedClip defaultClip_;
    SimulatedClip clip_;
    std::vector<std::string> calls_;
    std::unique_ptr<CallbackTimer> loadTimer_;
    std::unique_ptr<CallbackTimer> endTimer_;
    bool hasSource_ = false;
    bool loaded_ = false;
    bool playWanted_ = false;
    bool playing_ = false;
    DWORD basePosition_ = 0;  // the position when the clock last started or stopped
    DWORD startedAt_ = 0;
    int volume_ = 100;
};
