// The ANSI code page and the double-byte character routines built on its lead-byte table.
#include <algorithm>
#include <string>

#include "internal.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace mjplatform {

bool IsDoubleByteCodePage(UINT codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsKnownCodePage(UINT codePage) {
    return codePage == 65001 || codePage == 1252 || IsDoubleByteCodePage(codePage);
}

UINT ResolveCodePage(UINT codePage) {
    return codePage == CP_ACP ? AnsiCodePage() : codePage;
}

bool IsLeadByteOf(UINT codePage, unsigned char byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return false;
    }
}

size_t Utf8SequenceLength(const char* text, size_t available) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (available == 0) {
        return 0;
    }
    if (s[0] < 0x80) {
        return 1;
    }
    size_t length = 0;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        length = 2;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        length = 3;
        low = s[0] == 0xE0 ? 0xA0 : 0x80;
        high = s[0] == 0xED ? 0x9F : 0xBF;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        length = 4;
        low = s[0] == 0xF0 ? 0x90 : 0x80;
        high = s[0] == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (length > available || s[1] < low || s[1] > high) {
        return 0;
    }
    // Each byte is read only after the one before it turned out to be a continuation byte, so a
    // NUL stops the reading.
    for (size_t i = 2; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

bool StartsDoubleByteChar(const char* text) {
    return IsLeadByteOf(AnsiCodePage(), static_cast<unsigned char>(text[0])) && text[1] != '\0';
}

std::string WithForwardSlashes(const char* path) {
    std::string result;
    for (const char* p = path; *p != '\0'; ++p) {
        if (StartsDoubleByteChar(p)) {
            result += p[0];
            result += *++p;
        } else {
            result += *p == '\\' ? '/' : *p;
        }
    }
    return result;
}

}  // namespace mjplatform

using namespace mjplatform;

extern "C" {

UINT GetACP() {
    return AnsiCodePage();
}

int GetSystemMetrics(int index) {
    if (index == SM_DBCSENABLED) {
        return IsDoubleByteCodePage(AnsiCodePage()) ? 1 : 0;
    }
    return 0;
}

BOOL IsDBCSLeadByte(BYTE testChar) {
    return IsLeadByteOf(AnsiCodePage(), testChar) ? TRUE : FALSE;
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    codePage = ResolveCodePage(codePage);
    if (!IsKnownCodePage(codePage)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return IsLeadByteOf(codePage, testChar) ? TRUE : FALSE;
}

LPSTR CharNextA(LPCSTR current) {
    if (*current == '\0') {
        return const_cast<LPSTR>(current);
    }
    if (AnsiCodePage() == CP_UTF8) {
        // A valid sequence is one character; any other byte is a character of its own.
        const size_t length = Utf8SequenceLength(current, 4);
        return const_cast<LPSTR>(current + (length != 0 ? length : 1));
    }
    return const_cast<LPSTR>(current + (StartsDoubleByteChar(current) ? 2 : 1));
}

LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
    if (current <= start) {
        return const_cast<LPSTR>(start);
    }
    const char* last = current - 1;
    const UINT codePage = AnsiCodePage();
    if (codePage == CP_UTF8) {
        // Every byte that is not a continuation byte starts a character. The character before
        // current starts at the nearest such byte when the valid sequence there ends exactly at
        // current; otherwise the last byte is a character of its own.
        const size_t reach = std::min<size_t>(4, static_cast<size_t>(current - start));
        for (size_t length = 1; length <= reach; ++length) {
            const char* p = current - length;
            if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) {
                return const_cast<LPSTR>(Utf8SequenceLength(p, length) == length ? p : last);
            }
        }
        return const_cast<LPSTR>(last);
    }
    if (!IsDoubleByteCodePage(codePage)) {
        return const_cast<LPSTR>(last);
    }
    // A byte outside the lead-byte range always ends a character, so the character boundary
    // nearest before `current` is found by walking back over the run of lead-range bytes in
    // front of `last`: they pair up from the left, and an odd count means `last` is a trail byte.
    const char* p = last;
    while (p > start && IsLeadByteOf(codePage, static_cast<unsigned char>(p[-1]))) {
        --p;
    }
    return const_cast<LPSTR>(((last - p) & 1) != 0 ? last - 1 : last);
}

int _ismbcspace(unsigned int c) {
    return c == ' ' || (c >= '\t' && c <= '\r') ? 1 : 0;
}

int _ismbblead(unsigned int c) {
    return c <= 0xFF && IsLeadByteOf(AnsiCodePage(), static_cast<unsigned char>(c)) ? 1 : 0;
}

int _getmbcp() {
    const UINT codePage = AnsiCodePage();
    return IsDoubleByteCodePage(codePage) ? static_cast<int>(codePage) : 0;
}

}  // extern "C"
