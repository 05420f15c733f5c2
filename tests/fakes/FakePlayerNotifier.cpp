/*
 * Registers state sinks and plays the part of the player by sending them reports. State reports go
 * straight to the registered interface, while length and position first ask each sink for its time
 * interface.
 */
#include "fakes/FakePlayerNotifier.h"

HRESULT FakePlayerNotifier::AddStateSink(IPlayerStateSink* sink) {
    Record("AddStateSink", {PtrArg(sink)});
    // A programmed failure applies only to a real sink; a null one goes on to the list, whose own
    // result is returned.
    if (sink && addSinkResult != S_OK)
        return addSinkResult;
    return sinks_.Add(sink);
}

HRESULT FakePlayerNotifier::RemoveStateSink(IPlayerStateSink* sink) {
    Record("RemoveStateSink", {PtrArg(sink)});
    return sinks_.Remove(sink);
}

HRESULT FakePlayerNotifier::SendStateChange(DWORD value, DWORD flag) {
    HRESULT result = S_OK;
    sinks_.TellEach([&](IPlayerStateSink* sink) { result = sink->OnStateChange(value, flag); });
    return result;
}

HRESULT FakePlayerNotifier::SendStateReport(DWORD value) {
    HRESULT result = S_OK;
    sinks_.TellEach([&](IPlayerStateSink* sink) { result = sink->OnStateReport(value); });
    return result;
}

// Length and position reports reach a state sink through its IPlaybackTimeSink.
template <typename Report>
static HRESULT SendTimeReport(const SinkList<IPlayerStateSink>& sinks, Report report) {
    HRESULT result = S_OK;
    sinks.TellEach([&](IPlayerStateSink* sink) {
        IPlaybackTimeSink* time = nullptr;
        // The time interface is queried anew for each report, so a sink can start or stop offering
        // it between reports. One that refuses is skipped and leaves the result of an earlier sink
        // standing.
        if (sink->QueryInterface(IID_IPlaybackTimeSink, reinterpret_cast<void**>(&time)) == S_OK &&
            time) {
            result = report(time);
            // Gives back the reference from the query; without it the sink's count would grow with
            // each report.
            time->Release();
        }
    });
    return result;
}

HRESULT FakePlayerNotifier::SendLength(DWORD milliseconds) {
    return SendTimeReport(sinks_,
                          [&](IPlaybackTimeSink* time) { return time->OnLength(milliseconds); });
}

HRESULT FakePlayerNotifier::SendPosition(DWORD milliseconds) {
    return SendTimeReport(sinks_,
                          [&](IPlaybackTimeSink* time) { return time->OnPosition(milliseconds); });
}
