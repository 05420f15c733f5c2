/*
 * Keeps preferences as text by number in a map that reads and writes share.
 */
#include "fakes/FakePreferences.h"

#include <algorithm>
#include <cstring>

HRESULT FakePreferences::ReadPreference(DWORD number, char* buffer, DWORD size, DWORD reserved) {
    Record("ReadPreference", {Arg(number), Arg(size), Arg(reserved)});
    auto found = values.find(number);
    if (buffer && size > 0) {
        size_t length = 0;
        if (found != values.end()) {
            // Leaves room for the terminator: size 4 turns "hello" into "hel", still with S_OK. An
            // unknown number gives empty text and E_FAIL.
            length = std::min<size_t>(found->second.size(), size - 1);
            std::memcpy(buffer, found->second.data(), length);
        }
        buffer[length] = '\0';
    }
    return found != values.end() ? S_OK : E_FAIL;
}

HRESULT FakePreferences::WritePreference(DWORD number, const char* text, DWORD reserved) {
    Record("WritePreference", {Arg(number), Arg(text), Arg(reserved)});
    // A programmed failure leaves the stored value untouched.
    if (writeResult != S_OK)
        return writeResult;
    values[number] = text ? text : "";
    return S_OK;
}
