// Directory search with Windows wildcard rules. The search pattern's last component (after the last
// '/' or
// '\') is the pattern; what stands before it is the directory. '*' matches any run of characters,
// '?' exactly one, letters match in either case, and a trailing ".*" also matches names without a
// dot (so "*.*" matches every name). A double-byte character counts as one character.
//
// _findfirst takes a snapshot of the matching names, sorted as Windows reports them on its usual
// file system ("." and ".." first, then by name ignoring case); _findnext walks that snapshot.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"
#include "mjplatform/crt.h"

using namespace mjplatform;

namespace {

struct Search {
    std::string directory;  // with a trailing '/'
    std::vector<std::string> names;
    size_t next = 0;
};

std::mutex gSearchMutex;
std::map<intptr_t, std::unique_ptr<Search>>& gSearches =
    *new std::map<intptr_t, std::unique_ptr<Search>>;
intptr_t gNextHandle = 1;

// A name as a sequence of characters; single-byte ASCII letters are folded to upper case and a
// double-byte character is one element holding both bytes.
std::vector<unsigned> Characters(const std::string& text) {
    std::vector<unsigned> characters;
    for (const char* p = text.c_str(); *p != '\0';) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (StartsDoubleByteChar(p)) {
            characters.push_back(0x10000u | (c << 8) | static_cast<unsigned char>(p[1]));
            p += 2;
        } else {
            characters.push_back(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
            ++p;
        }
    }
    return characters;
}

// Wildcard match with backtracking over the last '*'.
bool Match(const std::vector<unsigned>& pattern, const std::vector<unsigned>& name) {
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool MatchesPattern(const std::vector<unsigned>& pattern, const std::string& name) {
    const std::vector<unsigned> characters = Characters(name);
    if (Match(pattern, characters)) {
        return true;
    }
    const size_t size = pattern.size();
    if (size >= 2 && pattern[size - 2] == '.' && pattern[size - 1] == '*' &&
        std::find(characters.begin(), characters.end(), '.') == characters.end()) {
        return Match(std::vector<unsigned>(pattern.begin(), pattern.end() - 2), characters);
    }
    return false;
}

int CompareForListing(const std::string& a, const std::string& b) {
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    if (rank(a) != rank(b)) {
        return rank(a) - rank(b);
    }
    const int folded = _stricmp(a.c_str(), b.c_str());
    return folded != 0 ? folded : a.compare(b);
}

void Fill(const Search& search, const std::string& name, _finddata_t* data) {
    std::memset(data, 0, sizeof *data);
    const std::string path = search.directory + name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) {
        info = {};
    }
    if (S_ISDIR(info.st_mode)) {
        data->attrib = _A_SUBDIR;
    } else {
        data->attrib = (info.st_mode & S_IWUSR) == 0 ? _A_RDONLY : _A_NORMAL;
        data->size = static_cast<_fsize_t>(info.st_size);
    }
    // The creation time where the file system keeps one, else the last status change.
    struct statx extended {};
    data->time_create = ::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &extended) == 0 &&
                                (extended.stx_mask & STATX_BTIME) != 0
                            ? static_cast<time_t>(extended.stx_btime.tv_sec)
                            : info.st_ctime;
    data->time_access = info.st_atime;
    data->time_write = info.st_mtime;
    const size_t length = std::min(name.size(), sizeof data->name - 1);
    std::memcpy(data->name, name.data(), length);
    data->name[length] = '\0';
}

}  // namespace

extern "C" {

intptr_t _findfirst(const char* spec, struct _finddata_t* data) {
    if (spec == nullptr || data == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // After this, every '/' is a separator: no trail byte has that value.
    const std::string text = WithForwardSlashes(spec);
    const size_t slash = text.find_last_of('/');
    auto search = std::make_unique<Search>();
    std::string patternText;
    if (slash == std::string::npos) {
        search->directory = "./";
        patternText = text;
    } else {
        search->directory = text.substr(0, slash + 1);
        patternText = text.substr(slash + 1);
    }
    if (patternText.empty()) {
        errno = ENOENT;
        return -1;
    }
    DIR* directory = ::opendir(search->directory.c_str());
    if (directory == nullptr) {
        errno = ENOENT;
        return -1;
    }
    const std::vector<unsigned> pattern = Characters(patternText);
    while (const dirent* entry = ::readdir(directory)) {
        if (MatchesPattern(pattern, entry->d_name)) {
            search->names.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    if (search->names.empty()) {
        errno = ENOENT;
        return -1;
    }
    std::sort(
        search->names.begin(), search->names.end(),
        [](const std::string& a, const std::string& b) { return CompareForListing(a, b) < 0; });
    Fill(*search, search->names[0], data);
    search->next = 1;
    std::lock_guard lock(gSearchMutex);
    const intptr_t handle = gNextHandle++;
    gSearches.emplace(handle, std::move(search));
    return handle;
}

int _findnext(intptr_t handle, struct _finddata_t* data) {
    std::lock_guard lock(gSearchMutex);
    auto it = gSearches.find(handle);
    if (it == gSearches.end() || data == nullptr) {
        errno = EINVAL;
        return -1;
    }
    Search& search = *it->second;
    if (search.next >= search.names.size()) {
        errno = ENOENT;
        return -1;
    }
    Fill(search, search.names[search.next++], data);
    return 0;
}

int _findclose(intptr_t handle) {
    std::lock_guard lock(gSearchMutex);
    if (gSearches.erase(handle) == 0) {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

}  // extern "C"
