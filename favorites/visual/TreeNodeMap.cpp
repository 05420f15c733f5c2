/*
 * Maps tree nodes to favorites or folders in a sorted vector, with two hash maps that file folder
 * nodes by folded name and remember each node's name for removal. Adding first clears out an old
 * entry for the same handle, then inserts and numbers the new one. Searches by name or favorite
 * may meet several matches and pick the one that Precedes puts first, not the lowest handle.
 */
#include "visual/TreeNodeMap.h"

#include <algorithm>

#include "mjplatform/crt.h"

namespace {

constexpr DWORD kNoNode = 0xFFFFFFFF;
constexpr DWORD kMapChains = 17;  // the IdMap's fixed number of chains

}  // namespace

std::string TreeNodeMap::Fold(const char* name) {
    // Folded as _stricmp compares: ASCII letters only, never a trail byte.
    std::string folded(name != nullptr ? name : "");
    _strlwr(folded.data());
    return folded;
}

// Chain number decides first, then age. Nodes 18 and 35 both fall in chain 1 (remainder of 17), so
// the later added one wins, while node 34 in chain 0 comes before both.
bool TreeNodeMap::Precedes(const Entry& a, const Entry& b) {
    if (a.node % kMapChains != b.node % kMapChains) {
        return a.node % kMapChains < b.node % kMapChains;
    }
    return a.serial > b.serial;
}

const TreeNodeMap::Entry* TreeNodeMap::Find(DWORD node) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), node,
                                     [](const Entry& e, DWORD n) { return e.node < n; });
    return at != entries_.end() && at->node == node ? &*at : nullptr;
}

void TreeNodeMap::Insert(const Entry& entry) {
    // A handle above the last one keeps the vector sorted when appended; only others pay for a
    // search and for shifting entries.
    if (entries_.empty() || entries_.back().node < entry.node) {
        entries_.push_back(entry);
        return;
    }
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.node,
                                     [](const Entry& e, DWORD n) { return e.node < n; });
    entries_.insert(at, entry);
}

void TreeNodeMap::RemoveUnlessNew(DWORD node) {
    // A node after the last one cannot be in the map: the usual case, without a search.
    if (!entries_.empty() && entries_.back().node >= node) {
        Remove(node);
    }
}

void TreeNodeMap::AddFolder(DWORD node, const char* name) {
    // Insert does not look for duplicates, so a handle in use again must lose its old entry and
    // its old folder name here.
    RemoveUnlessNew(node);
    Insert(Entry{node, nullptr, nextSerial_++});
    std::string folded = Fold(name);
    foldersByName_[folded].push_back(node);
    folderNames_.emplace(node, std::move(folded));
    ++folderCount_;
}

void TreeNodeMap::AddFavorite(DWORD node, Favorite* favorite) {
    RemoveUnlessNew(node);
    Insert(Entry{node, favorite, nextSerial_++});
}

bool TreeNodeMap::Lookup(DWORD node, Favorite** favorite) const {
    const Entry* found = Find(node);
    if (found == nullptr) {
        return false;
    }
    if (favorite != nullptr) {
        *favorite = found->favorite;
    }
    return true;
}

void TreeNodeMap::Remove(DWORD node) {
    const Entry* found = Find(node);
    if (found == nullptr) {
        return;
    }
    if (found->favorite == nullptr) {
        const auto name = folderNames_.find(node);
        if (name != folderNames_.end()) {
            auto& nodes = foldersByName_[name->second];
            nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
            if (nodes.empty()) {
                // The key is read from folderNames_, so that map's element may only be erased
                // afterwards.
                foldersByName_.erase(name->second);
            }
            folderNames_.erase(name);
        }
        --folderCount_;
    }
    // Erased last, since found points into this vector and its distance from the start gives the
    // index.
    entries_.erase(entries_.begin() + (found - entries_.data()));
}

void TreeNodeMap::Clear() {
    entries_.clear();
    foldersByName_.clear();
    folderNames_.clear();
    // nextSerial_ runs on after a clear; only the relative order of serials matters.
    folderCount_ = 0;
}

DWORD TreeNodeMap::FindFolder(const char* name) const {
    const auto found = foldersByName_.find(Fold(name));
    if (found == foldersByName_.end()) {
        return kNoNode;
    }
    const Entry* best = nullptr;
    for (DWORD node : found->second) {
        const Entry* entry = Find(node);
        if (entry != nullptr && (best == nullptr || Precedes(*entry, *best))) {
            best = entry;
        }
    }
    return best != nullptr ? best->node : kNoNode;
}

DWORD TreeNodeMap::FindFavorite(const Favorite* favorite) const {
    const Entry* best = nullptr;
    for (const Entry& entry : entries_) {
        // Folder entries hold null, so without the second test a null favorite would match the
        // folders. The whole vector is scanned, as there is no index by favorite.
        if (entry.favorite == favorite && favorite != nullptr &&
            (best == nullptr || Precedes(entry, *best))) {
            best = &entry;
        }
    }
    return best != nullptr ? best->node : kNoNode;
}
