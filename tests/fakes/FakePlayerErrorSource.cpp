/*
 * Passes registration on to a sink list and sends test errors to the sinks in it.
 */
#include "fakes/FakePlayerErrorSource.h"

HRESULT FakePlayerErrorSource::AddErrorSink(IPlaybackErrorSink* sink) {
    Record("AddErrorSink", {PtrArg(sink)});
    return sinks_.Add(sink);
}

HRESULT FakePlayerErrorSource::RemoveErrorSink(IPlaybackErrorSink* sink) {
    Record("RemoveErrorSink", {PtrArg(sink)});
    return sinks_.Remove(sink);
}

HRESULT FakePlayerErrorSource::SendError(HRESULT error) {
    HRESULT result = S_OK;
    sinks_.TellEach([&](IPlaybackErrorSink* sink) {
        HRESULT answer = sink->OnError(error);
        // Later sinks are still told: answers S_OK, E_ABORT, E_FAIL return E_ABORT.
        if (result == S_OK)
            result = answer;
    });
    return result;
}
