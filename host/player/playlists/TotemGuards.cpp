#include "playlists/TotemGuards.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Larger entry numbers than the count of entries plus this are refused: the library counts up
// to each of them.
constexpr size_t kLargestGap = 1000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool ContainsCaseless(std::string_view text, std::string_view part) {
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (StartsWithCaseless(text.substr(at), part)) {
            return true;
        }
    }
    return false;
}

bool MayBeReadAsPls(std::string_view text, std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    return (dot != std::string_view::npos && StartsWithCaseless(fileName.substr(dot), ".pls") &&
            fileName.size() - dot == 4) ||
           ContainsCaseless(text, "[playlist]");
}

// A comment or declaration anywhere ("<!", "<?"), or an ASX or SMIL element, in any case.
bool HoldsMarkupTheLibraryReads(std::string_view text) {
    if (text.find("<!") != std::string_view::npos || text.find("<?") != std::string_view::npos) {
        return true;
    }
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (StartsWithCaseless(text.substr(at), "<asx") ||
            StartsWithCaseless(text.substr(at), "<smil")) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WouldLoopThePlsReader(std::string_view text, std::string_view fileName) {
    if (!MayBeReadAsPls(text, fileName)) {
        return false;
    }
    std::set<std::string_view> numbers;
    size_t counted = 0;
    size_t largest = 0;
    while (!text.empty()) {
        // Lines end at either break: the library may split at both.
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        const size_t equals = line.find('=');
        if (!StartsWithCaseless(line, "file") || equals == std::string_view::npos) {
            continue;  // not counted
        }
        // Counted: it must be a key the library looks up, "file" and a number from 1 on.
        ++counted;
        const std::string_view number = line.substr(4, equals - 4);
        if (number.empty() || number.front() < '1' || number.front() > '9' || number.size() > 9) {
            return true;
        }
        size_t value = 0;
        for (const char c : number) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return true;
            }
            value = value * 10 + static_cast<size_t>(c - '0');
        }
        if (!numbers.insert(number).second) {
            return true;
        }
        largest = std::max(largest, value);
    }
    return largest > counted + kLargestGap;
}

bool WouldLoopTheXmlReader(std::string_view text) {
    // What starts as markup is taken for XML; so is a text that only holds a comment or a
    // declaration somewhere, or an ASX or SMIL root, since the library guesses the kind from
    // words inside the text as well.
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string_view::npos) {
        return false;
    }
    if (text[first] != '<' && !HoldsMarkupTheLibraryReads(text)) {
        return false;
    }
    // Its reader mixes up C strings and lengths: a NUL byte anywhere can make a comment it
    // would close run on for ever. No XML text holds one (UTF-16 starts with its mark).
    if (text.find('\0') != std::string_view::npos) {
        return true;
    }
    // Every markup that opens must close: a comment with "-->", anything else with ">".
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const bool comment = text.substr(at, 4) == "<!--";
        const size_t close = comment ? text.find("-->", at + 4) : text.find('>', at + 1);
        if (close == std::string_view::npos) {
            return true;
        }
        at = close;
    }
    return false;
}

bool IsUtf16Text(std::string_view text) {
    return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}
