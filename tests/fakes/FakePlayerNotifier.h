// The host's IPlayerNotifier: keeps the state sinks it is given and lets a test send the reports
// a player sends to them (state, length and position; the latter two through the sink's
// IPlaybackTimeSink).
#pragma once

#include <vector>

#include "fakes/FakeObject.h"
#include "fakes/SinkList.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerNotifier final : public IPlayerNotifier, public FakeObject {
public:
    explicit FakePlayerNotifier(CallLog& log, std::string name = "PlayerNotifier")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayerNotifier)

    HRESULT STDMETHODCALLTYPE AddStateSink(IPlayerStateSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveStateSink(IPlayerStateSink* sink) override;

    // Each sends the report to every registered sink and returns the last sink's result
    // (S_OK when there is none).
    HRESULT SendStateChange(DWORD value, DWORD flag);
    HRESULT SendStopReport() { return SendStateChange(PLAYER_STATE_STOPPED, 0); }
    HRESULT SendStateReport(DWORD value);
    HRESULT SendLength(DWORD milliseconds);
    HRESULT SendPosition(DWORD milliseconds);

    const std::vector<IPlayerStateSink*>& Sinks() const { return sinks_.Items(); }
    HRESULT addSinkResult = S_OK;

private:
    SinkList<IPlayerStateSink> sinks_;
};
