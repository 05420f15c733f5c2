// Encodings of field values in preset files.
#pragma once

#include "favorites/SharedString.h"

// Every double quote becomes "&quot;"; every other byte stays.
SharedString EscapeQuotes(const char* text);
// Every "&quot;" becomes a double quote; nothing else is decoded.
SharedString UnescapeQuotes(const char* text);
// Two lower-case hexadecimal digits per byte, high nibble first.
SharedString HexEncode(const char* text);
// Pairs of digits back to bytes; an unpaired last digit is ignored and a pair worth 0 adds
// nothing.
SharedString HexDecode(const char* text);
