// Shared state and helpers of the platform library's source files; not installed.
#pragma once

#include <cstddef>
#include <string>

#include "mjplatform/types.h"

namespace mjplatform {

// ---- Process environment (MJ_ACP, MJ_DECIMAL), read at first use and on a test's request.
// The ANSI code page: 65001, 1252, 932, 936, 949 or 950.
UINT AnsiCodePage();
// MJ_DECIMAL when it is set and not empty; empty otherwise.
std::string DecimalOverride();
void ReloadEnvironment();

// ---- Code pages
bool IsDoubleByteCodePage(UINT codePage);
// Whether the code page is one this library knows (the ANSI code pages above).
bool IsKnownCodePage(UINT codePage);
// CP_ACP becomes the ANSI code page; any other value is returned unchanged.
UINT ResolveCodePage(UINT codePage);
bool IsLeadByteOf(UINT codePage, unsigned char byte);
// The length (1 to 4) of the valid UTF-8 sequence at text within its first `available` bytes, or
// 0 when the bytes there do not form one. Stops at the first byte that does not fit, so it never
// reads past a terminating NUL.
size_t Utf8SequenceLength(const char* text, size_t available);
// In the ANSI code page: whether the byte at `text` starts a double-byte character, i.e. it is a
// lead byte and a trail byte (not the terminating NUL) follows it.
bool StartsDoubleByteChar(const char* text);
// The path with each '\\' that is a character of its own (not the trail byte of a double-byte
// character) turned into '/'.
std::string WithForwardSlashes(const char* path);

// ---- Error numbers
// The Windows error number for a POSIX errno value.
DWORD WinErrorFromErrno(int error);
// The errno the C runtime of the original platform reports for a POSIX errno value.
int CrtErrnoFromErrno(int error);

// ---- Files
// The failure countdown of _write (see testhooks.h).
void SetWriteFailureCountdown(int successes);
// Whether the path names an existing non-directory without the owner-write bit.
bool IsReadOnlyFile(const char* path);

}  // namespace mjplatform
