// Text conversion between the ANSI code page and Qt strings, through the platform.
#include <QString>
#include <cstring>
#include <vector>

#include "Internal.h"
#include "mjplatform/windows.h"

namespace mjgui {
namespace {

// Converts text between the ANSI code page and QString's UTF-16, and measures and cuts strings by
// their ANSI byte length. Text comes in through FromAnsi and goes out through ToAnsi, on which the
// length, cutting and buffer-copying functions build. Each platform conversion runs twice, first
// to learn the size and then to fill a buffer of that size.
bool IsAscii(const char* text, int length) {
    for (int i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A negative length means the text ends at its NUL; otherwise exactly length bytes are read and no
// NUL is needed.
QString FromAnsi(const char* text, int length) {
    if (text == nullptr || length == 0) {
        return QString();
    }
    if (length < 0) {
        length = static_cast<int>(std::strlen(text));
    }
    if (length == 0) {
        return QString();
    }
    // Plain ASCII is the same in UTF-8 and needs no conversion: most titles, URLs and labels.
    if (GetACP() == CP_UTF8 && IsAscii(text, length)) {
        return QString::fromLatin1(text, length);
    }
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (needed <= 0) {
        // When the platform cannot size the conversion, each byte becomes the Latin-1 character of
        // the same value, so the text is not lost.
        return QString::fromLatin1(text, length);
    }
    std::vector<WCHAR> wide(static_cast<size_t>(needed));
    const int written = MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), needed);
    // The cast relies on WCHAR being a 16-bit unit like QChar.
    return QString(reinterpret_cast<const QChar*>(wide.data()), written > 0 ? written : 0);
}

std::string ToAnsi(const QString& text) {
    if (text.isEmpty()) {
        return std::string();
    }
    const auto* wide = reinterpret_cast<const WCHAR*>(text.utf16());
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return std::string();
    }
    std::string out(static_cast<size_t>(needed), '\0');
    const int written =
        WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), needed, nullptr, nullptr);
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

int AnsiLength(const QString& text) {
    return static_cast<int>(ToAnsi(text).size());
}

QString CutToAnsiBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0) {
        return QString();
    }
    if (AnsiLength(text) <= maxBytes) {
        return text;
    }
    // Walk whole characters (surrogate pairs stay together) and keep what fits.
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        qsizetype next = end + 1;
        if (text.at(end).isHighSurrogate() && next < text.size() &&
            text.at(next).isLowSurrogate()) {
            ++next;
        }
        // With UTF-8 and a limit of 2, "aé" keeps "a" (1 byte), because the 2 bytes of "é" would
        // make 3.
        const int charBytes = AnsiLength(text.mid(end, next - end));
        if (bytes + charBytes > maxBytes) {
            break;
        }
        bytes += charBytes;
        end = next;
    }
    return text.left(end);
}

int CopyAnsi(const QString& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // One byte is held back for the NUL, so a size of 1 yields an empty string.
    const std::string bytes = ToAnsi(CutToAnsiBytes(text, size - 1));
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    return static_cast<int>(bytes.size());
}

}  // namespace mjgui
