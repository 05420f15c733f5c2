/*
 * Converts records to preset text and back. Writing builds a block of Var lines for each record
 * that passes the filter and joins the blocks inside one outer tag. Reading scans the text tag by
 * tag: a Var tag sets a field of the single favorite being collected, and an end tag of any name
 * hands that favorite to the store and clears its texts. Block nesting and the names of other tags
 * are not checked, so the order of the tags alone decides which fields belong together.
 */
#include "model/ModelPreset.h"

#include <cstdlib>

#include "model/ModelText.h"

namespace model {

namespace {

// ---- Writing

// Double quotes as "&quot;"; every line feed reaches the disk as CR LF.
std::string Escaped(const std::string& value) {
    // Characters such as '<' and '>' stay as they are, because the reader looks for the closing
    // quote and does not interpret what stands before it.
    std::string out;
    for (char c : value) {
        if (c == '"') {
            out += "&quot;";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Hex(const std::string& value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a byte of 0x80 or more in a signed char would give a negative
    // index into kDigits. Byte 0x83 becomes "83".
    for (unsigned char c : value) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The value goes in unchanged, so the caller must already have escaped it or turned it into hex.
std::string Line(const std::string& name, const std::string& value) {
    return "  <Var " + name + "=\"" + value + "\"/>\r\n";
}

// The dbcs flag chooses hex for title and folder together; the other texts stay plain. StartAt is
// left out when empty, while Image and URL are written even then. A delete request is not written
// at all.
std::string Block(const Record& r) {
    std::string out = " <Preset>\r\n";
    if (r.dbcs) {
        out += Line("DBCSTitleInHex", Hex(r.title));
        out += Line("DBCSCategoryInHex", Hex(r.folder));
    } else {
        out += Line("Title", Escaped(r.title));
        out += Line("Category", Escaped(r.folder));
    }
    out += Line("URL", Escaped(r.url));
    out += Line("Image", Escaped(r.image));
    if (!r.startAt.empty()) {
        out += Line("StartAt", Escaped(r.startAt));
    }
    out += Line("ClipNum", std::to_string(r.clipNumber));
    out += " </Preset>\r\n";
    return out;
}

// ---- Reading

bool IsLetter(char c) {
    // Plain ASCII ranges keep the result independent of the locale and of whether char is signed.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

struct Attribute {
    std::string name;
    std::string value;
};

struct Tag {
    bool endTag = false;
    std::string name;
    std::vector<Attribute> attributes;
};

enum class Lexed { kTag, kEnd, kError };

// The next tag of text from at, moving at past it.
Lexed NextTag(const std::string& text, size_t& at, Tag& tag) {
    // The caller reuses one Tag, so attributes of the previous tag must go first. Text before the
    // next '<' is skipped, and at stays where it was when a tag is malformed.
    tag = Tag{};
    size_t p = text.find('<', at);
    if (p == std::string::npos) {
        at = text.size();
        return Lexed::kEnd;
    }
    ++p;
    while (p < text.size() && IsSpace(text[p])) {
        ++p;
    }
    // Only a slash before the name makes an end tag. The one in "<Var .../>" is passed over in the
    // loop below, so such a tag counts as a start tag.
    if (p < text.size() && text[p] == '/') {
        tag.endTag = true;
        ++p;
    }
    const size_t nameStart = p;
    while (p < text.size() && IsNameChar(text[p])) {
        ++p;
    }
    tag.name = text.substr(nameStart, p - nameStart);
    for (;;) {
        if (p >= text.size()) {
            return Lexed::kError;
        }
        if (text[p] == '>') {
            break;
        }
        // Spaces, slashes, digits and other characters that cannot begin an attribute name are
        // skipped without error.
        if (!IsLetter(text[p]) && text[p] != '_') {
            ++p;
            continue;
        }
        // The fiftieth attribute is still accepted; the start of another one makes the whole tag
        // malformed.
        if (tag.attributes.size() == 50) {
            return Lexed::kError;
        }
        const size_t attributeStart = p;
        while (p < text.size() && IsNameChar(text[p])) {
            ++p;
        }
        Attribute attribute;
        attribute.name = text.substr(attributeStart, p - attributeStart);
        // The search does not stop at the tag's '>'. In <a b><c d="x"> the attribute b takes the
        // value x, and the second tag is swallowed by the first.
        const size_t equals = text.find('=', p);
        if (equals == std::string::npos) {
            return Lexed::kError;
        }
        p = equals + 1;
        while (p < text.size() && IsSpace(text[p])) {
            ++p;
        }
        if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) {
            return Lexed::kError;
        }
        // The value ends at the same kind of quote that opened it, so the other kind, '>' and line
        // breaks may stand inside.
        const size_t close = text.find(text[p], p + 1);
        if (close == std::string::npos) {
            return Lexed::kError;
        }
        attribute.value = text.substr(p + 1, close - p - 1);
        tag.attributes.push_back(attribute);
        p = close + 1;
    }
    at = p + 1;
    return Lexed::kTag;
}

// One pass from left to right; decoded quotes are not looked at again. Near the end compare sees
// fewer than six characters and simply fails to match.
std::string QuotesDecoded(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size();) {
        if (value.compare(i, 6, "&quot;") == 0) {
            out += '"';
            i += 6;
        } else {
            out += value[i++];
        }
    }
    return out;
}

std::string HexDecoded(const std::string& value) {
    // Digits and lower-case letters decode to their hex value, matching what Hex writes. Nothing
    // is validated: 'A' counts as 17, so "4A" gives 16 * 4 + 17 = 81.
    auto digit = [](unsigned char c) { return c <= 96 ? c - 48 : c - 87; };
    std::string out;
    // A last digit without a partner is ignored, and zero bytes are dropped from the result.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        const int byte = (16 * digit(value[i]) + digit(value[i + 1])) & 0xFF;
        if (byte != 0) {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// The favorite being read, one block at a time.
class BlockReader {
public:
    BlockReader(Store& store, bool acceptDeleteRequests)
        : store_(store), acceptDeleteRequests_(acceptDeleteRequests) {}

    // Runs for every end tag. The closing outer tag normally adds nothing, because the block
    // before it has already cleared the folder.
    void EndBlock() {
        Record& f = favorite_;
        if (!f.folder.empty() && (f.deleteRequested == 0 || acceptDeleteRequests_)) {
            for (char& c : f.url) {
                if (c == '\r') {
                    c = ' ';
                }
            }
            // The URL is cleaned before the emptiness test, so one made up of carriage returns
            // alone counts as missing.
            f.url = Trim(f.url);
            Record copy = f;
            if (!f.url.empty()) {
                store_.Add(copy, false, true, false);
            } else if (f.title.empty()) {
                // With neither URL nor title the block stands for a folder and goes in as a
                // marker. This Add is not silent, so an owner is notified. A block with a title
                // but no URL is dropped.
                store_.Add(copy, true, false, false);
            }
        }
        f.title.clear();
        f.folder.clear();
        f.image.clear();
        f.url.clear();
        f.startAt.clear();
        // dbcs and clipNumber are not reset and carry over into the next block until a field there
        // sets them.
        f.deleteRequested = 0;
    }

    // Limits are checked after decoding and before trimming. A text that is too long is ignored
    // whole, not cut, so the field keeps its earlier value: 257 characters for a title leave the
    // title as it was.
    void SetField(const std::string& name, const std::string& value) {
        Record& f = favorite_;
        if (SameName(name, "Title")) {
            const std::string text = QuotesDecoded(value);
            if (text.size() <= kTitleLimit) {
                f.title = Trim(text);
            }
        } else if (SameName(name, "DBCSTitleInHex")) {
            const std::string text = HexDecoded(value);
            if (text.size() <= kTitleLimit) {
                f.title = Trim(text);
                f.dbcs = 1;
            }
        } else if (SameName(name, "Category")) {
            const std::string text = QuotesDecoded(value);
            if (text.size() <= kFolderLimit) {
                f.folder = Trim(text);
            }
        } else if (SameName(name, "DBCSCategoryInHex")) {
            const std::string text = HexDecoded(value);
            if (text.size() <= kFolderLimit) {
                f.folder = Trim(text);
                f.dbcs = 1;
            }
        } else if (SameName(name, "URL")) {
            const std::string text = QuotesDecoded(value);
            if (text.size() <= kUrlLimit) {
                f.url = text;
            }
        } else if (SameName(name, "Image")) {
            const std::string text = QuotesDecoded(value);
            if (text.size() <= kImageLimit) {
                f.image = text;
            }
        } else if (SameName(name, "StartAt")) {
            const std::string text = QuotesDecoded(value);
            if (text.size() <= kStartAtLimit) {
                f.startAt = text;
            }
        } else if (SameName(name, "Action")) {
            if (SameName(value, "Delete")) {
                f.deleteRequested = 1;
            }
        } else if (SameName(name, "ClipNum")) {
            // Text without a leading number gives 0, and larger values wrap at 65536, so "65537"
            // becomes 1.
            f.clipNumber = static_cast<uint16_t>(std::atoi(value.c_str()));
        }
    }

private:
    Store& store_;
    bool acceptDeleteRequests_;
    Record favorite_;
};

}  // namespace

std::optional<std::string> PresetText(const std::vector<Record>& records,
                                      const std::string* folderFilter,
                                      const std::string& defaultFolder) {
    std::string blocks;
    for (const Record& r : records) {
        if (folderFilter != nullptr && !SameName(r.folder, *folderFilter)) {
            continue;
        }
        if (r.IsFolderMarker() && SameName(r.folder, defaultFolder)) {
            continue;
        }
        blocks += Block(r);
    }
    if (blocks.empty()) {
        return std::nullopt;
    }
    return "<Presets>\r\n" + blocks + "</Presets>\r\n";
}

int ReadPresetText(Store& store, const std::string& text, bool acceptDeleteRequests) {
    const std::string untilNul = text.substr(0, text.find('\0'));
    BlockReader block(store, acceptDeleteRequests);
    Tag tag;
    for (size_t at = 0;;) {
        switch (NextTag(untilNul, at, tag)) {
            case Lexed::kEnd:
                return 1;
            case Lexed::kError:
                // Blocks completed before the malformed tag stay in the store; the favorite still
                // being collected is lost.
                return 0;
            case Lexed::kTag:
                break;
        }
        if (tag.endTag) {
            block.EndBlock();
        } else if (!tag.attributes.empty() && SameName(tag.name, "Var")) {
            // Just the first attribute counts; further ones in the same tag are ignored.
            block.SetField(tag.attributes[0].name, tag.attributes[0].value);
        }
    }
}

}  // namespace model
