/*
 * Runs totem-pl-parser over a playlist file and turns the signals it sends into entries. The two
 * callbacks fill a Collected that the caller of Parse owns; Parse then mends, pairs and filters
 * those entries with what it reads from the raw bytes. One entry point lets the library open the
 * real file, the other writes a private copy and has its locations mapped back. The guards have to
 * run before the library is called, because a parse that never ends cannot be broken off here.
 */
#include "playlists/TotemReader.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <totem-pl-parser.h>

#include <memory>
#include <vector>

#include "playlists/EntryText.h"
#include "playlists/M3uOptions.h"
#include "playlists/TotemGuards.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// Drops the reference that totem_pl_parser_new returned, on the early returns of Parse as well.
struct ObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// The result has no trailing slash except for the root: "/a/list.m3u" gives "/a", "/list.m3u"
// gives "/", and a bare "list.m3u" gives ".".
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Names the copy inside the temporary directory. Only the last part of path is kept, with its
// extension, which the PLS guard goes by. An empty name, "." and ".." cannot name a file there and
// become "playlist".
std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() || name == "." || name == ".." ? std::string("playlist") : name;
}

// GLib makes URIs of absolute paths only, so path must be absolute. A failure gives an empty
// string, which Parse reports as an error.
std::string FileUri(const std::string& path) {
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    return uri ? std::string(uri.get()) : std::string();
}

// Works on the text of the path, taking out "." and "..", so the file need not exist.
std::string AbsolutePath(const std::string& path) {
    GText current(g_get_current_dir());
    GText absolute(g_canonicalize_filename(path.c_str(), current.get()));
    return absolute.get();
}

// What the parser's signals collect.
struct Collected {
    std::string directoryUri;    // of the playlist, for locations the library left relative
    std::string copyDirectory;   // where a private copy lies ("" for none), with its trailing /
    std::string realDirectory;   // the directory the copy stands for, with its trailing /
    bool byteOrderMark = false;  // the file starts with one
    std::string title;
    bool started = false;
    std::vector<PlaylistEntry> entries;
};

void OnPlaylistStarted(TotemPlParser*, const char*, GHashTable* metadata, gpointer data) {
    auto* collected = static_cast<Collected*>(data);
    if (collected->started) {
        return;  // only the outermost playlist's title
    }
    // Set even when this playlist has no title, so that the title of a later one cannot take its
    // place.
    collected->started = true;
    const char* title =
        static_cast<const char*>(g_hash_table_lookup(metadata, TOTEM_PL_PARSER_FIELD_TITLE));
    if (title != nullptr) {
        collected->title = OneLineText(ValidUtf8(title));
    }
}

void OnEntryParsed(TotemPlParser*, const char* uri, GHashTable* metadata, gpointer data) {
    auto* collected = static_cast<Collected*>(data);
    PlaylistEntry entry;
    // An entry whose URL comes out empty is still stored: Parse pairs entries with the text's
    // lines by position and removes the empty ones only afterwards.
    entry.url = AbsoluteLocation(ValidUtf8(uri == nullptr ? "" : uri), collected->directoryUri);
    // With a copy in "/tmp/x/" for a playlist in "/home/a/", "/tmp/x/b.ogg" becomes
    // "/home/a/b.ogg". The trailing slashes keep a neighbour such as "/tmp/x2/" from matching.
    if (!collected->copyDirectory.empty() &&
        entry.url.compare(0, collected->copyDirectory.size(), collected->copyDirectory) == 0) {
        entry.url = collected->realDirectory + entry.url.substr(collected->copyDirectory.size());
    }
    const char* title =
        static_cast<const char*>(g_hash_table_lookup(metadata, TOTEM_PL_PARSER_FIELD_TITLE));
    if (title != nullptr) {
        entry.title = OneLineText(ValidUtf8(title));
    }
    collected->entries.push_back(std::move(entry));
}

// The library takes a UTF-8 byte order mark for part of the first line: a first line that is
// a comment ("#EXTM3U") comes back as a location, and a first location has the mark in it.
void DropByteOrderMark(std::string_view bytes, std::vector<PlaylistEntry>& entries) {
    // bytes must start with the mark, which the caller has checked. Only this function's own view
    // is shortened.
    bytes.remove_prefix(kByteOrderMark.size());
    if (entries.empty()) {
        return;
    }
    if (!bytes.empty() && bytes.front() == '#') {
        entries.erase(entries.begin());
        return;
    }
    std::string& url = entries.front().url;
    // Searched for rather than expected at the front, since a relative location may by now have a
    // directory before it.
    const size_t mark = url.find(kByteOrderMark);
    if (mark != std::string::npos) {
        url.erase(mark, kByteOrderMark.size());
    }
}

// fileToRead must be absolute and hold the same bytes as given: the guards and the M3U details
// look at bytes, while the library opens the file by itself. collected must outlive the call, as
// the signal handlers write into it.
ReadOutcome Parse(const std::string& fileToRead, Collected& collected, std::string_view bytes) {
    std::unique_ptr<TotemPlParser, ObjectDeleter> parser(totem_pl_parser_new());
    // Never follow an entry into another playlist or onto the network, nor open devices.
    g_object_set(parser.get(), "recurse", FALSE, "disable-unsafe", TRUE, nullptr);
    g_signal_connect(parser.get(), "playlist-started", G_CALLBACK(OnPlaylistStarted), &collected);
    g_signal_connect(parser.get(), "entry-parsed", G_CALLBACK(OnEntryParsed), &collected);
    ReadOutcome outcome;
    if (WouldLoopThePlsReader(bytes, fileToRead)) {
        outcome.error = "its PLS entries are not numbered File1, File2, ... once each";
        return outcome;
    }
    if (IsUtf16Text(bytes)) {
        outcome.error = "it is UTF-16 text, which the playlist library cannot read safely";
        return outcome;
    }
    if (WouldLoopTheXmlReader(bytes)) {
        outcome.error = "it holds a comment or declaration that is never closed";
        return outcome;
    }
    const std::string uri = FileUri(fileToRead);
    if (uri.empty()) {
        outcome.error = "its name cannot be made a URI";
        return outcome;
    }
    // The last argument turns off the fallback by which the library would add the playlist's own
    // address as an entry when it cannot parse it.
    const TotemPlParserResult result = totem_pl_parser_parse(parser.get(), uri.c_str(), FALSE);
    if (result != TOTEM_PL_PARSER_RESULT_SUCCESS) {
        outcome.error =
            "it is not a favorites file, nor a playlist or bookmark file that favplayer reads";
        return outcome;
    }
    std::vector<PlaylistEntry>& entries = collected.entries;
    // Must come before the pairing below. A marked file with "#EXTM3U" and three locations yields
    // four entries; without the false first one, the three match the three details again.
    if (collected.byteOrderMark) {
        DropByteOrderMark(bytes, entries);
    }
    // The library gives one entry per location line, so the lines' details pair up with its
    // entries; when the counts differ they cannot be paired safely and are left out. Other
    // formats have no such lines.
    const std::vector<M3uEntryDetails> details = M3uDetails(bytes);
    // On a mismatch each entry keeps the library's title and a start of -1.
    if (details.size() == entries.size()) {
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].startMs = details[i].startMs;
            if (details[i].untitled) {
                entries[i].title.clear();
            }
        }
    }
    // Only now may entries go, since removing one earlier would shift the positions the pairing
    // relies on.
    std::erase_if(entries, [](const PlaylistEntry& entry) { return entry.url.empty(); });
    if (entries.empty()) {
        outcome.error = "it holds no entries";
        return outcome;
    }
    outcome.ok = true;
    outcome.contents.title = collected.title.empty() ? M3uPlaylistTitle(bytes) : collected.title;
    outcome.contents.groups.push_back({{}, std::move(entries)});
    return outcome;
}

ReadOutcome ParseCopy(const std::string& path, std::string_view bytes) {
    ReadOutcome outcome;
    GError* error = nullptr;
    // GLib sets error whenever it returns no directory, so the message can be read below without a
    // check.
    GText directory(g_dir_make_tmp("favplayer-playlist-XXXXXX", &error));
    if (!directory) {
        outcome.error = std::string("cannot make a temporary copy: ") + error->message;
        g_error_free(error);
        return outcome;
    }
    const std::string copy = std::string(directory.get()) + "/" + BaseNameOf(path);
    // The length is passed explicitly because a string_view need not end in a NUL.
    if (!g_file_set_contents(copy.c_str(), bytes.data(), static_cast<gssize>(bytes.size()),
                             &error)) {
        outcome.error = std::string("cannot make a temporary copy: ") + error->message;
        g_error_free(error);
        g_rmdir(directory.get());
        return outcome;
    }
    const std::string absolute = AbsolutePath(path);
    Collected collected;
    // Made from the real path and not the copy's, so that locations the library left relative
    // resolve where the playlist belongs.
    collected.directoryUri = FileUri(DirectoryOf(absolute) + "/");
    collected.copyDirectory = std::string(directory.get()) + "/";
    collected.realDirectory = DirectoryOf(absolute);
    // Only the root comes with its slash already.
    if (collected.realDirectory.back() != '/') {
        collected.realDirectory += '/';
    }
    collected.byteOrderMark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    outcome = Parse(copy, collected, bytes);
    // The file goes first, since g_rmdir removes only an empty directory. Parse reports refusals
    // in its result, so they reach this cleanup too.
    g_unlink(copy.c_str());
    g_rmdir(directory.get());
    return outcome;
}

}  // namespace

ReadOutcome ReadPlaylistWithTotem(const std::string& path, std::string_view bytes) {
    const std::string absolute = AbsolutePath(path);
    // copyDirectory stays empty, which makes OnEntryParsed leave locations where they are.
    Collected collected;
    collected.directoryUri = FileUri(DirectoryOf(absolute) + "/");
    collected.byteOrderMark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    return Parse(absolute, collected, bytes);
}

ReadOutcome ReadPlaylistBytesWithTotem(const std::string& path, std::string_view bytes) {
    return ParseCopy(path, bytes);
}
