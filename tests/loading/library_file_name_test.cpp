/*
 * Checks that LibraryFileName puts "3260.dll" after a base name, and that the int behind its
 * length pointer carries the buffer size in and the name's length out.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "binding/LibraryFileName.h"

TEST(LibraryFileName, HostLibraryNames) {
    struct {
        const char* base;
        const char* expected;
    } cases[] = {{"mjrs", "mjrs3260.dll"}, {"gwap", "gwap3260.dll"}, {"", "3260.dll"}};
    for (const auto& c : cases) {
        char buffer[260];
        std::memset(buffer, 'x', sizeof buffer);
        int length = sizeof buffer;
        EXPECT_EQ(LibraryFileName(c.base, buffer, &length), static_cast<int>(strlen(c.expected)));
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(length, static_cast<int>(strlen(c.expected)));
    }
}

TEST(LibraryFileName, BufferMustHoldBasePlus32) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    // The check asks for 36 bytes although "mjrs3260.dll" takes only 13 with its NUL. The refused
    // call still returns a positive number, so failure shows in length being 0.
    int length = 35;  // "mjrs" needs 4 + 32
    EXPECT_EQ(LibraryFileName("mjrs", buffer, &length), 35);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(buffer[0], 'x') << "nothing written on failure";

    length = 36;
    EXPECT_EQ(LibraryFileName("mjrs", buffer, &length), 12);
    EXPECT_EQ(length, 12);
    EXPECT_STREQ(buffer, "mjrs3260.dll");
}
