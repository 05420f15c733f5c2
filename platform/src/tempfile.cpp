// The temporary directory and unique temporary file names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "internal.h"
#include "mjplatform/windows.h"

using namespace mjplatform;

extern "C" {

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    const char* directory = std::getenv("TMPDIR");
    std::string path = directory != nullptr && *directory != '\0' ? directory : "/tmp";
    if (path.back() != '/') {
        path += '/';
    }
    // As on Windows: the length without the NUL, or the size needed with it when it does not fit.
    if (buffer == nullptr || path.size() + 1 > size) {
        return static_cast<DWORD>(path.size() + 1);
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
    if (path == nullptr || tempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string directory(path);
    if (directory.empty()) {
        directory = ".";
    }
    if (directory.back() != '/' && directory.back() != '\\') {
        directory += '/';
    }
    std::string base = directory;
    if (prefix != nullptr) {
        base.append(prefix, strnlen(prefix, 3));
    }
    // The whole name must fit a MAX_PATH buffer: four hex digits, ".tmp" and the NUL.
    if (base.size() + 4 + 4 + 1 > MAX_PATH) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    auto format = [&](unsigned number) {
        std::snprintf(tempFileName, MAX_PATH, "%s%04X.tmp", base.c_str(), number & 0xFFFFu);
    };
    if (unique != 0) {
        format(unique);
        return unique & 0xFFFFu;
    }
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    // Start from a number that differs between calls and processes, then try every other one.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    unsigned number = static_cast<unsigned>(ticks ^ (static_cast<long long>(::getpid()) << 8));
    for (unsigned attempt = 0; attempt < 0xFFFFu; ++attempt) {
        number = (number & 0xFFFFu) == 0 ? 1 : number & 0xFFFFu;
        format(number);
        const int fd = ::open(tempFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return number;
        }
        if (errno != EEXIST) {
            SetLastError(WinErrorFromErrno(errno));
            return 0;
        }
        ++number;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

}  // extern "C"
