/*
 * Parses an XSPF text with libxml2 and gathers its tracks into a single group without a folder
 * path. ReadXspf first settles that the document is one it accepts, then walks the root's
 * children, where ReadTrack makes an entry of each track and asks StartTimeIn for the start
 * position. Element names are compared in lower case and without prefix, so "vlc:option" is found
 * as "option".
 */
#include "playlists/XspfReader.h"

#include <libxml/parser.h>

#include <climits>
#include <memory>

#include "playlists/EntryText.h"
#include "playlists/XmlText.h"

namespace {

constexpr std::string_view kStartTime = "start-time=";

// Frees the whole tree, so node pointers are good only while the document lives; the entries hold
// copies.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

ReadOutcome Refused(const char* why) {
    ReadOutcome outcome;
    outcome.error = why;
    return outcome;
}

// VLC keeps its options in the track's extension: <vlc:option>start-time=42</vlc:option>.
long long StartTimeIn(const xmlNode* extension) {
    long long start = -1;
    for (const xmlNode* child = extension->children; child != nullptr; child = child->next) {
        if (ElementName(child) != "option") {
            continue;
        }
        const std::string option = NodeText(child);
        // "start-time=42" leaves "42" to parse. With several such options the last one counts, and
        // one that does not parse sets the result back to -1.
        if (option.compare(0, kStartTime.size(), kStartTime) == 0) {
            start = ParseSeconds(std::string_view(option).substr(kStartTime.size())).value_or(-1);
        }
    }
    return start;
}

// Elements may come in any order; only the first location counts.
bool ReadTrack(const xmlNode* track, const std::string& baseUri, PlaylistEntry* entry) {
    bool located = false;
    for (const xmlNode* child = track->children; child != nullptr; child = child->next) {
        const std::string name = ElementName(child);
        if (name == "location" && !located) {
            entry->url = AbsoluteLocation(ValidUtf8(NodeText(child)), baseUri);
            // A location that comes out empty does not count, so a later one in the same track can
            // still supply the URL.
            located = !entry->url.empty();
        } else if (name == "title") {
            entry->title = ValidUtf8(NodeText(child));
        } else if (name == "extension") {
            const long long start = StartTimeIn(child);
            // An extension without a start time gives -1, which must not wipe out a start found in
            // an earlier one.
            if (start >= 0) {
                entry->startMs = start;
            }
        }
    }
    return located;
}

}  // namespace

ReadOutcome ReadXspf(std::string_view bytes, const std::string& baseUri) {
    // xmlReadMemory takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return Refused("it is too large");
    }
    // No network, no external entities, no expansion of entities into the tree.
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        return Refused("it is no well-formed XSPF playlist");
    }
    // Settled before the walk, so that the code below meets no entities declared by the document
    // itself.
    if (document->intSubset != nullptr) {
        return Refused("it declares a document type, which no XSPF playlist has");
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    // Also catches a missing root, whose name is empty, before root is dereferenced.
    if (ElementName(root) != "playlist") {
        return Refused("it is no XSPF playlist");
    }
    ReadOutcome outcome;
    PlaylistGroup group;
    for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
        const std::string name = ElementName(child);
        if (name == "title") {
            outcome.contents.title = ValidUtf8(NodeText(child));
        } else if (name == "tracklist") {
            // Tracks of a repeated list join the same group, in document order.
            for (const xmlNode* track = child->children; track != nullptr; track = track->next) {
                if (ElementName(track) != "track") {
                    continue;
                }
                PlaylistEntry entry;
                if (ReadTrack(track, baseUri, &entry)) {
                    group.entries.push_back(std::move(entry));
                } else {
                    ++outcome.contents.skipped;
                }
            }
        }
    }
    // Reached as well when each track was skipped; the title and the skipped count are then not
    // reported.
    if (group.entries.empty()) {
        return Refused("it holds no entries");
    }
    outcome.ok = true;
    outcome.contents.groups.push_back(std::move(group));
    return outcome;
}
