// The host's IPreferences with numbered text values kept in memory.
#pragma once

#include <map>
#include <string>

#include "fakes/FakeObject.h"
#include "favorites/PlayerInterfaces.h"

class FakePreferences final : public IPreferences, public FakeObject {
public:
    explicit FakePreferences(CallLog& log, std::string name = "Preferences")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IPreferences)

    // Copies the value, cut to size - 1 bytes, and a NUL into buffer. A number without a value
    // gives an empty text and E_FAIL.
    HRESULT STDMETHODCALLTYPE ReadPreference(DWORD number, char* buffer, DWORD size,
                                             DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE WritePreference(DWORD number, const char* text,
                                              DWORD reserved) override;

    std::map<DWORD, std::string> values;
    HRESULT writeResult = S_OK;  // a failing write keeps the old value
};
