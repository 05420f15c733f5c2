#include "support/PathParts.h"

#include "support/DbcsText.h"
#include "support/PathSeparators.h"

namespace {

constexpr int kMaxComponents = 256;

// A run of separators followed by a run of other bytes.
struct Component {
    int start;
    int separators;
    int nameLength;
};

int CharLength(const char* text, int at, int length) {
    // A lead byte with nothing after it counts as one byte, so the index never passes length.
    if (at + 1 < length && DbcsIsLeadByte(static_cast<unsigned char>(text[at]))) {
        return 2;
    }
    return 1;
}

int SplitComponents(const char* text, int from, int length, Component* out) {
    int count = 0;
    int at = from;
    while (at < length && count < kMaxComponents) {
        // "/usr//x" becomes {0, 1, 3} and {4, 2, 1}. Only the first component can lack separators,
        // and only the last can lack a name.
        Component& c = out[count++];
        c.start = at;
        while (at < length && IsPathSeparator(text[at])) {
            ++at;
        }
        c.separators = at - c.start;
        int nameStart = at;
        while (at < length && !IsPathSeparator(text[at])) {
            at += CharLength(text, at, length);
        }
        c.nameLength = at - nameStart;
    }
    return count;
}

}  // namespace

PathParts::PathParts(const SharedString& text) : text_(text) {
    Parse();
}

void PathParts::Parse() {
    const char* text = text_.Text();
    const int length = text_.Length();
    if (length == 0) {
        return;  // the defaults: not parsed, not well-formed, no file name
    }
    notParsed_ = 0;
    wellFormed_ = 1;
    noFileName_ = 0;
    absolute_ = 1;

    int scan = 0;
    if (length >= 2 && text[1] == ':') {
        driveLength_ = 2;
        scan = 2;
    }

    Component components[kMaxComponents];
    const int count = SplitComponents(text, scan, length, components);
    // Nothing follows the drive, as in "c:".
    if (count == 0) {
        absolute_ = 0;
        noFileName_ = 1;
        return;
    }

    int first = 0;  // first component after the drive part
    if (components[0].separators > 1) {
        if (driveLength_ != 0 || components[0].separators > 2) {
            wellFormed_ = 0;
        } else {
            driveLength_ = 2 + components[0].nameLength;  // \\server
            first = 1;
        }
    }

    if (first == count || components[count - 1].nameLength == 0) {
        noFileName_ = 1;
    }
    if (first < count) {
        if (components[first].separators > 1) {
            wellFormed_ = 0;
        }
        absolute_ = components[first].separators >= 1 ? 1 : 0;
    } else {
        absolute_ = IsPathSeparator(text[0]) ? 1 : 0;
    }

    // Trailing separators form a last component without a name, so the name is taken from the one
    // before it.
    int file = components[count - 1].nameLength != 0 ? count - 1 : count - 2;
    if (file < first) {
        // No file name: everything after the drive part is directory.
        directoryLength_ = length - driveLength_;
        return;
    }
    const Component& name = components[file];
    // Separators directly after the drive part belong to the directory: "/a" has directory length
    // 1 and separator length 0.
    if (file == first) {
        directoryLength_ = name.separators;
    } else {
        directoryLength_ = name.start - driveLength_;
        separatorLength_ = name.separators;
    }

    const int nameStart = name.start + name.separators;
    const int nameEnd = nameStart + name.nameLength;
    int lastDot = -1;
    for (int at = nameStart; at < nameEnd; at += CharLength(text, at, nameEnd)) {
        if (text[at] == '.') {
            lastDot = at;
        }
    }
    // The last dot decides: "a.b.txt" has name length 3 and extension length 3, while ".rc" has
    // name length 0 and extension length 2.
    if (lastDot < 0) {
        nameLength_ = name.nameLength;
    } else {
        nameLength_ = lastDot - nameStart;
        dot_ = 1;
        extensionLength_ = nameEnd - lastDot - 1;
    }
}

void PathParts::GetExtension(SharedString& extension) const {
    if (notParsed_ != 0) {
        extension.Clear();
        return;
    }
    // For "c:/dir/a.b.txt" the offset is 2 + 4 + 1 + 3 + 1 = 11, where "txt" begins.
    extension = text_.Mid(driveLength_ + directoryLength_ + separatorLength_ + nameLength_ + dot_);
}
