// Conversion between the ANSI code pages and UTF-16 with iconv, with the Windows size rules:
// a length of -1 takes the text up to and including its NUL, a destination size of 0 asks for the
// size needed, and a destination too small fails with ERROR_INSUFFICIENT_BUFFER. Bytes or units
// that cannot be converted are replaced (U+FFFD, or the default character going back) instead of
// failing the whole text.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include "internal.h"
#include "mjplatform/windows.h"

using namespace mjplatform;

namespace {

const char* IconvName(UINT codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 1252:
            return "CP1252";
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        default:
            return nullptr;
    }
}

const char* Utf16Name() {
    return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

// One converter per thread, code page and direction, opened on first use and reset before each
// conversion.
class Converter {
public:
    static iconv_t Get(UINT codePage, bool toWide) {
        thread_local Converter cache;
        return cache.Find(codePage, toWide);
    }

private:
    struct Entry {
        UINT codePage = 0;
        bool toWide = false;
        iconv_t handle = reinterpret_cast<iconv_t>(-1);
    };
    static constexpr int kEntries = 12;

    ~Converter() {
        for (Entry& entry : entries_) {
            if (entry.handle != reinterpret_cast<iconv_t>(-1)) {
                iconv_close(entry.handle);
            }
        }
    }

    iconv_t Find(UINT codePage, bool toWide) {
        for (int i = 0; i < used_; ++i) {
            if (entries_[i].codePage == codePage && entries_[i].toWide == toWide) {
                iconv(entries_[i].handle, nullptr, nullptr, nullptr, nullptr);
                return entries_[i].handle;
            }
        }
        const char* name = IconvName(codePage);
        if (name == nullptr || used_ == kEntries) {
            return reinterpret_cast<iconv_t>(-1);
        }
        iconv_t handle = toWide ? iconv_open(Utf16Name(), name) : iconv_open(name, Utf16Name());
        if (handle != reinterpret_cast<iconv_t>(-1)) {
            entries_[used_++] = Entry{codePage, toWide, handle};
        }
        return handle;
    }

    Entry entries_[kEntries];
    int used_ = 0;
};

// Runs the whole input through the converter. `replacement` is appended in place of each input
// unit of `unitSize` bytes that cannot be converted; `replaced` is set when that happens.
void Convert(iconv_t handle, const char* input, size_t inputBytes, size_t unitSize,
             const std::string& replacement, std::string& output, bool& replaced) {
    char chunk[1024];
    char* in = const_cast<char*>(input);
    size_t inLeft = inputBytes;
    while (inLeft > 0) {
        char* out = chunk;
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
        output.append(chunk, static_cast<size_t>(out - chunk));
        if (result != static_cast<size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ: an invalid or unmappable unit; EINVAL: an incomplete sequence at the end.
        output += replacement;
        replaced = true;
        const size_t skip = errno == EINVAL ? inLeft : std::min(unitSize, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    char* out = chunk;
    size_t outLeft = sizeof chunk;
    iconv(handle, nullptr, nullptr, &out, &outLeft);
    output.append(chunk, static_cast<size_t>(out - chunk));
}

size_t WideLength(const WCHAR* wide) {
    size_t n = 0;
    while (wide[n] != 0) {
        ++n;
    }
    return n;
}

}  // namespace

extern "C" {

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, WCHAR* wide,
                        int wideSize) {
    codePage = ResolveCodePage(codePage);
    if (text == nullptr || length == 0 || length < -1 || wideSize < 0 ||
        (wideSize > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    iconv_t handle = Converter::Get(codePage, true);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t bytes = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    const WCHAR fffd = 0xFFFD;
    std::string converted;
    bool replaced = false;
    Convert(handle, text, bytes, 1, std::string(reinterpret_cast<const char*>(&fffd), sizeof fffd),
            converted, replaced);
    if (replaced && (flags & MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    const size_t units = converted.size() / sizeof(WCHAR);
    if (wideSize == 0) {
        return static_cast<int>(units);
    }
    if (units > static_cast<size_t>(wideSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(wide, converted.data(), units * sizeof(WCHAR));
    return static_cast<int>(units);
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const WCHAR* wide, int length, LPSTR text,
                        int size, LPCSTR defaultChar, BOOL* usedDefaultChar) {
    codePage = ResolveCodePage(codePage);
    if (wide == nullptr || length == 0 || length < -1 || size < 0 ||
        (size > 0 && text == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // As on Windows, UTF-8 has no default character: a unit it cannot take becomes U+FFFD.
    if (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    iconv_t handle = Converter::Get(codePage, false);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t units = length == -1 ? WideLength(wide) + 1 : static_cast<size_t>(length);
    std::string replacement = codePage == CP_UTF8 ? "\xEF\xBF\xBD"
                              : defaultChar != nullptr && *defaultChar != '\0'
                                  ? std::string(defaultChar)
                                  : std::string("?");
    std::string converted;
    bool replaced = false;
    Convert(handle, reinterpret_cast<const char*>(wide), units * sizeof(WCHAR), sizeof(WCHAR),
            replacement, converted, replaced);
    if (usedDefaultChar != nullptr) {
        *usedDefaultChar = replaced ? TRUE : FALSE;
    }
    if (size == 0) {
        return static_cast<int>(converted.size());
    }
    if (converted.size() > static_cast<size_t>(size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(text, converted.data(), converted.size());
    return static_cast<int>(converted.size());
}

}  // extern "C"
