#include "fakes/FakePlayerErrorSource.h"

#include <algorithm>

HRESULT FakePlayerErrorSource::AddErrorSink(IPlaybackErrorSink* sink) {
    Record("AddErrorSink", {PtrArg(sink)});
    if (!sink)
        return E_POINTER;
    sink->AddRef();
    sinks_.push_back(sink);
    return S_OK;
}

HRESULT FakePlayerErrorSource::RemoveErrorSink(IPlaybackErrorSink* sink) {
    Record("RemoveErrorSink", {PtrArg(sink)});
    auto found = std::find(sinks_.begin(), sinks_.end(), sink);
    if (found == sinks_.end())
        return E_FAIL;
    sinks_.erase(found);
    sink->Release();
    return S_OK;
}

HRESULT FakePlayerErrorSource::SendError(HRESULT error) {
    HRESULT result = S_OK;
    std::vector<IPlaybackErrorSink*> sinks = sinks_;
    for (IPlaybackErrorSink* sink : sinks) {
        sink->AddRef();
        HRESULT answer = sink->OnError(error);
        sink->Release();
        if (result == S_OK)
            result = answer;
    }
    return result;
}
