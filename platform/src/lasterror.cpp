// The calling thread's last Windows error, and the translation of POSIX error numbers.
#include <cerrno>

#include "internal.h"
#include "mjplatform/windows.h"

namespace {
// Keeps one error number per thread, so a thread reads back only what it stored itself, or 0
// before that. The two translators are pure switches that touch neither this number nor errno;
// storing the result is left to the caller.
thread_local DWORD tLastError = 0;
}

namespace mjplatform {

DWORD WinErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EEXIST:
        case ENOTEMPTY:
            return ERROR_ALREADY_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EXDEV:
            return ERROR_NOT_SAME_DEVICE;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EBUSY:
        case ETXTBSY:
            return ERROR_SHARING_VIOLATION;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        // An errno not listed, such as EIO, becomes the general failure, so a nonzero error is
        // never reported as success.
        default:
            return ERROR_GEN_FAILURE;
    }
}

int CrtErrnoFromErrno(int error) {
    switch (error) {
        // A missing directory component ends up as ENOENT here, while WinErrorFromErrno keeps
        // ENOTDIR apart.
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ENOENT;
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
            return EACCES;
        case EDQUOT:
            return ENOSPC;
        // Other values pass through, 0 included; since ENOENT, EACCES and ENOSPC also land here,
        // translating twice is harmless.
        default:
            return error;
    }
}

}  // namespace mjplatform

extern "C" {

DWORD GetLastError() {
    return tLastError;
}

void SetLastError(DWORD error) {
    tLastError = error;
}

}  // extern "C"
