/*
 * Passes numbered preferences between the plug-in's ANSI buffers and the settings object, saving
 * after each write.
 */
#include "com/HostPreferences.h"

#include <cstring>

#include "mjgui/HostBridge.h"
#include "settings/PlayerSettings.h"

HRESULT HostPreferences::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPreferences)) {
        return Answer(static_cast<IPreferences*>(this), out);
    }
    return NoInterface(out);
}

HRESULT HostPreferences::ReadPreference(DWORD number, char* buffer, DWORD size, DWORD) {
    if (buffer == nullptr || size == 0) {
        return E_INVALIDARG;
    }
    std::string text;
    const bool found = settings_.ReadPreference(number, &text);
    // The copy takes an int, and a larger size would turn negative in the cast.
    const int limit = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
    // Copied even when nothing was found, so the caller's buffer is filled before E_FAIL is
    // returned.
    MJCopyTextToAnsi(MJTextFromAnsi(text.c_str()), buffer, limit);
    return found ? S_OK : E_FAIL;
}

HRESULT HostPreferences::WritePreference(DWORD number, const char* text, DWORD) {
    // A null text is stored as an empty string.
    settings_.WritePreference(number, text != nullptr ? text : "");
    settings_.Save();
    return S_OK;
}
