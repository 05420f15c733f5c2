/*
 * Turns tenths of a second into position text and back. FormatPosition splits the number by
 * division into parts, then joins as many whole parts as fit. ParsePosition finds the colons
 * first, because their count decides what unit each number has, and adds the tenth last. Both take
 * the decimal separator from DecimalSeparator, though parsing tries "." before it.
 */
#include "store/PositionText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mjplatform/windows.h"

namespace {

constexpr DWORD kTenthsPerDay = 864000;
constexpr DWORD kTenthsPerHour = 36000;
constexpr DWORD kTenthsPerMinute = 600;
constexpr int kMaxColons = 3;

char DecimalSeparator(LCID locale) {
    char separator[2] = {};
    // The count returned includes the NUL, so below 2 means failure or an empty separator. One
    // longer than a character does not fit and also ends as ".".
    if (GetLocaleInfoA(locale != 0 ? locale : LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, separator,
                       sizeof separator) < 2) {
        return '.';
    }
    return separator[0];
}

}  // namespace

int FormatPosition(DWORD tenths, char* buffer, int size, LCID locale) {
    const DWORD days = tenths / kTenthsPerDay;
    const DWORD hours = tenths % kTenthsPerDay / kTenthsPerHour;
    // Hours are shown even at 0 once there are days; without them ParsePosition would take the
    // days for hours.
    const bool showHours = days != 0 || hours != 0;

    // Each part as it is appended; the text stops at the first part that no longer fits.
    char parts[6][16] = {};
    int count = 0;
    if (days != 0) {
        std::snprintf(parts[count++], sizeof parts[0], "%02u:", static_cast<unsigned>(days));
    }
    if (showHours) {
        std::snprintf(parts[count++], sizeof parts[0], "%02u:", static_cast<unsigned>(hours));
    }
    std::snprintf(parts[count++], sizeof parts[0],
                  "%02u:", static_cast<unsigned>(tenths % kTenthsPerHour / kTenthsPerMinute));
    std::snprintf(parts[count++], sizeof parts[0], "%02u",
                  static_cast<unsigned>(tenths % kTenthsPerMinute / 10));
    parts[count++][0] = DecimalSeparator(locale);
    std::snprintf(parts[count++], sizeof parts[0], "%u", static_cast<unsigned>(tenths % 10));

    int needed = 1;
    for (int i = 0; i < count; ++i) {
        needed += static_cast<int>(std::strlen(parts[i]));
    }
    if (buffer == nullptr || size <= 0) {
        return needed;
    }
    buffer[0] = '\0';
    int length = 0;
    for (int i = 0; i < count; ++i) {
        const int partLength = static_cast<int>(std::strlen(parts[i]));
        // The >= keeps a byte for the NUL. For 754 ("01:15.4") and size 6, "01:15" fits, the
        // separator does not, and 8 is returned.
        if (length + partLength >= size) {
            return needed;
        }
        std::memcpy(buffer + length, parts[i], static_cast<size_t>(partLength) + 1);
        length += partLength;
    }
    return 0;
}

DWORD ParsePosition(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* colons[kMaxColons] = {};
    int colonCount = 0;
    for (const char* p = std::strchr(text, ':'); p != nullptr; p = std::strchr(p + 1, ':')) {
        if (colonCount == kMaxColons) {
            return 0;
        }
        colons[colonCount++] = p;
    }

    // The numbers before the colons, most significant first, folded into minutes. The sums are
    // unsigned 32-bit, so absurd numbers wrap instead of overflowing.
    static constexpr DWORD kFactors[kMaxColons][kMaxColons] = {{1}, {60, 1}, {1440, 60, 1}};
    DWORD minutes = 0;
    const char* field = text;
    for (int i = 0; i < colonCount; ++i) {
        // atol stops at the colon itself. "1:02:03" has two colons, so row {60, 1} gives 1 * 60 +
        // 2 = 62 minutes.
        minutes += static_cast<DWORD>(std::atol(field)) * kFactors[colonCount - 1][i];
        field = colons[i] + 1;
    }
    const char* seconds = field;
    // Without a colon field is still the start of text, so "75.4" is read as 75 seconds and gives
    // 754.
    DWORD result = static_cast<DWORD>(std::atol(seconds)) * 10 + minutes * kTenthsPerMinute;

    // The tenth is the one character after ".", or after the locale's separator in text written
    // under a locale that does not use ".".
    const char* separator = std::strchr(seconds, '.');
    const char localeSeparator = DecimalSeparator(0);
    if (separator == nullptr && localeSeparator != '\0') {
        separator = std::strchr(seconds, localeSeparator);
    }
    // Only one digit counts: "15.47" gives 154.
    if (separator != nullptr && separator[1] >= '0' && separator[1] <= '9') {
        result += static_cast<DWORD>(separator[1] - '0');
    }
    return result;
}
