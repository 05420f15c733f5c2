// Looking at a file without opening it.
#include <sys/stat.h>

#include <cerrno>

#include "internal.h"
#include "mjplatform/crt.h"

using namespace mjplatform;

extern "C" {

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
    info->modified = static_cast<long long>(found.st_mtime);
    return 0;
}

}  // extern "C"
