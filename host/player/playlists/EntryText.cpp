/*
 * Normalises the text and locations that playlist readers and writers exchange. Locations are
 * trimmed first and then sorted into absolute paths, URLs with a scheme and relative references,
 * which are resolved against a base. Start positions go from text to milliseconds and back. The
 * two cleaning functions, OneLineText and ValidUtf8, first test whether the text is already in
 * order and then return a plain copy; the other functions build on them.
 */
#include "playlists/EntryText.h"

#include <glib.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The colon must come after at least two characters that are legal in a scheme: "http:" passes,
// "C:\clip.mp4" has its colon at index 1 and fails, and "dir/a:b" fails at the slash.
bool HasScheme(std::string_view location) {
    const size_t colon = location.find(':');
    if (colon == std::string_view::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(location[0]))) {
        return false;  // a single letter is a drive, not a scheme
    }
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(location[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The path a file: URI names (escapes decoded); empty when it names no absolute local path.
std::string LocalPathOfFileUri(const std::string& uri) {
    // GLib returns null for a URI it cannot convert, and otherwise a string it allocated, which is
    // copied before g_free releases it. g_free accepts null.
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    std::string local = path != nullptr && path[0] == '/' ? std::string(path) : std::string();
    g_free(path);
    return local;
}

// A local file's path, from a file: URL; empty when the URL is no local file.
std::string LocalPath(const QUrl& url) {
    if (!url.isLocalFile()) {
        return std::string();
    }
    return ToUtf8(url.toLocalFile());
}

}  // namespace

std::string AbsoluteLocation(std::string_view location, std::string_view baseUri) {
    std::string trimmed = OneLineText(location);
    if (trimmed.empty()) {
        return trimmed;
    }
    if (trimmed.front() == '/') {
        return trimmed;  // a path, as M3U writers on this platform give them
    }
    if (HasScheme(trimmed)) {
        if (QByteArray::fromStdString(trimmed.substr(0, 5)).toLower() == "file:") {
            // A file: URL names an absolute path or nothing ("file:javascript:..." is no file).
            return LocalPathOfFileUri(trimmed);
        }
        return trimmed;
    }
    const QUrl base(FromUtf8(baseUri));
    const QUrl resolved = base.resolved(QUrl(FromUtf8(trimmed)));
    const std::string path = LocalPath(resolved);
    return path.empty() ? ToUtf8(resolved.toString()) : path;
}

std::string TitleFromLocation(std::string_view location) {
    const size_t slash = location.find_last_of("/\\");
    if (slash == std::string_view::npos || slash + 1 == location.size()) {
        return std::string(location);
    }
    const std::string_view last = location.substr(slash + 1);
    if (!HasScheme(location)) {
        return std::string(last);  // a path: its name as it stands
    }
    // Escapes can decode to bytes that are no UTF-8, such as %FF, so the result is cleaned after
    // decoding.
    return ValidUtf8(QByteArray::fromPercentEncoding(
                         QByteArray(last.data(), static_cast<qsizetype>(last.size())))
                         .toStdString());
}

std::string LocationAsUri(std::string_view location) {
    if (!location.empty() && location.front() == '/') {
        return QUrl::fromLocalFile(FromUtf8(location)).toEncoded().toStdString();
    }
    return std::string(location);
}

std::optional<long long> ParseSeconds(std::string_view text) {
    std::string number = OneLineText(text);
    for (char& c : number) {
        if (c == ',') {
            c = '.';
        }
    }
    // Signs are refused here because "-0" would pass the range check below.
    if (number.empty() || number.front() == '-' || number.front() == '+') {
        return std::nullopt;
    }
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The whole text must be used up: "1,234.5" has become "1.234.5", where parsing stops at the
    // second point, so it is refused. from_chars also reads "inf" and "nan", hence the test for a
    // finite value.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds)) {
        return std::nullopt;
    }
    constexpr double kLongest = 100.0 * 24 * 3600;  // a hundred days
    if (seconds < 0 || seconds > kLongest) {
        return std::nullopt;
    }
    // Rounds to the nearest millisecond, so a product just below a whole number loses nothing:
    // "75,5" gives 75500.
    return std::llround(seconds * 1000);
}

std::string SecondsText(long long ms) {
    std::string text = std::to_string(ms / 1000);
    long long fraction = ms % 1000;
    if (fraction != 0) {
        // Adding 1000 keeps the leading zeros: for 75050 the fraction 50 becomes "1050", then
        // "050", then "05", and the text is "75.05".
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += '.' + digits;
    }
    return text;
}

namespace {

// Whether text is one line already: no white space but single spaces between words.
bool IsOneLine(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        return false;
    }
    char previous = '\0';
    for (const char c : text) {
        if ((c != ' ' && IsSpace(static_cast<unsigned char>(c))) || (c == ' ' && previous == ' ')) {
            return false;
        }
        previous = c;
    }
    return true;
}

}  // namespace

std::string OneLineText(std::string_view text) {
    if (IsOneLine(text)) {
        return std::string(text);
    }
    std::string line;
    line.reserve(text.size());
    bool space = false;
    for (const char c : text) {
        if (IsSpace(static_cast<unsigned char>(c))) {
            // A space is only noted here and written before the next word, so white space at
            // either end leaves no trace: " a \t b " becomes "a b".
            space = !line.empty();
            continue;
        }
        if (space) {
            line += ' ';
            space = false;
        }
        line += c;
    }
    return line;
}

namespace {

// Whether text is valid UTF-8: no stray or missing continuation bytes, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        size_t length = 0;
        unsigned long code = 0;
        // Leads C0 and C1 could only start overlong forms, and those above F4 only codes beyond
        // Unicode, so they fall through to the refusal.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop so that a sequence cut off at the end of the text is not read
        // past it.
        if (at + length > text.size()) {
            return false;
        }
        for (size_t i = 1; i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as E9.
            code = (code << 6) | (next & 0x3F);
        }
        // Catches what the lead byte alone does not show: E0 80 80 decodes to 0, below 0x800, ED
        // A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
        const unsigned long smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    return ToUtf8(FromUtf8(text));
}
