// Turns a folder name or a favorite title into a text that can serve as a file name.
#pragma once

// Rewrites text in place: every one-byte character of \ / : * ? " < > | becomes '-', and a text
// longer than 255 bytes is cut at 255 bytes, or before a character of several bytes (double-byte
// or UTF-8) that straddles the limit. Returns 1 when something was replaced or cut, 0 otherwise and
// for a null text.
int MakeFileName(char* text);
