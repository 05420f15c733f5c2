// A sink of the host's player as the sequencer is one: IPlayerStateSink, IPlaybackTimeSink and
// IPlaybackErrorSink on one object, recording every report ("OnStateChange(3, 1)",
// "OnPosition(100)", "OnLength(1000)", "OnError(0x80070002)").
#pragma once

#include <functional>

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePlaybackSink final : public IPlayerStateSink,
                               public IPlaybackTimeSink,
                               public IPlaybackErrorSink,
                               public FakeObject {
public:
    explicit FakePlaybackSink(CallLog& log, std::string name = "PlaybackSink")
        : FakeObject(log, std::move(name)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return FakeAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FakeRelease(); }

    HRESULT STDMETHODCALLTYPE OnStateChange(DWORD value, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE OnStateReport(DWORD value) override;
    HRESULT STDMETHODCALLTYPE OnLength(DWORD milliseconds) override;
    HRESULT STDMETHODCALLTYPE OnPosition(DWORD milliseconds) override;
    HRESULT STDMETHODCALLTYPE OnError(HRESULT error) override;

    // Answers of the interfaces the sink takes reports through; clear one to refuse it.
    bool timeReports = true;
    bool errorReports = true;
    HRESULT errorResult = S_OK;  // E_ABORT: the error is handled
    // Run after a report was recorded (e.g. to stop the player from inside it).
    std::function<void(DWORD state, DWORD flag)> onState;
    std::function<void(DWORD milliseconds)> onPosition;
};
