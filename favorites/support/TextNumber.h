// Whole numbers read from short texts, as atoi reads them.
#pragma once

// atoi of the length bytes at text (NUL-terminated there). A plain run of digits, the usual
// case, is read without the library's locale handling; anything else goes to atoi.
int TextToInt(const char* text, int length);
