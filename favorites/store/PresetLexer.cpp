#include "PresetLexer.h"

#include <cstring>

namespace {

// The white space of isspace in the C locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

char* SkipName(char* p) {
    while (IsNameChar(*p)) {
        ++p;
    }
    return p;
}

}  // namespace

PresetLexResult PresetLexer::Next(PresetTag* tag) {
    // The attribute arrays are read only up to the count, so they need no clearing.
    tag->kind = 0;
    tag->name = "";
    tag->open = 1;
    tag->attributeCount = 0;
    char* p = cursor_;
    while (*p != '\0' && *p != '<') {
        ++p;
    }
    if (*p == '\0') {
        cursor_ = p;
        return kPresetEnd;
    }
    ++p;
    while (IsSpace(*p)) {
        ++p;
    }
    if (*p == '/') {
        tag->kind = 1;
        tag->open = 0;
        ++p;
    }
    char* name = p;
    char* nameEnd = SkipName(p);
    p = nameEnd;
    cursor_ = p;
    while (*p != '>') {
        if (*p == '\0') {
            return kPresetError;
        }
        if (!IsLetter(*p) && *p != '_') {
            ++p;
            continue;
        }
        if (tag->attributeCount == PresetTag::kMaxAttributes) {
            return kPresetError;
        }
        char* attributeName = p;
        char* attributeEnd = SkipName(p);
        p = attributeEnd;
        if (*p == '\0') {
            return kPresetError;
        }
        while (*p != '=') {
            if (*p == '\0') {
                return kPresetError;
            }
            ++p;
        }
        ++p;
        while (IsSpace(*p)) {
            ++p;
        }
        if (*p == '\0' || (*p != '"' && *p != '\'')) {
            return kPresetError;
        }
        const char quote = *p++;
        char* value = p;
        p = std::strchr(p, quote);
        if (p == nullptr) {
            return kPresetError;
        }
        *attributeEnd = '\0';
        *p++ = '\0';
        tag->attributeNames[tag->attributeCount] = attributeName;
        tag->attributeValues[tag->attributeCount] = value;
        ++tag->attributeCount;
    }
    if (p[-1] == '/') {
        tag->open = 0;
    }
    *nameEnd = '\0';
    tag->name = name;
    cursor_ = p + 1;
    return kPresetTag;
}
