// The favorites tree's node map: node handle to favorite, with null for folder nodes. Favorites
// are owned by the manager's store and are not referenced.
//
// Lookups that pick "the first node in map order" keep the order of the library's IdMap (17
// chains by key, the newest entry first within a chain), so the answers are those a walk over
// such a map gives. The entries themselves are kept sorted by node handle: the tree hands out
// handles in increasing order, so a rebuild only appends, and a cleared map keeps its room for
// the next rebuild. Folder nodes are also filed under their case-folded name, so that inserting
// and finding a folder take constant time however large the tree is.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "mjplatform/types.h"

class Favorite;

class TreeNodeMap {
public:
    // A folder node with the name as its text.
    void AddFolder(DWORD node, const char* name);
    void AddFavorite(DWORD node, Favorite* favorite);
    // True and the favorite (null for a folder node) when the node is in the map.
    bool Lookup(DWORD node, Favorite** favorite) const;
    void Remove(DWORD node);
    void Clear();

    // The first folder node in map order whose name equals name ignoring case; -1 if none.
    DWORD FindFolder(const char* name) const;
    // The first node in map order of that favorite; -1 if none.
    DWORD FindFavorite(const Favorite* favorite) const;
    int FolderCount() const { return folderCount_; }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        DWORD node;
        Favorite* favorite;
        unsigned serial;  // insertion order, for the newest-first rule
    };
    // The entry of node, or null.
    const Entry* Find(DWORD node) const;
    // Files an entry for a node not in the map.
    void Insert(const Entry& entry);
    // Takes node out, unless it comes after every node in the map.
    void RemoveUnlessNew(DWORD node);
    // Whether a comes before b in the IdMap's walk.
    static bool Precedes(const Entry& a, const Entry& b);
    static std::string Fold(const char* name);

    std::vector<Entry> entries_;  // sorted by node
    std::unordered_map<std::string, std::vector<DWORD>> foldersByName_;
    std::unordered_map<DWORD, std::string> folderNames_;  // folder node -> its folded name
    int folderCount_ = 0;
    unsigned nextSerial_ = 0;
};
