/*
 * Reads and writes whole files through CRT descriptors and builds identities for them from file
 * system facts and a hash of the content. ReadSnapshot chains the steps: ReadWholeFile fills the
 * bytes, then IdentityOf stats the path and hashes those bytes without opening the file again. A
 * missing file or failed read yields a default FileIdentity, whose exists is false. No state is
 * kept between calls.
 */
#include "store/FileSnapshot.h"

#include "mjplatform/crt.h"
#include "support/PathSeparators.h"

#include <cstring>

namespace {

constexpr unsigned kChunk = 64 * 1024;

}  // namespace

uint64_t ContentHash(const std::string& bytes) {
    // Eight bytes a step, mixed by multiplication (the bytes are told apart, not kept secret).
    uint64_t hash = 0xcbf29ce484222325ull ^ bytes.size();
    const size_t words = bytes.size() / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i * 8, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (size_t i = words * 8; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    }
    return hash;
}

bool ReadWholeFile(const char* path, std::string* bytes) {
    bytes->clear();
    const int fd = _open(path, _O_RDONLY | _O_BINARY, 0);
    if (fd < 0) {
        return false;
    }
    // Room for the whole file at once: growing chunk by chunk would copy a large file several
    // times over. A file that grows meanwhile is still read to its end.
    const long size = _filelength(fd);
    if (size > 0) {
        bytes->reserve(static_cast<size_t>(size) + kChunk);
    }
    bool read = true;
    for (;;) {
        const size_t had = bytes->size();
        // The string is grown first so that _read has kChunk bytes to fill, then cut back to what
        // came. Only a read of 0 means the end; a negative result fails the whole call.
        bytes->resize(had + kChunk);
        const int got = _read(fd, bytes->data() + had, kChunk);
        bytes->resize(had + static_cast<size_t>(got > 0 ? got : 0));
        if (got <= 0) {
            read = got == 0;
            break;
        }
    }
    _close(fd);
    if (!read) {
        bytes->clear();
    }
    return read;
}

FileIdentity StatOf(const char* path) {
    FileIdentity identity;
    struct _stat64 info {};
    if (_stat64(path, &info) != 0) {
        return identity;
    }
    identity.exists = true;
    identity.device = info.device;
    identity.inode = info.inode;
    identity.size = info.size;
    identity.modified = info.modified;
    return identity;
}

FileIdentity IdentityOf(const char* path, const std::string& bytes) {
    FileIdentity identity = StatOf(path);
    if (identity.exists) {
        identity.hash = ContentHash(bytes);
    }
    return identity;
}

FileIdentity ReadSnapshot(const char* path, std::string* bytes) {
    if (!ReadWholeFile(path, bytes)) {
        return FileIdentity();
    }
    return IdentityOf(path, *bytes);
}

bool WriteNewFile(const char* path, const std::string& bytes) {
    // _O_EXCL makes the open fail when path exists, so the _unlink below can only hit a file
    // created here.
    const int fd = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return false;
    }
    bool written = true;
    for (size_t done = 0; done < bytes.size() && written;) {
        const size_t left = bytes.size() - done;
        const unsigned count = left < kChunk ? static_cast<unsigned>(left) : kChunk;
        const int put = _write(fd, bytes.data() + done, count);
        written = put > 0;
        done += put > 0 ? static_cast<size_t>(put) : 0;
    }
    // The calls stand left of && so that they run even after a failed write; otherwise the
    // descriptor would leak.
    written = _commit(fd) == 0 && written;
    written = _close(fd) == 0 && written;
    if (!written) {
        _unlink(path);
    }
    return written;
}

void MakeDirectories(const char* path) {
    std::string partial;
    for (const char* p = path; *p != '\0'; ++p) {
        // A directory is made when the separator after it is reached: "a/b/" makes "a", then
        // "a/b". The result is ignored, since existing directories fail too.
        if (IsPathSeparator(*p) && !partial.empty() && !IsPathSeparator(partial.back())) {
            _mkdir(partial.c_str());
        }
        partial.push_back(*p);
    }
}
