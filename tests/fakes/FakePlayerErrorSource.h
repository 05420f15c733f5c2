// The host's IPlayerErrorSource: keeps the playback error sinks it is given and lets a test send
// an error to them.
#pragma once

#include <vector>

#include "fakes/FakeObject.h"
#include "fakes/SinkList.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerErrorSource final : public IPlayerErrorSource, public FakeObject {
public:
    explicit FakePlayerErrorSource(CallLog& log, std::string name = "PlayerErrorSource")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayerErrorSource)

    HRESULT STDMETHODCALLTYPE AddErrorSink(IPlaybackErrorSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveErrorSink(IPlaybackErrorSink* sink) override;

    // Calls OnError on every sink; the first result other than 0 wins (0 when none handles it).
    HRESULT SendError(HRESULT error);
    const std::vector<IPlaybackErrorSink*>& Sinks() const { return sinks_.Items(); }

private:
    SinkList<IPlaybackErrorSink> sinks_;
};
