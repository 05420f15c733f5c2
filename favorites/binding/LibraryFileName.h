// File names of the host's libraries: base name, "32", the numbers 6 and 0, ".dll".
#pragma once

// Writes the file name for base into buffer. length holds the buffer's size on entry and must be
// at least the length of base plus 32. On success length becomes the number of characters written
// (without the NUL) and is returned; when the buffer is too small, length becomes 0 and the size
// passed in is returned.
int LibraryFileName(const char* base, char* buffer, int* length);
