// The host's IPlayerSettings: the scan switch of slot 22.
#pragma once

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePlayerSettings final : public IPlayerSettings, public FakeObject {
public:
    explicit FakePlayerSettings(CallLog& log, std::string name = "PlayerSettings")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPlayerSettings)

    HRESULT STDMETHODCALLTYPE SetScanSwitch(DWORD on) override {
        Record("SetScanSwitch", {Arg(on)});
        // The value is kept as given, not reduced to 0 or 1, so a test can tell SetScanSwitch(2)
        // from SetScanSwitch(1); the last call wins.
        scanSwitch = on;
        return S_OK;
    }

    DWORD scanSwitch = 0;
};
