// The Windows API calls the plug-in and the toolkit make, with their Windows names and results,
// implemented on POSIX by libmjplatform.so.
#pragma once

#include "mjplatform/types.h"

extern "C" {

// ---- Interlocked counts
MJPLATFORM_API LONG InterlockedIncrement(LONG volatile* value);
MJPLATFORM_API LONG InterlockedDecrement(LONG volatile* value);

// ---- Threads. A thread handle is waited for with WaitForSingleObject and closed with
// CloseHandle; a handle closed before its thread ended lets the thread run on by itself.
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000
#define WAIT_TIMEOUT 0x00000102
#define WAIT_FAILED 0xFFFFFFFF
// security and stackSize are ignored (the default stack); flags must be 0 (CREATE_SUSPENDED is
// not supported). Null, with the error set, when no thread could be made.
MJPLATFORM_API HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start,
                                   LPVOID parameter, DWORD flags, DWORD* threadId);
// With timeout 0 tells whether the thread has ended; with INFINITE waits until it has. Other
// timeouts wait until the thread ends or the time has passed.
MJPLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD timeout);
// The value the thread's routine returned, once it has ended.
MJPLATFORM_API BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode);
#define STILL_ACTIVE 259
MJPLATFORM_API BOOL CloseHandle(HANDLE handle);

// ---- Dynamic libraries and module paths
MJPLATFORM_API HMODULE LoadLibraryA(LPCSTR fileName);
MJPLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
MJPLATFORM_API BOOL FreeLibrary(HMODULE module);
// module null: the path of the process's executable.
MJPLATFORM_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, name is an address inside the module wanted.
MJPLATFORM_API BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module);
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
// TRUE once the process has begun to end through exit() (returning from main included). Unload
// hooks that run from then on run after the static destructors of every library loaded while
// the program ran, so they must not call into other libraries, unload them or touch their
// objects: the process takes everything with it.
MJPLATFORM_API BOOLEAN RtlDllShutdownInProgress();
MJPLATFORM_API DWORD GetLastError();
MJPLATFORM_API void SetLastError(DWORD error);

// ---- Windows error numbers, as GetLastError reports them
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BUFFER_OVERFLOW 111
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_DIRECTORY 267
#define ERROR_INVALID_FLAGS 1004
#define ERROR_NO_UNICODE_TRANSLATION 1113

// ---- Code pages. The ANSI code page comes from MJ_ACP (65001 when unset); 932, 936, 949 and
// 950 are double-byte code pages, 65001 and 1252 single-byte for the DBCS routines.
// CharNextA and CharPrevA step whole characters: a double-byte character in 932 to 950, a valid
// UTF-8 sequence in 65001 (any other byte is a character of its own), one byte in 1252.
#define CP_ACP 0
#define CP_UTF8 65001
#define SM_DBCSENABLED 42
MJPLATFORM_API UINT GetACP();
MJPLATFORM_API int GetSystemMetrics(int index);
MJPLATFORM_API BOOL IsDBCSLeadByte(BYTE testChar);
MJPLATFORM_API BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
MJPLATFORM_API LPSTR CharNextA(LPCSTR current);
MJPLATFORM_API LPSTR CharPrevA(LPCSTR start, LPCSTR current);
// Convert in place (ASCII letters only) and return the text.
MJPLATFORM_API LPSTR CharUpperA(LPSTR text);
MJPLATFORM_API LPSTR CharLowerA(LPSTR text);
// MultiByteToWideChar flag: fail (ERROR_NO_UNICODE_TRANSLATION) on invalid input instead of
// replacing it with U+FFFD.
#define MB_ERR_INVALID_CHARS 0x00000008
// Text for display: ANSI code page <-> UTF-16. Sizes and results count units, as on Windows
// (with length -1 the terminating NUL is converted and counted; size 0 asks for the size needed).
MJPLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length,
                                       WCHAR* wide, int wideSize);
MJPLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int length,
                                       LPSTR text, int size, LPCSTR defaultChar,
                                       BOOL* usedDefaultChar);

// ---- Locale. The decimal separator comes from MJ_DECIMAL when set, else from the C locale.
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
// Returns the number of bytes written including the NUL, 0 on failure.
MJPLATFORM_API int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);

// ---- File attributes, moving, temporary names
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
MJPLATFORM_API BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes);
MJPLATFORM_API DWORD GetFileAttributesA(LPCSTR fileName);
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
MJPLATFORM_API BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags);
// A second name for an existing file on the same volume (FALSE, with the last error, when the
// name is taken or the volumes differ).
MJPLATFORM_API BOOL CreateHardLinkA(LPCSTR newName, LPCSTR existing, void* securityAttributes);
MJPLATFORM_API DWORD GetTempPathA(DWORD size, LPSTR buffer);
// unique 0: the system picks a number and creates the empty file. Returns the number, 0 on failure.
MJPLATFORM_API UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR tempFileName);

}  // extern "C"
