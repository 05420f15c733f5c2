#include "store/PresetLexer.h"

#include <cstring>

namespace {

enum : unsigned char { kSpace = 1, kNameChar = 2, kNameStart = 4 };

// Character classes: the white space of isspace in the C locale; name characters (ASCII letters
// and digits, ".", "-", "_"); attribute starts (ASCII letters and "_").
struct CharClasses {
    unsigned char of[256] = {};
    constexpr CharClasses() {
        for (int c = '\t'; c <= '\r'; ++c) {
            of[c] = kSpace;
        }
        of[static_cast<unsigned char>(' ')] = kSpace;
        for (int c = 0; c < 26; ++c) {
            of['a' + c] = kNameChar | kNameStart;
            of['A' + c] = kNameChar | kNameStart;
        }
        for (int c = '0'; c <= '9'; ++c) {
            of[c] = kNameChar;
        }
        of[static_cast<unsigned char>('.')] = kNameChar;
        of[static_cast<unsigned char>('-')] = kNameChar;
        of[static_cast<unsigned char>('_')] = kNameChar | kNameStart;
    }
};
constexpr CharClasses kClasses;

bool Is(char c, unsigned char kind) {
    return (kClasses.of[static_cast<unsigned char>(c)] & kind) != 0;
}

char* SkipName(char* p) {
    while (Is(*p, kNameChar)) {
        ++p;
    }
    return p;
}

// The first c at or after p, or null at the end of the text. What the lexer looks for is mostly
// a few bytes away, nearer than a library search pays off.
char* Find(char* p, char c) {
    for (; *p != c; ++p) {
        if (*p == '\0') {
            return nullptr;
        }
    }
    return p;
}

// The closing quote of a value, or null at the end of the text. Most values are short: a few
// bytes are looked at one by one before a library search takes over.
char* FindValueEnd(char* p, char quote) {
    for (int i = 0; i < 16; ++i, ++p) {
        if (*p == quote) {
            return p;
        }
        if (*p == '\0') {
            return nullptr;
        }
    }
    return std::strchr(p, quote);
}

char* SkipSpace(char* p) {
    while (Is(*p, kSpace)) {
        ++p;
    }
    return p;
}

bool IsLetterOf(char c, char small) {
    return c == small || c == small - 'a' + 'A';
}

// The line a writer writes for a field, "<Var Name="value"/>" (or with single quotes, or closed
// by ">" alone), read in one go; the general reading below gives the same tag for it. Returns
// where the tag ends, or null, having changed nothing, when the tag is of another shape.
char* SimpleVarTag(char* start, PresetTag* tag) {
    char* p = start + 1;
    if (!IsLetterOf(p[0], 'v') || !IsLetterOf(p[1], 'a') || !IsLetterOf(p[2], 'r') || p[3] != ' ' ||
        !Is(p[4], kNameStart)) {
        return nullptr;
    }
    char* attributeName = p + 4;
    char* equals = SkipName(attributeName);
    if (*equals != '=' || (equals[1] != '"' && equals[1] != '\'')) {
        return nullptr;
    }
    char* value = equals + 2;
    char* close = std::strchr(value, equals[1]);
    if (close == nullptr) {
        return nullptr;
    }
    int open = 1;
    char* end = close + 1;
    if (end[0] == '/' && end[1] == '>') {
        open = 0;
        ++end;
    } else if (end[0] != '>') {
        return nullptr;
    }
    p[3] = '\0';
    *equals = '\0';
    *close = '\0';
    tag->kind = 0;
    tag->name = p;
    tag->nameLength = 3;
    tag->open = open;
    tag->attributeCount = 1;
    tag->attributeNames[0] = attributeName;
    tag->attributeNameLengths[0] = static_cast<int>(equals - attributeName);
    tag->attributeValues[0] = value;
    tag->attributeValueLengths[0] = static_cast<int>(close - value);
    return end + 1;
}

}  // namespace

PresetLexResult PresetLexer::Next(PresetTag* tag) {
    // The attribute arrays are read only up to the count, so they need no clearing.
    tag->kind = 0;
    tag->name = "";
    tag->nameLength = 0;
    tag->open = 1;
    tag->attributeCount = 0;
    char* const start = Find(cursor_, '<');
    if (start == nullptr) {
        cursor_ += std::strlen(cursor_);
        return kPresetEnd;
    }
    if (char* end = SimpleVarTag(start, tag)) {
        cursor_ = end;
        return kPresetTag;
    }
    char* p = SkipSpace(start + 1);
    if (*p == '/') {
        tag->kind = 1;
        tag->open = 0;
        ++p;
    }
    char* name = p;
    char* nameEnd = SkipName(p);
    p = nameEnd;
    // Names and values are terminated only once the tag is whole, so that a cut tag is left as
    // it was and can be read again when the rest of the text has come.
    char* valueEnds[PresetTag::kMaxAttributes];
    auto cut = [&] {
        cursor_ = start;
        return kPresetCut;
    };
    cursor_ = p;
    while (*p != '>') {
        if (*p == '\0') {
            return cut();
        }
        if (!Is(*p, kNameStart)) {
            ++p;
            continue;
        }
        const int n = tag->attributeCount;
        if (n == PresetTag::kMaxAttributes) {
            return kPresetError;
        }
        char* attributeName = p;
        p = SkipName(p);
        if (*p == '\0') {
            return cut();
        }
        const int attributeNameLength = static_cast<int>(p - attributeName);
        p = Find(p, '=');
        if (p == nullptr) {
            return cut();
        }
        p = SkipSpace(p + 1);
        if (*p == '\0') {
            return cut();
        }
        if (*p != '"' && *p != '\'') {
            return kPresetError;
        }
        const char quote = *p++;
        char* value = p;
        p = FindValueEnd(p, quote);
        if (p == nullptr) {
            return cut();
        }
        tag->attributeNames[n] = attributeName;
        tag->attributeNameLengths[n] = attributeNameLength;
        tag->attributeValues[n] = value;
        tag->attributeValueLengths[n] = static_cast<int>(p - value);
        valueEnds[n] = p;
        tag->attributeCount = n + 1;
        ++p;
    }
    if (p[-1] == '/') {
        tag->open = 0;
    }
    for (int i = 0; i < tag->attributeCount; ++i) {
        const_cast<char*>(tag->attributeNames[i])[tag->attributeNameLengths[i]] = '\0';
        *valueEnds[i] = '\0';
    }
    *nameEnd = '\0';
    tag->name = name;
    tag->nameLength = static_cast<int>(nameEnd - name);
    cursor_ = p + 1;
    return kPresetTag;
}
