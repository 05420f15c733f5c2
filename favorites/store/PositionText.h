// The text form of a position in tenths of a second: [[dd:]hh:]mm:ss followed by the locale's
// decimal separator and the tenth, e.g. 01:15.4. Favorites keep it after their start letter,
// and the favorite dialogs show and read it.
#pragma once

#include "mjplatform/types.h"

// Writes the text of tenths into buffer (size bytes, NUL included) with the decimal separator
// of locale (0: the system default). 0 when it fits; otherwise the size the whole text needs,
// with the buffer holding the parts that fitted.
int FormatPosition(DWORD tenths, char* buffer, int size, LCID locale);

// The tenths a position text stands for; 0 when there is none or the text has more than three
// colons. The tenth follows a "." or the locale's decimal separator.
DWORD ParsePosition(const char* text);
