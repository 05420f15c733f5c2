// Lists the files of one or more directories that match a wildcard pattern, through the
// runtime's directory search. Names are bare file names in the order the runtime reports them;
// directories that match are listed too.
#pragma once

#include <cstdint>

#include "mjplatform/crt.h"
#include "support/PathListWalker.h"

class DirectoryLister : public PathListWalker {
public:
    DirectoryLister(const char* pathList, const char* delimiters, const char* pattern);
    ~DirectoryLister() override;

protected:
    int OpenDirectory(const char* directory) override;
    const char* ReadName() override;
    void CloseDirectory() override;
    int IsReady() override;
    int Accept(const char* name) override;
    void Spare() override;

private:
    static constexpr size_t kNameBufferSize = 260;

    char* searchText_ = nullptr;     // directory, separator, pattern
    char* currentName_ = nullptr;    // the name ReadName returns
    char* lookAheadName_ = nullptr;  // the name the search found next; null when none is left
    intptr_t searchHandle_ = 0;      // 0: no search open
    _finddata_t findData_{};
};
