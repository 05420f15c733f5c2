// Looking at a file without opening it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "internal.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

using namespace mjplatform;

extern "C" {

// Follows symbolic links, so the result describes the target. The caller's structure is written
// only after the lookup succeeds; on failure it keeps its old contents.
int _stat64(const char* fileName, struct _stat64* info) {
    if (fileName == nullptr || info == nullptr) {
        errno = EINVAL;
        return -1;
    }
    struct stat found {};
    if (::stat(fileName, &found) != 0) {
        errno = CrtErrnoFromErrno(errno);
        return -1;
    }
    info->device = static_cast<unsigned long long>(found.st_dev);
    info->inode = static_cast<unsigned long long>(found.st_ino);
    info->mode = static_cast<unsigned>(found.st_mode);
    info->size = static_cast<long long>(found.st_size);
    // Whole seconds since the epoch; the fraction the file system may keep is dropped.
    info->modified = static_cast<long long>(found.st_mtime);
    return 0;
}

BOOL CreateHardLinkA(LPCSTR newName, LPCSTR existing, void* /*securityAttributes*/) {
    if (newName == nullptr || existing == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // link takes the existing name first, the reverse of this function's parameters. It never
    // replaces a file, so a newName already present fails with EEXIST.
    if (::link(existing, newName) != 0) {
        SetLastError(WinErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
