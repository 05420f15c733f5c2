/*
 * Converts NUL-terminated values to and from two stored forms, quote entities and hexadecimal
 * digits. Each conversion returns a default-constructed string for null. Otherwise it opens a
 * buffer sized for the longest possible result, fills it through a raw pointer, and closes it with
 * the length actually written. The quote conversions first look for something to replace and
 * assign the text unchanged when there is nothing.
 */
#include "store/PresetText.h"

#include <cstring>

namespace {

constexpr char kQuoteEntity[] = "&quot;";
constexpr int kQuoteEntityLength = sizeof(kQuoteEntity) - 1;

// Expects the digits HexEncode writes and checks nothing: '9' (57) gives 9, 'a' (97) gives 10.
int HexDigitValue(unsigned char c) {
    return c <= 96 ? c - 48 : c - 87;
}

}  // namespace

SharedString EscapeQuotes(const char* text) {
    SharedString out;
    if (text == nullptr) {
        return out;
    }
    int quotes = 0;
    int length = 0;
    for (const char* p = text; *p != '\0'; ++p, ++length) {
        quotes += *p == '"';
    }
    if (quotes == 0) {
        out.Assign(text);
        return out;
    }
    // Each quote grows from one byte to six, so a"b needs 3 + 5 = 8.
    char* buffer = out.OpenBuffer(length + quotes * (kQuoteEntityLength - 1));
    char* w = buffer;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '"') {
            std::memcpy(w, kQuoteEntity, kQuoteEntityLength);
            w += kQuoteEntityLength;
        } else {
            *w++ = *p;
        }
    }
    out.CloseBuffer(static_cast<int>(w - buffer));
    return out;
}

SharedString UnescapeQuotes(const char* text) {
    SharedString out;
    if (text == nullptr) {
        return out;
    }
    if (std::strstr(text, kQuoteEntity) == nullptr) {
        out.Assign(text);
        return out;
    }
    // Decoding only shortens text, so the input length is enough.
    char* buffer = out.OpenBuffer(static_cast<int>(std::strlen(text)));
    char* w = buffer;
    for (const char* p = text; *p != '\0';) {
        if (std::strncmp(p, kQuoteEntity, kQuoteEntityLength) == 0) {
            *w++ = '"';
            p += kQuoteEntityLength;
        } else {
            *w++ = *p++;
        }
    }
    out.CloseBuffer(static_cast<int>(w - buffer));
    return out;
}

SharedString HexEncode(const char* text) {
    static const char kDigits[] = "0123456789abcdef";
    SharedString out;
    if (text == nullptr || *text == '\0') {
        return out;
    }
    const int length = static_cast<int>(std::strlen(text));
    char* w = out.OpenBuffer(length * 2);
    for (int i = 0; i < length; ++i) {
        // Where char is signed, a byte above 127 would otherwise index kDigits with a negative
        // number.
        const unsigned char b = static_cast<unsigned char>(text[i]);
        w[2 * i] = kDigits[b >> 4];
        w[2 * i + 1] = kDigits[b & 15];
    }
    out.CloseBuffer(length * 2);
    return out;
}

SharedString HexDecode(const char* text) {
    SharedString out;
    if (text == nullptr || *text == '\0') {
        return out;
    }
    const int length = static_cast<int>(std::strlen(text));
    if (length < 2) {
        return out;
    }
    char* buffer = out.OpenBuffer(length / 2);
    char* w = buffer;
    for (int i = 0; i + 1 < length; i += 2) {
        const int high = HexDigitValue(static_cast<unsigned char>(text[i]));
        const int low = HexDigitValue(static_cast<unsigned char>(text[i + 1]));
        const unsigned char b = static_cast<unsigned char>((16 * high + low) & 0xFF);
        // A stored zero byte would end the NUL-terminated result early, so "410042" gives "AB".
        if (b != 0) {
            *w++ = static_cast<char>(b);
        }
    }
    out.CloseBuffer(static_cast<int>(w - buffer));
    return out;
}
