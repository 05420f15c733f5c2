/*
 * Scans a PLS text once, line by line, and tells whether its "file" keys would keep the library
 * searching for ever. A text that has neither the file name nor the section of a PLS playlist
 * passes unscanned. Otherwise the first bad or repeated number settles the answer.
 */
#include "playlists/PlsGuard.h"

#include <cctype>
#include <set>
#include <string>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// prefix must be in lower case, since only text is lowered: "FILE3" starts with "file", but a
// prefix "File" would never match.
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

// The length test wants the extension to be exactly four characters: "a.PLS" passes, "a.plsx" does
// not. The section may stand anywhere in the text.
bool MayBeReadAsPls(std::string_view text, std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    return (dot != std::string_view::npos && StartsWithCaseless(fileName.substr(dot), ".pls") &&
            fileName.size() - dot == 4) ||
           ContainsCaseless(text, "[playlist]");
}

}  // namespace

bool WouldLoopThePlsReader(std::string_view text, std::string_view fileName) {
    if (!MayBeReadAsPls(text, fileName)) {
        return false;
    }
    std::set<std::string_view> numbers;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a break takes all that remains, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        const size_t equals = line.find('=');
        if (!StartsWithCaseless(line, "file") || equals == std::string_view::npos) {
            continue;  // not counted
        }
        // Counted: it must be a key the library looks up, "file" and a number from 1 on.
        const std::string_view number = line.substr(4, equals - 4);
        // With leading zeros refused, equal numbers have equal digits, so comparing texts finds
        // every repeat.
        if (number.empty() || number.front() < '1' || number.front() > '9') {
            return true;
        }
        for (const char c : number) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return true;
            }
        }
        if (!numbers.insert(number).second) {
            return true;
        }
    }
    return false;
}
