// Reads arbitrary bytes as a position text and writes positions back, under a "." or a ","
// decimal separator (the first byte chooses), and checks that every position written reads back
// whole and that a short buffer holds a prefix of the full text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mjplatform/testhooks.h"
#include "store/PositionText.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void UseSeparator(char separator) {
    static char current = '\0';
    if (current != separator) {
        const char text[2] = {separator, '\0'};
        setenv("MJ_DECIMAL", text, 1);
        MJTestReloadEnvironment();
        current = separator;
    }
}

void CheckRoundTrip(DWORD tenths, size_t shortSize) {
    char full[128];
    Check(FormatPosition(tenths, full, sizeof full, 0) == 0);
    Check(ParsePosition(full) == tenths);
    const int needed = static_cast<int>(std::strlen(full)) + 1;
    char cut[128];
    const int size = static_cast<int>(shortSize % sizeof cut) + 1;
    const int result = FormatPosition(tenths, cut, size, 0);
    Check(result == (size >= needed ? 0 : needed));
    Check(std::strncmp(full, cut, std::strlen(cut)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    UseSeparator((data[0] & 1) != 0 ? ',' : '.');
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const DWORD tenths = ParsePosition(text.c_str());
    CheckRoundTrip(tenths, size);
    DWORD raw = 0;
    std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
    CheckRoundTrip(raw, data[size - 1]);
    return 0;
}
