// Texts that the playlist library (totem-pl-parser) would never finish reading, refused before
// they reach it. Each rule stands for a loop the library was found to run for ever.
#pragma once

#include <string_view>

// A PLS text (by its "[playlist]" section or its file name). The library counts the lines whose
// key starts with "file" and then looks up "File1", "File2", ... until it has found that many, so
// a playlist with a "file" key it never looks up ("File0=", "File01=", "File1 =", "Filename=")
// or with one number twice loops for ever, and one with a huge number for as long as it counts.
bool WouldLoopThePlsReader(std::string_view text, std::string_view fileName);

// A text the library may take for XML (ASX, WPL, ...: one that starts with "<"): its own XML
// reader loops for ever on a comment, a declaration or a tag never closed ("<!--", "<!DOCTYPE",
// "</asx"), and on some that are closed when the text holds a NUL byte.
bool WouldLoopTheXmlReader(std::string_view text);

// A UTF-16 text (by its byte order mark): the library's XML reader reads uninitialised memory
// on one and frees what it never allocated.
bool IsUtf16Text(std::string_view text);
