/*
 * Sorts an address into a local path, a stream or a reason for refusal by its text alone, without
 * looking at the disk. ResolveMediaUrl splits off the scheme and sends local names through Local,
 * which puts the favorites directory before relative ones. ClipAddress resolves the same way and
 * then writes the result back in one spelling.
 */
#include "engine/MediaSource.h"

#include <cctype>
#include <filesystem>

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast keeps bytes above 127 from becoming negative, for which tolower is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The scheme of url (without the colon), or "" when url does not start with one. A single
// letter before the colon is a drive letter, not a scheme.
std::string SchemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return std::string();
    }
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // In "my clip: one.mp3" the space before the colon fails this test, so the text is taken
        // as a file name.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return std::string();
        }
    }
    return Lower(url.substr(0, colon));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// %XX escapes decoded; a stray % stays as it is.
std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // In "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a space, and i moves on to the b.
        // The "%" of "100%" has no two characters after it and is copied.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// A drive path of a favorite written on Windows counts as absolute too; no file here has one.
bool IsAbsolutePath(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        return true;
    }
    // The separator is required: "C:clip.avi" counts as relative.
    return path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

MediaSource Local(const std::string& path, const std::string& favoritesDirectory) {
    MediaSource source;
    if (path.empty()) {
        source.location = "no file name";
        return source;
    }
    source.kind = MediaSource::LocalFile;
    // The two are joined as they are, so a relative path relies on the directory's trailing
    // separator. An empty path never gets here, so a LocalFile has a location of at least one
    // character.
    source.location = IsAbsolutePath(path) ? path : favoritesDirectory + path;
    return source;
}

MediaSource Unsupported(const std::string& why) {
    MediaSource source;
    source.location = why;
    return source;
}

}  // namespace

MediaSource ResolveMediaUrl(const std::string& url, const std::string& favoritesDirectory) {
    if (url.empty()) {
        return Unsupported("no address");
    }
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return Local(url, favoritesDirectory);
    }
    const std::string rest = url.substr(scheme.size() + 1);
    if (scheme == "mjm") {
        // Names after mjm: are not percent-decoded. ClipAddress writes them unescaped, so they
        // survive the way back.
        return Local(rest.rfind("//", 0) == 0 ? rest.substr(2) : rest, favoritesDirectory);
    }
    if (scheme == "file") {
        std::string path = rest;
        if (path.rfind("//", 0) == 0) {
            // file://HOST/PATH: only this machine's files.
            const size_t slash = path.find('/', 2);
            // For "//localhost/music/a.mp3" slash is 11, the host is the 9 characters from 2, and
            // the path becomes "/music/a.mp3". With "///music/a.mp3" slash is 2 and the host is
            // empty. Without a further slash the path is empty and Local refuses it.
            const std::string host =
                path.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && Lower(host) != "localhost") {
                return Unsupported("a file on another computer");
            }
            path = slash == std::string::npos ? std::string() : path.substr(slash);
        }
        // Decoding comes after the host is cut off, so an escaped slash (%2F) cannot move the
        // border between host and path.
        return Local(PercentDecoded(path), favoritesDirectory);
    }
    if (scheme == "http" || scheme == "https" || scheme == "rtsp") {
        MediaSource source;
        source.kind = MediaSource::Stream;
        source.location = url;
        return source;
    }
    return Unsupported("an address of the unsupported kind " + scheme + ":");
}

std::string ClipAddress(const std::string& url, const std::string& favoritesDirectory) {
    const MediaSource source = ResolveMediaUrl(url, favoritesDirectory);
    if (source.kind == MediaSource::Stream) {
        return source.location;
    }
    // Just paths from the root are rewritten; a drive path or one still relative goes back as
    // given.
    if (source.kind != MediaSource::LocalFile || source.location[0] != '/') {
        return url;
    }
    // Lexically, as the names are written: a link into the directory is a file elsewhere.
    const std::filesystem::path file = std::filesystem::path(source.location).lexically_normal();
    if (!favoritesDirectory.empty()) {
        const std::filesystem::path inside =
            file.lexically_relative(std::filesystem::path(favoritesDirectory).lexically_normal());
        if (!inside.empty() && *inside.begin() != ".." && inside != ".") {
            return "mjm://" + inside.generic_string();
        }
    }
    return file.generic_string();
}
