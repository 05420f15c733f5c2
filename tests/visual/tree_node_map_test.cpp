// The tree's node map answers "the first node in map order" exactly as a walk over the
// library's IdMap (17 chains, newest first within a chain) does, while finding folders by
// name without reading every node.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "mjplatform/crt.h"
#include "support/IdMap.h"
#include "visual/TreeNodeMap.h"

namespace {

// Feeds the same random additions and removals to a TreeNodeMap and to a plain IdMap model, and
// compares their counts and searches after each step. The model walks its map from the start and
// returns the first match, so it defines which of several equal entries has to be found. Two
// further tests use fixed nodes for what the random run leaves out, since its handles only grow: a
// node entered twice and a node below earlier ones. The Favorite pointers are made-up addresses,
// which these tests compare but never read through.
constexpr DWORD kNoNode = 0xFFFFFFFF;

// The node map as a plain IdMap, searched by walking it.
class WalkedMap {
public:
    void AddFolder(DWORD node, const std::string& name) {
        // The value 0 marks the node as a folder, and its name is kept beside the map in names_.
        map_.Slot(node) = 0;
        names_[node] = name;
    }
    void AddFavorite(DWORD node, Favorite* favorite) {
        map_.Slot(node) = reinterpret_cast<IdMapValue>(favorite);
    }
    void Remove(DWORD node) {
        map_.Remove(node);
        // Erasing a favorite's node here does nothing, as only folders have a name.
        names_.erase(node);
    }
    DWORD FindFolder(const char* name) const {
        for (MapPosition pos = map_.StartPosition(); pos != nullptr;) {
            UINT node;
            IdMapValue value;
            map_.Next(pos, node, value);
            // The test for 0 has to come first: names_.at throws for a node without a name, and
            // favorites have none.
            if (value == 0 && _stricmp(names_.at(node).c_str(), name) == 0) {
                return node;
            }
        }
        return kNoNode;
    }
    DWORD FindFavorite(const Favorite* favorite) const {
        for (MapPosition pos = map_.StartPosition(); pos != nullptr;) {
            UINT node;
            IdMapValue value;
            map_.Next(pos, node, value);
            if (value == reinterpret_cast<IdMapValue>(favorite)) {
                return node;
            }
        }
        return kNoNode;
    }
    int Count() const { return map_.Count(); }

private:
    IdMap map_;
    std::map<DWORD, std::string> names_;
};

TEST(TreeNodeMapTest, FindsWhatAWalkOverTheIdMapFinds) {
    const char* names[] = {"Music", "music", "MUSIC", "News", "Radio", "radio"};
    std::vector<Favorite*> favorites;
    // Gives 0x1000, 0x1010 and so on up to 0x1040. None is 0, which the model would take for a
    // folder.
    for (int i = 0; i < 5; ++i) {
        favorites.push_back(reinterpret_cast<Favorite*>(static_cast<uintptr_t>(0x1000 + 16 * i)));
    }
    // The fixed seed repeats the same sequence on each run, so a step number in a failure message
    // can be reached again.
    std::mt19937 random(12345);
    TreeNodeMap map;
    WalkedMap walked;
    std::vector<DWORD> nodes;
    DWORD next = 1;
    for (int step = 0; step < 4000; ++step) {
        // 0 to 3 adds a folder, 4 to 7 a favorite, and 8 or 9 removes a node, so the maps keep
        // growing and the few names and favorites occur many times.
        const unsigned choice = random() % 10;
        if (choice < 4) {
            const char* name = names[random() % 6];
            map.AddFolder(next, name);
            walked.AddFolder(next, name);
            nodes.push_back(next++);
        } else if (choice < 8) {
            Favorite* favorite = favorites[random() % favorites.size()];
            map.AddFavorite(next, favorite);
            walked.AddFavorite(next, favorite);
            nodes.push_back(next++);
        } else if (!nodes.empty()) {
            const size_t at = random() % nodes.size();
            map.Remove(nodes[at]);
            walked.Remove(nodes[at]);
            // Both maps have dropped the node by now; erasing it here last keeps nodes to those
            // still present.
            nodes.erase(nodes.begin() + static_cast<ptrdiff_t>(at));
        }
        // Handles jump now and then, as when other trees take some.
        next += random() % 3 == 0 ? random() % 40 : 0;
        ASSERT_EQ(walked.Count(), map.Count()) << step;
        // "Other" is never added, so both sides have to answer kNoNode for it.
        for (const char* name : {"music", "NEWS", "Radio", "Other"}) {
            ASSERT_EQ(walked.FindFolder(name), map.FindFolder(name)) << step << " " << name;
        }
        for (Favorite* favorite : favorites) {
            ASSERT_EQ(walked.FindFavorite(favorite), map.FindFavorite(favorite)) << step;
        }
    }
}

TEST(TreeNodeMapTest, CountsFoldersAndForgetsEverythingWhenCleared) {
    TreeNodeMap map;
    auto* favorite = reinterpret_cast<Favorite*>(static_cast<uintptr_t>(0x2000));
    map.AddFolder(1, "Music");
    map.AddFavorite(2, favorite);
    map.AddFolder(3, "News");
    EXPECT_EQ(2, map.FolderCount());
    // Starts as a pointer that is not null, so the null seen below for a folder must have been
    // written by Lookup.
    Favorite* found = reinterpret_cast<Favorite*>(1);
    EXPECT_TRUE(map.Lookup(1, &found));
    EXPECT_EQ(nullptr, found);
    EXPECT_TRUE(map.Lookup(2, &found));
    EXPECT_EQ(favorite, found);
    EXPECT_FALSE(map.Lookup(9, &found));
    // A node entered again replaces its entry.
    map.AddFavorite(3, favorite);
    // Node 3 was the folder News and is now a favorite, so the count falls from 2 to 1 and the
    // name is no longer found.
    EXPECT_EQ(1, map.FolderCount());
    EXPECT_EQ(kNoNode, map.FindFolder("news"));
    map.Clear();
    EXPECT_EQ(0, map.Count());
    EXPECT_EQ(0, map.FolderCount());
    EXPECT_EQ(kNoNode, map.FindFolder("Music"));
    EXPECT_EQ(kNoNode, map.FindFavorite(favorite));
}

// Handles usually grow, but a node below the last one (another tree took handles in between and
// gave them back) is still filed, found and removed.
TEST(TreeNodeMapTest, FilesANodeBelowTheLastOne) {
    TreeNodeMap map;
    auto* first = reinterpret_cast<Favorite*>(static_cast<uintptr_t>(0x3000));
    auto* second = reinterpret_cast<Favorite*>(static_cast<uintptr_t>(0x3010));
    map.AddFolder(40, "Music");
    map.AddFavorite(60, first);
    // 50 arrives after 60, and then 20 arrives below even the first node, 40.
    map.AddFavorite(50, second);
    map.AddFolder(20, "News");
    Favorite* found = nullptr;
    ASSERT_TRUE(map.Lookup(50, &found));
    EXPECT_EQ(second, found);
    EXPECT_EQ(20u, map.FindFolder("news"));
    EXPECT_EQ(50u, map.FindFavorite(second));
    map.Remove(50);
    EXPECT_FALSE(map.Lookup(50, &found));
    EXPECT_TRUE(map.Lookup(60, &found));
    EXPECT_EQ(first, found);
    EXPECT_EQ(3, map.Count());
}

}  // namespace
