// Walks the names found in a list of directories. Subclasses say how a directory is opened and
// read and which names are wanted.
#pragma once

class PathListWalker {
public:
    // pathList: the directories, one text split at any of delimiters (without delimiters it is
    // one directory); either may be null. pattern: what the subclass matches names against.
    PathListWalker(const char* pathList, const char* delimiters, const char* pattern);
    virtual ~PathListWalker();  // 0
    PathListWalker(const PathListWalker&) = delete;
    PathListWalker& operator=(const PathListWalker&) = delete;

    // The first name of the first directory that can be opened, or null. Starts a new walk.
    const char* FirstName();
    // The following names, null at the end. A returned text stays valid until the next call.
    const char* NextName();

protected:
    virtual int OpenDirectory(const char* directory) = 0;  // 1: 1 on success
    virtual const char* ReadName() = 0;                    // 2: the next raw name, or null
    virtual void CloseDirectory() = 0;                     // 3
    virtual int IsReady() = 0;                             // 4: non-zero when a walk may start
    virtual int Accept(const char* name) = 0;              // 5: non-zero to return name
    virtual void Spare() = 0;                              // 6

    const char* Pattern() const { return pattern_; }
    // The directory being read joined with the last name returned.
    const char* FullPath() const { return fullPath_; }

private:
    char* NextDirectory();
    void BuildFullPath();

    char* pathList_ = nullptr;
    char* delimiters_ = nullptr;
    char* pattern_ = nullptr;
    char* currentResult_ = nullptr;
    char* currentDirectory_ = nullptr;  // points into the cut-up working copy of the path list
    char* fullPath_ = nullptr;
    int started_ = 0;
    // The walk tokenizes a copy of the path list, so every FirstName starts from the whole list
    // and two walkers never share tokenizer state.
    char* workList_ = nullptr;
    char* nextToken_ = nullptr;
};
