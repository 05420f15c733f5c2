/*
 * Builds the value digit by digit in a single pass over the text.
 */
#include "support/TextNumber.h"

#include <cstdlib>

int TextToInt(const char* text, int length) {
    // Nine digits reach at most 999999999, which fits an int.
    if (length <= 0 || length > 9) {
        return std::atoi(text);
    }
    int number = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::atoi(text);
        }
        number = number * 10 + (c - '0');
    }
    return number;
}
