/*
 * Turns a browser's bookmark file into groups of entries, one group per folder path. ReadBookmarks
 * lets libxml2 build a tree and hands it to a Walker, which goes through it in document order and
 * fills the outcome's contents directly. Order matters: a heading is remembered until the next
 * list, which then becomes that folder. A file that yields no group is reported as an error.
 */
#include "playlists/BookmarksReader.h"

#include <libxml/HTMLparser.h>

#include <cctype>
#include <climits>
#include <map>
#include <memory>
#include <optional>

#include "playlists/EntryText.h"
#include "playlists/XmlText.h"

namespace {

// Deeper than any browser nests folders; libxml2 keeps its trees shallower than this anyway.
constexpr int kDeepest = 512;

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Compares the text before the first colon without regard to case, so "JavaScript:void(0)" is
// skipped, while a link without a colon is kept. The caller has already trimmed the link; leading
// white space would spoil the match.
bool IsSkippedLink(const std::string& url) {
    std::string scheme;
    for (const char c : url) {
        if (c == ':') {
            return scheme == "javascript" || scheme == "data" || scheme == "place";
        }
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return false;
}

// Carries the current folder path and the last unused heading through the recursion. Both are
// members because a heading and its list may sit at different depths of the tree.
class Walker {
public:
    explicit Walker(PlaylistContents& contents) : contents_(contents) {}

    void Walk(const xmlNode* node, int depth) {
        if (depth > kDeepest) {
            return;
        }
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            const std::string name = ElementName(child);
            if (name == "h3") {
                pendingFolder_ = ValidUtf8(NodeText(child));
            } else if (name == "dl") {
                // A folder's list follows its heading, inside the same <DT> or after it.
                const bool opensFolder = pendingFolder_.has_value();
                // For a heading "News" followed by a list, path_ grows by "News" during the inner
                // walk and shrinks again afterwards. A list without a heading, such as the
                // outermost one, adds no level, so its bookmarks belong to the enclosing path.
                if (opensFolder) {
                    path_.push_back(*pendingFolder_);
                    // Cleared before the descent, or a nested list without a heading would open
                    // the same folder again.
                    pendingFolder_.reset();
                }
                Walk(child, depth + 1);
                if (opensFolder) {
                    path_.pop_back();
                }
            } else if (name == "a") {
                AddBookmark(child);
            } else if (name == "h1" && contents_.title.empty()) {
                contents_.title = ValidUtf8(NodeText(child));
            } else if (!name.empty()) {
                Walk(child, depth + 1);
            }
        }
    }

private:
    void AddBookmark(const xmlNode* link) {
        const std::string href = OneLineText(AttributeValue(link, "href"));
        if (href.empty() || IsSkippedLink(href)) {
            ++contents_.skipped;
            return;
        }
        PlaylistEntry entry;
        entry.url = AbsoluteLocation(ValidUtf8(href), "");
        entry.title = ValidUtf8(NodeText(link));
        // A file: link that names no absolute path comes back empty and counts as skipped too.
        if (entry.url.empty()) {
            ++contents_.skipped;
            return;
        }
        GroupFor(path_).entries.push_back(std::move(entry));
    }

    // Bookmarks of one folder stay together in the order the file first names the folder.
    PlaylistGroup& GroupFor(const std::vector<std::string>& path) {
        const auto found = groupIndex_.find(path);
        if (found != groupIndex_.end()) {
            return contents_.groups[found->second];
        }
        // The index is the size before the push, 0 for the first folder. The map holds indexes
        // because growing the vector can move the groups; for the same reason the returned
        // reference is good only until the next group is added.
        groupIndex_.emplace(path, contents_.groups.size());
        contents_.groups.push_back({path, {}});
        return contents_.groups.back();
    }

    PlaylistContents& contents_;
    std::vector<std::string> path_;
    std::optional<std::string> pendingFolder_;
    std::map<std::vector<std::string>, size_t> groupIndex_;
};

}  // namespace

ReadOutcome ReadBookmarks(std::string_view bytes) {
    ReadOutcome outcome;
    // The parser takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        outcome.error = "it is too large";
        return outcome;
    }
    std::unique_ptr<xmlDoc, DocumentDeleter> document(htmlReadMemory(
        bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER));
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (root == nullptr) {
        outcome.error = "it is no bookmark file";
        return outcome;
    }
    Walker walker(outcome.contents);
    // libxml2 gives xmlDoc and xmlNode the same leading fields, so the document can be walked as a
    // node. Starting here rather than at root lets the root element itself be examined as a child.
    walker.Walk(reinterpret_cast<const xmlNode*>(document.get()), 0);
    if (outcome.contents.groups.empty()) {
        outcome.error = "it holds no bookmarks";
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
