/*
 * Checks the decimal separator from GetLocaleInfoA: a non-empty MJ_DECIMAL wins, otherwise the C
 * library's locale decides.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "TempDir.h"
#include "mjplatform/windows.h"

TEST(LocaleTest, DecimalSeparatorFromEnvironmentOrLocale) {
    struct Case {
        const char* value;
        const char* expected;
    };
    const char* fromLocale = std::localeconv()->decimal_point;
    const Case cases[] = {{",", ","}, {"::", "::"}, {nullptr, fromLocale}, {"", fromLocale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        ScopedEnv env("MJ_DECIMAL", c.value);
        char buffer[8] = "XXXXXXX";
        // The returned size includes the NUL, so "," gives 2 and "::" gives 3.
        const int size = static_cast<int>(std::strlen(c.expected)) + 1;
        EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer),
                  size);
        EXPECT_STREQ(buffer, c.expected);
        // A null buffer with size 0 only asks how much room is needed.
        EXPECT_EQ(GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), size);
    }
}

TEST(LocaleTest, TooSmallBufferOrUnknownTypeGivesZero) {
    ScopedEnv env("MJ_DECIMAL", ",");
    char buffer[4] = "XXX";
    SetLastError(0);
    // One byte has room for the NUL but not for the comma, which needs two in all.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x0F, buffer, sizeof buffer), 0);
}
