// Basic Windows types, result codes, GUIDs and IUnknown, as the plug-in and its hosts use them.
// Widths follow the original 32-bit platform: LONG, DWORD and HRESULT are 32 bits; handles and
// pointer-sized parameters are pointer-sized on this 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#define MJPLATFORM_API __attribute__((visibility("default")))
#define STDMETHODCALLTYPE
#define WINAPI

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t BOOL;
typedef BYTE BOOLEAN;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef char16_t WCHAR;
typedef int32_t HRESULT;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef DWORD COLORREF;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define MJ_DECLARE_HANDLE(name) \
    struct name##__ {           \
        int unused;             \
    };                          \
    typedef struct name##__* name
MJ_DECLARE_HANDLE(HINSTANCE);
MJ_DECLARE_HANDLE(HWND);
MJ_DECLARE_HANDLE(HBITMAP);
MJ_DECLARE_HANDLE(HFONT);
MJ_DECLARE_HANDLE(HMENU);
MJ_DECLARE_HANDLE(HDC);
MJ_DECLARE_HANDLE(HICON);
MJ_DECLARE_HANDLE(HBRUSH);
MJ_DECLARE_HANDLE(HPEN);
MJ_DECLARE_HANDLE(HIMAGELIST);
typedef HINSTANCE HMODULE;
typedef void* HANDLE;
typedef intptr_t (*FARPROC)();

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Result codes keep their Windows values.
#define MJ_HRESULT(v) ((HRESULT)(uint32_t)(v))
#define S_OK MJ_HRESULT(0x00000000)
#define S_FALSE MJ_HRESULT(0x00000001)
#define E_NOTIMPL MJ_HRESULT(0x80004001)
#define E_NOINTERFACE MJ_HRESULT(0x80004002)
#define E_POINTER MJ_HRESULT(0x80004003)
#define E_ABORT MJ_HRESULT(0x80004004)
#define E_FAIL MJ_HRESULT(0x80004005)
#define E_ACCESSDENIED MJ_HRESULT(0x80070005)
#define E_OUTOFMEMORY MJ_HRESULT(0x8007000E)
#define E_INVALIDARG MJ_HRESULT(0x80070057)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// Field-by-field comparison, as the class factory compares class IDs.
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator==(REFGUID a, REFGUID b) {
    return IsEqualGUID(a, b);
}

// Every interface starts with these three slots: QueryInterface 0, AddRef 1, Release 2.
// Interfaces have no virtual destructor and no data.
class IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
