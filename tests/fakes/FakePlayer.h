// The host's IPlayer: its slot 8 hands out the engine without a reference.
#pragma once

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayer final : public IPlayer, public FakeObject {
public:
    explicit FakePlayer(CallLog& log, std::string name = "Player")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayer)

    IPlayerEngine* STDMETHODCALLTYPE GetEngine() override {
        Record("GetEngine");
        return engine;
    }

    IPlayerEngine* engine = nullptr;
};
