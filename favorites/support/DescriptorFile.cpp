/*
 * Wraps one runtime file descriptor at a time: opening, creating or deleting first closes whatever
 * the object still holds, and the destructor closes what is left. Open and OpenShared both go
 * through OpenWithShare. Operations such as Read and Seek reset lastError_ before they call the
 * runtime and set it on failure; without an open file they return early and leave it as it was.
 */
#include "support/DescriptorFile.h"

#include <cerrno>
#include <new>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

constexpr int kOpenPermission = _S_IREAD | _S_IWRITE;
// Lies outside the share values OpenShared can pass, which are masked to 0 through 0xFFFF, so it
// can stand for a plain _open.
constexpr int kNoShareFlags = -1;

}  // namespace

FileObject* CreateFileObject(int kind) {
    if (kind != 0) {
        return nullptr;
    }
    return new (std::nothrow) DescriptorFile();
}

DescriptorFile::~DescriptorFile() {
    CloseQuietly();
}

// Leaves lastError_ alone, so that Open, Create and Delete report their own outcome and not that
// of closing the previous file.
void DescriptorFile::CloseQuietly() {
    if (HasFile()) {
        _close(descriptor_);
        descriptor_ = kNoFile;
    }
}

HRESULT DescriptorFile::LastError() {
    return lastError_;
}

BOOL DescriptorFile::MakeTempFileName(const char* prefix, char* name) {
    char directory[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, directory);
    // GetTempPathA returns the size it needs when the buffer is too small, so a length of MAX_PATH
    // or more means directory holds no usable path.
    if (length == 0 || length >= MAX_PATH) {
        return 0;
    }
    return GetTempFileNameA(directory, prefix, 0, name) != 0 ? 1 : 0;
}

HRESULT DescriptorFile::Create(const char* name, int mode, int) {
    lastError_ = 0;
    CloseQuietly();
    const int descriptor = _creat(name, mode & 0xFFFF);
    if (descriptor < 0) {
        lastError_ = MJ_E_FILE_OPEN;
        return lastError_;
    }
    descriptor_ = descriptor;
    return 0;
}

HRESULT DescriptorFile::Open(const char* name, int flags, int text) {
    return OpenWithShare(name, flags, kNoShareFlags, text);
}

HRESULT DescriptorFile::OpenShared(const char* name, int flags, int share, int text) {
    return OpenWithShare(name, flags, share & 0xFFFF, text);
}

HRESULT DescriptorFile::OpenWithShare(const char* name, int flags, int share, int text) {
    lastError_ = 0;
    CloseQuietly();
    const int translation = text != 0 ? _O_TEXT : _O_BINARY;
    if ((flags & _O_TRUNC) != 0) {
        // Truncate only a file nobody else has open: probe with an exclusive open first.
        const int probe = _sopen(name, flags | translation, _SH_DENYRW, kOpenPermission);
        if (probe < 0) {
            lastError_ = MJ_E_FILE_OPEN;
            return lastError_;
        }
        _close(probe);
    }
    const int descriptor = share == kNoShareFlags
                               ? _open(name, flags | translation, kOpenPermission)
                               : _sopen(name, flags | translation, share, kOpenPermission);
    if (descriptor < 0) {
        lastError_ = MJ_E_FILE_OPEN;
        return lastError_;
    }
    descriptor_ = descriptor;
    return 0;
}

HRESULT DescriptorFile::Close() {
    if (!HasFile()) {
        return MJ_E_FILE_IO;
    }
    lastError_ = 0;
    const int result = _close(descriptor_);
    // The descriptor is forgotten even when _close fails; otherwise the destructor would close the
    // same number again, which the runtime may by then have given to another file.
    descriptor_ = kNoFile;
    if (result != 0) {
        lastError_ = MJ_E_FILE_IO;
    }
    return lastError_;
}

LONG DescriptorFile::FileSize() {
    if (!HasFile()) {
        return 0;
    }
    return _filelength(descriptor_);
}

HRESULT DescriptorFile::Seek(LONG offset, int origin) {
    if (!HasFile()) {
        return MJ_E_FILE_IO;
    }
    lastError_ = 0;
    if (_lseek(descriptor_, offset, origin & 0xFFFF) == -1) {
        lastError_ = MJ_E_FILE_IO;
    }
    return lastError_;
}

LONG DescriptorFile::Tell() {
    if (!HasFile()) {
        return -1;
    }
    lastError_ = 0;
    const long position = _tell(descriptor_);
    if (position == -1) {
        lastError_ = MJ_E_FILE_IO;
    }
    return static_cast<LONG>(position);
}

int DescriptorFile::Read(void* destination, UINT count) {
    if (!HasFile()) {
        return -1;
    }
    lastError_ = 0;
    // 0 means end of file, not an error. With text translation got can be below count before the
    // end, because CR LF pairs shrink to LF.
    const int got = _read(descriptor_, destination, count);
    if (got == -1) {
        lastError_ = MJ_E_FILE_IO;
    }
    return got;
}

int DescriptorFile::Write(const void* data, UINT count) {
    if (!HasFile()) {
        return -1;
    }
    lastError_ = 0;
    // A short count, as on a full disk, is returned without setting lastError_, so callers have to
    // compare it with count.
    const int written = _write(descriptor_, data, count);
    if (written == -1) {
        lastError_ = MJ_E_FILE_IO;
    }
    return written;
}

HRESULT DescriptorFile::Rewind() {
    return Seek(0, MJ_SEEK_SET);
}

SHORT DescriptorFile::Descriptor() {
    return static_cast<SHORT>(descriptor_);
}

HRESULT DescriptorFile::Delete(const char* name) {
    lastError_ = 0;
    // Windows normally refuses to delete a file the runtime holds open, so this object's own
    // descriptor goes first.
    CloseQuietly();
    if (_unlink(name) != 0) {
        lastError_ = errno == EACCES ? MJ_E_FILE_ACCESS_DENIED : MJ_E_FILE_OPEN;
    }
    return lastError_;
}
