// The host's player site: hands out the player object and keeps the site sinks it is given.
#pragma once

#include "fakes/FakeObject.h"
#include "fakes/SinkList.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerSite final : public IPlayerSite, public FakeObject {
public:
    explicit FakePlayerSite(CallLog& log, std::string name = "PlayerSite")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayerSite)

    IUnknown* STDMETHODCALLTYPE GetPlayer() override;
    HRESULT STDMETHODCALLTYPE AddSink(IPlayerSiteSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveSink(IPlayerSiteSink* sink) override;
    IUnknown* STDMETHODCALLTYPE GetSequencedPlayer() override;

    // Calls OnPlayerSiteChange(this, flag) on every registered sink.
    void SendSiteChange(DWORD flag);
    const std::vector<IPlayerSiteSink*>& Sinks() const { return sinks_.Items(); }

    // Handed out with a reference by GetPlayer / GetSequencedPlayer; null hands out nothing.
    IUnknown* player = nullptr;
    IUnknown* sequencedPlayer = nullptr;
    HRESULT addSinkResult = S_OK;

private:
    SinkList<IPlayerSiteSink> sinks_;
};
