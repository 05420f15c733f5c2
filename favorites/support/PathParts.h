// Splits a path text into drive, directory, separators before the name, name, dot and extension.
// Both '\' and '/' count as separators; double-byte characters are stepped over whole.
#pragma once

#include "favorites/SharedString.h"

class PathParts {
public:
    explicit PathParts(const SharedString& text);

    // The text after the last dot of the file name; empty when there is none or the text was
    // empty.
    void GetExtension(SharedString& extension) const;

    const SharedString& Text() const { return text_; }
    bool IsParsed() const { return notParsed_ == 0; }
    // False for a doubled separator where a single one belongs, or a server prefix after a drive.
    bool IsWellFormed() const { return wellFormed_ != 0; }
    // The text ends in a separator or is a drive or a server prefix only.
    bool HasNoFileName() const { return noFileName_ != 0; }
    // The path begins with a separator after its drive.
    bool IsAbsolute() const { return absolute_ != 0; }

    int DriveLength() const { return driveLength_; }
    int DirectoryLength() const { return directoryLength_; }
    int SeparatorLength() const { return separatorLength_; }
    int NameLength() const { return nameLength_; }
    int DotLength() const { return dot_; }
    int ExtensionLength() const { return extensionLength_; }

private:
    void Parse();

    SharedString text_;
    int notParsed_ = 1;
    int wellFormed_ = 0;
    int noFileName_ = 1;
    int absolute_ = 0;
    int driveLength_ = 0;
    int directoryLength_ = 0;
    int separatorLength_ = 0;
    int nameLength_ = 0;
    int dot_ = 0;
    int extensionLength_ = 0;
};
