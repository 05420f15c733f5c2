#include "support/PathListWalker.h"

#include <cstring>

#include "support/PathSeparators.h"

namespace {

char* CopyText(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void Free(char*& text) {
    delete[] text;
    text = nullptr;
}

}  // namespace

PathListWalker::PathListWalker(const char* pathList, const char* delimiters, const char* pattern)
    : pathList_(CopyText(pathList)),
      delimiters_(CopyText(delimiters)),
      pattern_(CopyText(pattern)) {}

PathListWalker::~PathListWalker() {
    Free(pathList_);
    Free(delimiters_);
    Free(pattern_);
    Free(currentResult_);
    Free(fullPath_);
    // currentDirectory_ points into this block and is therefore not freed itself.
    Free(workList_);
}

// The next token of the working list, cut in place as strtok does: leading delimiters are
// skipped and the token ends at the next delimiter. Without delimiters the whole list is the one
// token.
char* PathListWalker::NextDirectory() {
    char* at = nextToken_;
    nextToken_ = nullptr;
    if (at == nullptr) {
        return nullptr;
    }
    if (delimiters_ == nullptr) {
        return at;
    }
    // With delimiters ";" the list ";a;;b" gives "a" and leaves nextToken_ at ";b"; the next call
    // skips that semicolon and gives "b".
    at += std::strspn(at, delimiters_);
    if (*at == '\0') {
        return nullptr;
    }
    char* end = at + std::strcspn(at, delimiters_);
    if (*end != '\0') {
        *end = '\0';
        nextToken_ = end + 1;
    }
    return at;
}

const char* PathListWalker::FirstName() {
    started_ = 0;
    if (IsReady() == 0 || pathList_ == nullptr) {
        return nullptr;
    }
    // Runs on the first walk too, so the subclass's CloseDirectory has to cope with nothing being
    // open.
    CloseDirectory();
    currentDirectory_ = nullptr;
    Free(workList_);
    workList_ = CopyText(pathList_);
    nextToken_ = workList_;

    char* directory = NextDirectory();
    while (directory != nullptr && OpenDirectory(directory) == 0) {
        directory = NextDirectory();
    }
    if (directory == nullptr) {
        return nullptr;
    }
    currentDirectory_ = directory;
    // Must be set before NextName, which returns null at once while it is 0.
    started_ = 1;
    return NextName();
}

const char* PathListWalker::NextName() {
    if (started_ == 0) {
        return nullptr;
    }
    Free(currentResult_);
    while (currentResult_ == nullptr && started_ != 0) {
        const char* name = ReadName();
        if (name != nullptr) {
            // A rejected name leaves currentResult_ null, so the loop reads the next one.
            if (Accept(name) != 0) {
                currentResult_ = CopyText(name);
            }
            continue;
        }
        // This directory is exhausted; a directory later in the list that cannot be opened ends
        // the walk.
        CloseDirectory();
        char* directory = delimiters_ != nullptr ? NextDirectory() : nullptr;
        if (directory != nullptr && OpenDirectory(directory) != 0) {
            currentDirectory_ = directory;
        } else {
            started_ = 0;
        }
    }
    if (currentResult_ == nullptr) {
        return nullptr;
    }
    BuildFullPath();
    return currentResult_;
}

void PathListWalker::BuildFullPath() {
    Free(fullPath_);
    const size_t directoryLength = std::strlen(currentDirectory_);
    const bool separator = directoryLength != 0 && !EndsWithPathSeparator(currentDirectory_);
    const size_t resultLength = std::strlen(currentResult_);
    // "a/b" and "c.txt" need 3 + 1 + 5 + 1 = 10 bytes. An empty directory gets no separator, which
    // would turn a relative name into a rooted one.
    fullPath_ = new char[directoryLength + (separator ? 1 : 0) + resultLength + 1];
    char* at = fullPath_;
    std::memcpy(at, currentDirectory_, directoryLength);
    at += directoryLength;
    if (separator) {
        *at++ = kAppendedPathSeparator;
    }
    std::memcpy(at, currentResult_, resultLength + 1);
}
