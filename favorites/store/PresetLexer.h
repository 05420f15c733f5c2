// The tag reader of preset files: one tag at a time from a NUL-terminated text, which it cuts up
// in place (names and values are terminated where they end, once their tag is complete).
#pragma once

enum PresetLexResult {
    kPresetTag = 0,
    kPresetEnd = 1,    // no "<" is left
    kPresetError = 2,  // a malformed tag
    kPresetCut = 3,    // the text ends inside a tag: malformed, unless more text is to come
};

struct PresetTag {
    static constexpr int kMaxAttributes = 50;

    int kind = 0;  // 0 start tag, 1 end tag
    const char* name = "";
    int nameLength = 0;
    int open = 1;  // 0 for an end tag or a tag closed by "/>"
    int attributeCount = 0;
    const char* attributeNames[kMaxAttributes] = {};
    const char* attributeValues[kMaxAttributes] = {};
    int attributeNameLengths[kMaxAttributes] = {};
    int attributeValueLengths[kMaxAttributes] = {};
};

class PresetLexer {
public:
    explicit PresetLexer(char* text) : cursor_(text) {}
    // kPresetTag with the next tag in tag. After kPresetError the lexer stays at the error;
    // after kPresetCut it stands at the "<" of the cut tag, and the text it was given is as it
    // was from there on.
    PresetLexResult Next(PresetTag* tag);
    // Where the next search for a tag starts.
    char* Cursor() const { return cursor_; }
    // Goes on from p, after a tag taken from the text without the lexer.
    void GoOnFrom(char* p) { cursor_ = p; }

private:
    char* cursor_;
};
