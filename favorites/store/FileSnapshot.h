// What a file held when this process last read or wrote it, to tell later whether someone else
// has replaced it since, and the whole-file reads and copies that go with it.
#pragma once

#include <cstdint>
#include <string>

struct FileIdentity {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified = 0;  // seconds
    uint64_t hash = 0;       // of the content

    bool operator==(const FileIdentity& other) const = default;
    // The same file as far as the file system tells, its content unread.
    bool SameOnDisk(const FileIdentity& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified == other.modified;
    }
};

// The identity of the file at path without reading it (hash 0).
FileIdentity StatOf(const char* path);

// A 64-bit hash of bytes.
uint64_t ContentHash(const std::string& bytes);

// The whole file into bytes; false (bytes empty) when it is not there or cannot be read.
bool ReadWholeFile(const char* path, std::string* bytes);

// The identity of the file at path, taking bytes as its content (as just read from it). A file
// that is not there has the identity of nothing (exists false).
FileIdentity IdentityOf(const char* path, const std::string& bytes);

// Reads the file at path into bytes and tells its identity.
FileIdentity ReadSnapshot(const char* path, std::string* bytes);

// bytes written to a new file at path (never over a file that is there): false, with nothing
// left at path, unless all of it reached the disk.
bool WriteNewFile(const char* path, const std::string& bytes);

// Makes every missing directory of path, which ends in a separator.
void MakeDirectories(const char* path);
