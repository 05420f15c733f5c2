// File attributes, deletion and moving. The read-only attribute is the owner-write permission
// bit, and a read-only file can neither be deleted nor replaced, for root as for anyone else.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "internal.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

using namespace mjplatform;

namespace {

// Sets or clears the read-only attribute. Clearing gives the owner write permission; setting
// removes write permission for everyone.
int SetReadOnly(const char* path, bool readOnly) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        return -1;
    }
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    return ::chmod(path, mode);
}

void SetLastErrorFromErrno(int error) {
    SetLastError(WinErrorFromErrno(error));
}

// Makes a rename into the directory of `path` durable.
void SyncParentDirectory(const char* path) {
    std::string directory(path);
    const size_t slash = directory.find_last_of('/');
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : directory.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

namespace mjplatform {

bool IsReadOnlyFile(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && !S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

}  // namespace mjplatform

extern "C" {

int _unlink(const char* fileName) {
    if (fileName == nullptr) {
        errno = EINVAL;
        return -1;
    }
    struct stat info {};
    if (::lstat(fileName, &info) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    if (S_ISDIR(info.st_mode) || (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0)) {
        errno = EACCES;
        return -1;
    }
    if (::unlink(fileName) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    return 0;
}

int _mkdir(const char* directoryName) {
    if (directoryName == nullptr) {
        errno = EINVAL;
        return -1;
    }
    if (::mkdir(directoryName, 0700) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    return 0;
}

int _chmod(const char* fileName, int pmode) {
    if (fileName == nullptr) {
        errno = EINVAL;
        return -1;
    }
    struct stat info {};
    if (::stat(fileName, &info) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    // As on Windows, only the write bit means anything, and a directory's attribute stays as it is.
    if (!S_ISDIR(info.st_mode) && SetReadOnly(fileName, (pmode & _S_IWRITE) == 0) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    return 0;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat info {};
    if (::stat(fileName, &info) != 0) {
        SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    return (info.st_mode & S_IWUSR) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat info {};
    if (::stat(fileName, &info) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    // Only the read-only attribute is kept; it is not applied to directories, where the owner-write
    // bit would stop the owner from creating files in them.
    if (!S_ISDIR(info.st_mode) &&
        SetReadOnly(fileName, (attributes & FILE_ATTRIBUTE_READONLY) != 0) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags) {
    if (existing == nullptr || newName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat source {};
    if (::lstat(existing, &source) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    struct stat target {};
    const bool targetExists = ::lstat(newName, &target) == 0;
    if (targetExists) {
        const bool sameFile = source.st_dev == target.st_dev && source.st_ino == target.st_ino;
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && !sameFile) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // A directory or a read-only file is never replaced.
        if (!sameFile && (S_ISDIR(target.st_mode) ||
                          (!S_ISLNK(target.st_mode) && (target.st_mode & S_IWUSR) == 0))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    int result;
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
        // No replacing: fail rather than overwrite a file that appeared since the check.
        result = ::renameat2(AT_FDCWD, existing, AT_FDCWD, newName, RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            result = ::rename(existing, newName);
        }
    } else {
        result = ::rename(existing, newName);
    }
    if (result != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
        SyncParentDirectory(newName);
    }
    return TRUE;
}

}  // extern "C"
