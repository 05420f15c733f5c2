// Case folding, case-insensitive comparison and number formatting. Only the ASCII letters are
// folded, and in a double-byte code page the trail byte of a character is never folded, even
// when its value is an ASCII letter.
#include <cerrno>

#include "internal.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

using namespace mjplatform;

namespace {

unsigned char FoldLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
unsigned char FoldUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

template <unsigned char (*Fold)(unsigned char)>
char* FoldInPlace(char* text) {
    for (char* p = text; *p != '\0'; ++p) {
        if (StartsDoubleByteChar(p)) {
            ++p;  // leave the trail byte as it is
        } else {
            *p = static_cast<char>(Fold(static_cast<unsigned char>(*p)));
        }
    }
    return text;
}

// Compares at most `count` bytes, folding single-byte characters to lower case.
int CompareFolded(const char* a, const char* b, size_t count) {
    const UINT codePage = AnsiCodePage();
    bool trail = false;
    for (size_t i = 0; i < count; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (!trail) {
            ca = FoldLower(ca);
            cb = FoldLower(cb);
        }
        if (ca != cb) {
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
        if (ca == 0) {
            return 0;
        }
        // Equal bytes so far: both texts are at the same character boundary.
        trail = !trail && IsLeadByteOf(codePage, ca);
    }
    return 0;
}

}  // namespace

extern "C" {

LPSTR CharUpperA(LPSTR text) {
    return FoldInPlace<FoldUpper>(text);
}
LPSTR CharLowerA(LPSTR text) {
    return FoldInPlace<FoldLower>(text);
}
char* _strlwr(char* text) {
    return FoldInPlace<FoldLower>(text);
}
char* _strupr(char* text) {
    return FoldInPlace<FoldUpper>(text);
}

int _stricmp(const char* a, const char* b) {
    return CompareFolded(a, b, static_cast<size_t>(-1));
}

int _strnicmp(const char* a, const char* b, size_t count) {
    return CompareFolded(a, b, count);
}

char* _itoa(int value, char* buffer, int radix) {
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        errno = EINVAL;
        return buffer;
    }
    // Only radix 10 is signed; other radices show the bits of the value as unsigned.
    const bool negative = radix == 10 && value < 0;
    unsigned int rest =
        negative ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    char digits[33];
    int n = 0;
    do {
        const unsigned int digit = rest % static_cast<unsigned int>(radix);
        digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        rest /= static_cast<unsigned int>(radix);
    } while (rest != 0);
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    while (n > 0) {
        *out++ = digits[--n];
    }
    *out = '\0';
    return buffer;
}

}  // extern "C"
