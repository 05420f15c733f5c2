// Text rules of the favorites store, stated as plainly as possible for the reference model:
// white space, names compared without letter case, cutting at a character boundary.
#pragma once

#include <string>

namespace model {

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool IsSpace(unsigned char c);
// text without white space at either end.
std::string Trim(const std::string& text);
// -1, 0 or 1 as text a sorts before, with or after b, with the ASCII letters folded to lower case
// and bytes compared as unsigned values.
int CompareNames(const std::string& a, const std::string& b);
bool SameName(const std::string& a, const std::string& b);
// The bytes of the character starting at text[i].
size_t CharLength(const std::string& text, size_t i);
// text cut to at most limit bytes, never inside a character.
std::string CutToLimit(const std::string& text, size_t limit);

}  // namespace model
