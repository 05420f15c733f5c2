/*
 * Builds the whole text of an M3U8, XSPF or PLS playlist in memory and returns it. The three
 * writers share no state, but each sends its titles and locations through Line, so that a value
 * cannot spill into the next line of the format. XSPF escapes for XML on top of that.
 */
#include "playlists/PlaylistWriters.h"

#include "playlists/EntryText.h"

namespace {

// Characters XML cannot carry at all (controls other than tab and line breaks) are dropped.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Going byte by byte is enough for UTF-8: the bytes of longer characters are 0x80 and up, and
    // the unsigned cast below keeps them from comparing as negative and being dropped.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') {
                    escaped += c;
                }
        }
    }
    return escaped;
}

// A line break inside a title would otherwise start a new line in M3U or PLS, where the rest would
// be read as a location or a key.
std::string Line(const std::string& text) {
    return OneLineText(ValidUtf8(text));
}

}  // namespace

std::string WriteM3u8(const std::string& title, const std::vector<PlaylistEntry>& entries) {
    std::string text = "#EXTM3U\n";
    if (!title.empty()) {
        text += "#PLAYLIST:" + Line(title) + "\n";
    }
    for (const PlaylistEntry& entry : entries) {
        // The length is -1 because entries carry no duration. The line is written for an untitled
        // entry too, with nothing after the comma.
        text += "#EXTINF:-1," + Line(entry.title) + "\n";
        // Stands before the location because the option applies to the location that follows it. A
        // start of 0 is written; only negative values are left out.
        if (entry.startMs >= 0) {
            text += "#EXTVLCOPT:start-time=" + SecondsText(entry.startMs) + "\n";
        }
        text += Line(LocationAsUri(entry.url)) + "\n";
    }
    return text;
}

std::string WriteXspf(const std::string& title, const std::vector<PlaylistEntry>& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<playlist xmlns=\"http://xspf.org/ns/0/\" "
        "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\" version=\"1\">\n";
    if (!title.empty()) {
        text += "  <title>" + XmlEscaped(Line(title)) + "</title>\n";
    }
    text += "  <trackList>\n";
    int id = 0;
    for (const PlaylistEntry& entry : entries) {
        text += "    <track>\n";
        // Escaping comes last, on the cleaned text: "a?x=1&y=2" goes out as "a?x=1&amp;y=2".
        text += "      <location>" + XmlEscaped(Line(LocationAsUri(entry.url))) + "</location>\n";
        if (!entry.title.empty()) {
            text += "      <title>" + XmlEscaped(Line(entry.title)) + "</title>\n";
        }
        text += "      <extension application=\"http://www.videolan.org/vlc/playlist/0\">\n";
        text += "        <vlc:id>" + std::to_string(id++) + "</vlc:id>\n";
        if (entry.startMs >= 0) {
            text +=
                "        <vlc:option>start-time=" + SecondsText(entry.startMs) + "</vlc:option>\n";
        }
        text += "      </extension>\n";
        text += "    </track>\n";
    }
    text += "  </trackList>\n</playlist>\n";
    return text;
}

std::string WritePls(const std::string& title, const std::vector<PlaylistEntry>& entries) {
    (void)title;  // PLS has no playlist title
    std::string text = "[playlist]\n";
    int number = 0;
    for (const PlaylistEntry& entry : entries) {
        // Numbers run from 1 without gaps, as readers look the keys up. Counting before use leaves
        // number at the count of entries for the footer: two entries give File1, File2 and
        // NumberOfEntries=2.
        const std::string n = std::to_string(++number);
        text += "File" + n + "=" + Line(LocationAsUri(entry.url)) + "\n";
        if (!entry.title.empty()) {
            text += "Title" + n + "=" + Line(entry.title) + "\n";
        }
        text += "Length" + n + "=-1\n";
    }
    text += "NumberOfEntries=" + std::to_string(number) + "\nVersion=2\n";
    return text;
}
