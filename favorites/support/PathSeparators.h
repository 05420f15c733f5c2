// Path separators of the port: '\' and '/' both separate path components wherever a path is split
// or searched; '/' is the separator this library appends.
#pragma once

inline constexpr char kAppendedPathSeparator = '/';

inline bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// Whether the last character of text is a one-byte separator. A double-byte character whose trail
// byte is 0x5C does not count, so a directory ending in such a character still gets a separator.
bool EndsWithPathSeparator(const char* text);
// The byte index of the last one-byte separator of text (whole characters are stepped over, so
// a trail byte 0x5C never counts), or -1.
int LastPathSeparator(const char* text);
