// The tag reader of preset files: one tag at a time from a NUL-terminated text, which it cuts up
// in place (names and values are terminated where they end).
#pragma once

enum PresetLexResult { kPresetTag = 0, kPresetEnd = 1, kPresetError = 2 };

struct PresetTag {
    static constexpr int kMaxAttributes = 50;

    int kind = 0;  // 0 start tag, 1 end tag
    const char* name = "";
    int open = 1;  // 0 for an end tag or a tag closed by "/>"
    int attributeCount = 0;
    const char* attributeNames[kMaxAttributes] = {};
    const char* attributeValues[kMaxAttributes] = {};
};

class PresetLexer {
public:
    explicit PresetLexer(char* text) : cursor_(text) {}
    // kPresetTag with the next tag in tag, kPresetEnd when no "<" is left, kPresetError for a
    // malformed tag (the lexer then stays at the error).
    PresetLexResult Next(PresetTag* tag);

private:
    char* cursor_;
};
