// The Microsoft C runtime calls the plug-in makes: descriptor I/O with text translation, share
// modes, directory search, and the string and multibyte routines. Values are the runtime's.
#pragma once

#include <ctime>

#include "mjplatform/types.h"

// Open flags
#define _O_RDONLY 0x0000
#define _O_WRONLY 0x0001
#define _O_RDWR 0x0002
#define _O_APPEND 0x0008
#define _O_CREAT 0x0100
#define _O_TRUNC 0x0200
#define _O_EXCL 0x0400
#define _O_TEXT 0x4000
#define _O_BINARY 0x8000
// Share flags
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40
// Permission modes
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080
// Seek origins
#define MJ_SEEK_SET 0
#define MJ_SEEK_CUR 1
#define MJ_SEEK_END 2
// Directory search attributes
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_SUBDIR 0x10

typedef unsigned long _fsize_t;
struct _finddata_t {
    unsigned attrib;
    time_t time_create;
    time_t time_access;
    time_t time_write;
    _fsize_t size;
    char name[260];
};

// What _stat64 finds out about a file: inode tells one file from another on the same device,
// modified is in seconds. (The C library's st_ names are macros here, hence names of our own.)
struct _stat64 {
    unsigned long long device;
    unsigned long long inode;
    unsigned mode;
    long long size;
    long long modified;
};

extern "C" {

// Descriptor I/O. Failures return -1 and set errno (EACCES, ENOENT, EEXIST, EBADF, ENOSPC ...).
// A file without owner-write permission is read-only for every user, root included.
// In text mode a line feed written reaches the disk as CR LF, and CR LF reads back as a line feed.
MJPLATFORM_API int _open(const char* fileName, int oflag, int pmode);
MJPLATFORM_API int _sopen(const char* fileName, int oflag, int shflag, int pmode);
MJPLATFORM_API int _creat(const char* fileName, int pmode);
MJPLATFORM_API int _close(int fd);
MJPLATFORM_API int _read(int fd, void* buffer, unsigned int count);
MJPLATFORM_API int _write(int fd, const void* buffer, unsigned int count);
MJPLATFORM_API long _lseek(int fd, long offset, int origin);
MJPLATFORM_API long _tell(int fd);
MJPLATFORM_API long _filelength(int fd);
// Flushes the descriptor's data to the disk.
MJPLATFORM_API int _commit(int fd);
MJPLATFORM_API int _unlink(const char* fileName);
MJPLATFORM_API int _chmod(const char* fileName, int pmode);
// A new directory, for its owner only (EEXIST when something is there already).
MJPLATFORM_API int _mkdir(const char* directoryName);
// The file's identity, size and modification time (links followed); -1 with errno when it is
// not there or cannot be looked at.
MJPLATFORM_API int _stat64(const char* fileName, struct _stat64* info);

// Directory search with Windows wildcard rules ('*', '?', letter case ignored).
// _findfirst returns -1 when nothing matches or the directory cannot be read.
MJPLATFORM_API intptr_t _findfirst(const char* spec, struct _finddata_t* data);
MJPLATFORM_API int _findnext(intptr_t handle, struct _finddata_t* data);
MJPLATFORM_API int _findclose(intptr_t handle);

// Strings: case folding touches ASCII letters only.
MJPLATFORM_API int _stricmp(const char* a, const char* b);
MJPLATFORM_API int _strnicmp(const char* a, const char* b, size_t count);
MJPLATFORM_API char* _strlwr(char* text);
MJPLATFORM_API char* _strupr(char* text);
MJPLATFORM_API char* _itoa(int value, char* buffer, int radix);

// Multibyte routines of the ANSI code page.
MJPLATFORM_API int _ismbcspace(unsigned int c);
MJPLATFORM_API int _ismbblead(unsigned int c);
// The current multibyte code page: 932, 936, 949 or 950; 0 for a single-byte code page
// (1252, and 65001, which the DBCS routines treat as single-byte).
MJPLATFORM_API int _getmbcp();

}  // extern "C"
