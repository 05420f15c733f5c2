// PLS texts that the playlist library would never finish reading. It counts the lines whose key
// starts with "file" and then looks up "File1", "File2", ... until it has found that many, so a
// playlist with a "file" key it never looks up ("File0=", "File01=", "File1 =", "Filename=") or
// with one number twice loops for ever. Such a text is refused before it reaches the library.
#pragma once

#include <string_view>

// fileName: the name the library is given, whose extension it takes into account.
bool WouldLoopThePlsReader(std::string_view text, std::string_view fileName);
