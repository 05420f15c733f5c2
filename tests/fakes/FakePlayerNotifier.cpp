#include "fakes/FakePlayerNotifier.h"

#include <algorithm>

HRESULT FakePlayerNotifier::AddStateSink(IPlayerStateSink* sink) {
    Record("AddStateSink", {PtrArg(sink)});
    if (!sink)
        return E_POINTER;
    if (addSinkResult != S_OK)
        return addSinkResult;
    sink->AddRef();
    sinks_.push_back(sink);
    return S_OK;
}

HRESULT FakePlayerNotifier::RemoveStateSink(IPlayerStateSink* sink) {
    Record("RemoveStateSink", {PtrArg(sink)});
    auto found = std::find(sinks_.begin(), sinks_.end(), sink);
    if (found == sinks_.end())
        return E_FAIL;
    sinks_.erase(found);
    sink->Release();
    return S_OK;
}

// A sink may remove itself (or end its sequence) while it is told: work on a copy and keep
// each sink alive during its call, as a host does.
HRESULT FakePlayerNotifier::SendStateChange(DWORD value, DWORD flag) {
    HRESULT result = S_OK;
    std::vector<IPlayerStateSink*> sinks = sinks_;
    for (IPlayerStateSink* sink : sinks) {
        sink->AddRef();
        result = sink->OnStateChange(value, flag);
        sink->Release();
    }
    return result;
}

HRESULT FakePlayerNotifier::SendStateReport(DWORD value) {
    HRESULT result = S_OK;
    std::vector<IPlayerStateSink*> sinks = sinks_;
    for (IPlayerStateSink* sink : sinks) {
        sink->AddRef();
        result = sink->OnStateReport(value);
        sink->Release();
    }
    return result;
}

HRESULT FakePlayerNotifier::SendLength(DWORD milliseconds) {
    HRESULT result = S_OK;
    std::vector<IPlayerStateSink*> sinks = sinks_;
    for (IPlayerStateSink* sink : sinks) {
        IPlaybackTimeSink* time = nullptr;
        if (sink->QueryInterface(IID_IPlaybackTimeSink, reinterpret_cast<void**>(&time)) == S_OK &&
            time) {
            result = time->OnLength(milliseconds);
            time->Release();
        }
    }
    return result;
}

HRESULT FakePlayerNotifier::SendPosition(DWORD milliseconds) {
    HRESULT result = S_OK;
    std::vector<IPlayerStateSink*> sinks = sinks_;
    for (IPlayerStateSink* sink : sinks) {
        IPlaybackTimeSink* time = nullptr;
        if (sink->QueryInterface(IID_IPlaybackTimeSink, reinterpret_cast<void**>(&time)) == S_OK &&
            time) {
            result = time->OnPosition(milliseconds);
            time->Release();
        }
    }
    return result;
}
