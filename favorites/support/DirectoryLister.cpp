/*
 * Supplies PathListWalker with names from _findfirst and _findnext, reading one name ahead.
 * OpenDirectory joins directory and pattern, starts the search and stores the first match in
 * lookAheadName_; ReadName hands that out through currentName_ and fetches the next. An open
 * search must be closed with CloseDirectory before another directory is opened, or OpenDirectory
 * returns 0.
 */
#include "support/DirectoryLister.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "support/PathSeparators.h"

namespace {

char* NewNameBuffer(size_t size) {
    return new (std::nothrow) char[size]();
}

void Free(char*& text) {
    delete[] text;
    text = nullptr;
}

// Copies as much of name as fits, always NUL-terminated.
void CopyName(char* buffer, size_t size, const char* name) {
    const size_t length = std::min(std::strlen(name), size - 1);
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
}

}  // namespace

DirectoryLister::DirectoryLister(const char* pathList, const char* delimiters, const char* pattern)
    : PathListWalker(pathList, delimiters, pattern),
      currentName_(NewNameBuffer(kNameBufferSize)),
      lookAheadName_(NewNameBuffer(kNameBufferSize)) {}

DirectoryLister::~DirectoryLister() {
    Free(searchText_);
    Free(currentName_);
    Free(lookAheadName_);
    // The search is closed here because the base destructor can no longer reach this class's
    // CloseDirectory.
    CloseDirectory();
}

int DirectoryLister::OpenDirectory(const char* directory) {
    if (searchHandle_ != 0) {
        return 0;
    }
    const char* pattern = Pattern();
    const size_t directoryLength = std::strlen(directory);
    // "C:\data" with "*.txt" gets a separator and "C:\" does not. An empty directory gets none
    // either, so the pattern applies to the current directory and not to the root.
    const bool separator =
        pattern != nullptr && directoryLength != 0 && !EndsWithPathSeparator(directory);
    const size_t patternLength = pattern != nullptr ? std::strlen(pattern) : 0;

    Free(searchText_);
    searchText_ =
        new (std::nothrow) char[directoryLength + (separator ? 1 : 0) + patternLength + 1];
    if (searchText_ == nullptr) {
        return 0;
    }
    char* at = searchText_;
    std::memcpy(at, directory, directoryLength);
    at += directoryLength;
    if (separator) {
        *at++ = kAppendedPathSeparator;
    }
    std::memcpy(at, pattern != nullptr ? pattern : "", patternLength + 1);

    const intptr_t handle = _findfirst(searchText_, &findData_);
    if (handle <= 0) {
        return 0;
    }
    searchHandle_ = handle;
    // ReadName frees both buffers as a listing runs out, so the next directory needs new ones.
    if (currentName_ == nullptr) {
        currentName_ = NewNameBuffer(kNameBufferSize);
    }
    if (lookAheadName_ == nullptr) {
        lookAheadName_ = NewNameBuffer(kNameBufferSize);
    }
    if (currentName_ == nullptr || lookAheadName_ == nullptr) {
        // The search is already open at this point; left open, it would make the next
        // OpenDirectory return 0.
        CloseDirectory();
        return 0;
    }
    CopyName(lookAheadName_, kNameBufferSize, findData_.name);
    return 1;
}

const char* DirectoryLister::ReadName() {
    if (lookAheadName_ == nullptr) {
        Free(currentName_);
        return nullptr;
    }
    if (currentName_ == nullptr) {
        return nullptr;
    }
    CopyName(currentName_, kNameBufferSize, lookAheadName_);
    // With matches a and b, the first call returns a and holds b, the second returns b and frees
    // lookAheadName_, and the third returns null. Each call overwrites or frees the name returned
    // before it.
    if (searchHandle_ == 0 || _findnext(searchHandle_, &findData_) != 0) {
        Free(lookAheadName_);
    } else {
        CopyName(lookAheadName_, kNameBufferSize, findData_.name);
    }
    return currentName_;
}

void DirectoryLister::CloseDirectory() {
    if (searchHandle_ != 0) {
        _findclose(searchHandle_);
        searchHandle_ = 0;
    }
}

int DirectoryLister::IsReady() {
    return 1;
}

int DirectoryLister::Accept(const char*) {
    return 1;
}

void DirectoryLister::Spare() {}
