#include "support/TextNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Plain digits take the quick way, everything else goes to atoi; both must give what atoi gives.
TEST(TextNumberTest, ReadsAsAtoiDoes) {
    const char* const cases[] = {
        "0",   "7",  "42", "000012", "123456789", "1234567890", "",     " 5", "+5",
        "-12", "5x", "x5", "3.9",    "12 ",       "\t8",        "0x1F", "-0", "999999999",
    };
    for (const char* text : cases) {
        EXPECT_EQ(TextToInt(text, static_cast<int>(std::strlen(text))), std::atoi(text))
            << "\"" << text << "\"";
    }
}

// The length given is what is read: a value cut out of a longer text by its terminator.
TEST(TextNumberTest, StopsAtTheTerminatorWithinTheLength) {
    const char text[] =
        "12\0"
        "34";
    EXPECT_EQ(TextToInt(text, 2), 12);
}

}  // namespace
