/*
 * Brings the changes two stores made since their common base together in ours, which is changed in
 * place. Folder renames are worked out first, by comparing either side with the base, and applied
 * to all three lists of entries, so that a favorite keeps one key even when its folder was
 * renamed. The keys then pair the entries, and comparing paired contents with the base tells which
 * side changed what. Decisions are gathered in lists while the stores are untouched and carried
 * out together at the end, because the entries point into the stores' records.
 */
#include "store/ThreeWayMerge.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/FavoritesStore.h"

namespace {

// Folds ASCII letters only; other bytes stay as they are, so two spellings that differ in a
// non-ASCII letter's case count as two folders.
std::string Folded(const SharedString& text) {
    std::string folded(text.Text(), static_cast<size_t>(text.Length()));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool Same(const SharedString& a, const SharedString& b) {
    return a.Length() == b.Length() &&
           std::memcmp(a.Text(), b.Text(), static_cast<size_t>(a.Length())) == 0;
}

std::string Text(const SharedString& text) {
    return std::string(text.Text(), static_cast<size_t>(text.Length()));
}

// A favorite of one side, with the folder it has once the renames are applied.
struct Entry {
    // Points into the store the entry was listed from, so that record must outlive every use of
    // the entry.
    const Favorite* favorite = nullptr;
    std::string folder;  // the spelling
    std::string key;     // folded folder, title and start position, and which of equal ones
};

// What a folder renamed on one side is called there, by the base's folded name.
using Renames = std::map<std::string, std::string>;

// A favorite's title and start position, which a rename of its folder keeps.
std::string NameOf(const Favorite* favorite) {
    // The separator keeps the two texts apart: title "ab" with start "c" must not equal title "a"
    // with start "bc". Case is kept, so a title changed only in case is another name.
    return Text(favorite->title) + '\x1f' + Text(favorite->startAt);
}

struct FolderContents {
    std::string spelling;
    // A set, so favorites with equal title and start position count once; empty for a folder that
    // holds nothing but markers.
    std::set<std::string> names;  // of the favorites, markers left out
};

std::map<std::string, FolderContents> Folders(const FavoritesStore& store) {
    std::map<std::string, FolderContents> folders;
    for (ListPosition position = store.HeadPosition(); position != nullptr;) {
        const Favorite* favorite = store.Next(&position);
        FolderContents& folder = folders[Folded(favorite->folder)];
        if (folder.spelling.empty()) {
            folder.spelling = Text(favorite->folder);
        }
        if (!favorite->IsFolderMarker()) {
            folder.names.insert(NameOf(favorite));
        }
    }
    return folders;
}

// A base folder counts as renamed when the side no longer has it and exactly one folder unknown to
// the base holds all its names. With base "Rock" {A, B} and a side with "Metal" {A, B, C}, the
// result is "rock" to "Metal". If a second new folder also held A and B, the choice would be a
// guess and no rename is recorded. A change of case alone is no rename, as the folded names still
// match.
Renames RenamesOf(const std::map<std::string, FolderContents>& base, const FavoritesStore& side) {
    Renames renames;
    // Mostly every folder is still there: then nothing was renamed, and the side's contents
    // need no listing.
    std::set<std::string> folders;
    for (ListPosition position = side.HeadPosition(); position != nullptr;) {
        folders.insert(Folded(side.Next(&position)->folder));
    }
    bool gone = false;
    for (const auto& [folded, before] : base) {
        gone = gone || (!before.names.empty() && folders.count(folded) == 0);
    }
    if (!gone) {
        return renames;
    }
    const std::map<std::string, FolderContents> now = Folders(side);
    for (const auto& [folded, before] : base) {
        // A folder without favorites has no names to recognise it by: holdsAll would stay true for
        // every new folder.
        if (before.names.empty() || now.count(folded) != 0) {
            continue;
        }
        const std::string* target = nullptr;
        int candidates = 0;
        for (const auto& [newFolded, after] : now) {
            if (base.count(newFolded) != 0) {
                continue;
            }
            bool holdsAll = true;
            for (const std::string& name : before.names) {
                holdsAll = holdsAll && after.names.count(name) != 0;
            }
            if (holdsAll) {
                target = &after.spelling;
                ++candidates;
            }
        }
        if (candidates == 1) {
            renames[folded] = *target;
        }
    }
    return renames;
}

std::vector<Entry> EntriesOf(const FavoritesStore& store, const Renames& renames) {
    std::vector<Entry> entries;
    std::unordered_map<std::string, int> seen;
    for (ListPosition position = store.HeadPosition(); position != nullptr;) {
        const Favorite* favorite = store.Next(&position);
        Entry entry;
        entry.favorite = favorite;
        entry.folder = Text(favorite->folder);
        const auto renamed = renames.find(Folded(favorite->folder));
        if (renamed != renames.end()) {
            entry.folder = renamed->second;
        }
        std::string folded = entry.folder;
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        entry.key = folded + '\x1f' + NameOf(favorite);
        // The number tells equal favorites apart by their order: the first gets 0, the next 1. If
        // the base and ours hold A with url x, then A with url y, and theirs deleted the first,
        // its remaining A has number 0 and url y. So our first A is replaced by y and our second
        // removed, which leaves the one A that theirs has.
        entry.key += '\x1f' + std::to_string(seen[entry.key]++);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Title and start position are left out because entries compared here share a key. The folder is
// compared by exact spelling, so a folder changed only in case counts as an edit.
bool SameContent(const Entry& a, const Entry& b) {
    const Favorite& x = *a.favorite;
    const Favorite& y = *b.favorite;
    return a.folder == b.folder && Same(x.url, y.url) && Same(x.image, y.image) &&
           x.clipNumber == y.clipNumber && x.deleteRequested == y.deleteRequested;
}

class Merger {
public:
    Merger(const FavoritesStore& base, const FavoritesStore& ours, const FavoritesStore& theirs,
           const char* unwrittenFolder)
        : unwritten_(Folded(SharedString(unwrittenFolder))) {
        const auto baseFolders = Folders(base);
        const Renames oursRenamed = RenamesOf(baseFolders, ours);
        const Renames theirsRenamed = RenamesOf(baseFolders, theirs);
        // Every side is seen with the renames applied: ours wins where both renamed a folder.
        Renames forBase = oursRenamed;
        Renames forOurs;
        // Theirs may still use the base's name or have its own, and both must lead to our name. If
        // "Rock" became "Metal" here and "Heavy" there, theirs maps "rock" and "heavy" to "Metal",
        // and the base maps "rock" to "Metal", so all three sides meet under one key.
        Renames forTheirs = oursRenamed;
        for (const auto& [folded, name] : theirsRenamed) {
            const auto ourName = oursRenamed.find(folded);
            if (ourName != oursRenamed.end()) {
                forTheirs[Folded(SharedString(name.c_str()))] = ourName->second;
                continue;
            }
            forBase[folded] = name;
            forOurs[folded] = name;
        }
        base_ = EntriesOf(base, forBase);
        ours_ = EntriesOf(ours, forOurs);
        theirs_ = EntriesOf(theirs, forTheirs);
        // The maps hold pointers into these vectors, so they are filled only once the vectors are
        // complete; a later push_back could move the entries away.
        for (const Entry& entry : base_) {
            baseByKey_[entry.key] = &entry;
        }
        for (const Entry& entry : theirs_) {
            theirsByKey_[entry.key] = &entry;
        }
        for (const Entry& entry : ours_) {
            oursKeys_.insert(entry.key);
        }
        // A favorite of theirs that only moved with its folder is not theirs as it stands.
        for (const Entry& entry : theirs_) {
            if (entry.folder != Text(entry.favorite->folder)) {
                outcome_.differsFromTheirs = true;
            }
        }
    }

    // To be called once, with the store given to the constructor as ours: the entries point at its
    // records, some of which are deleted here, and the outcome's counts add up.
    MergeOutcome Into(FavoritesStore* ours) {
        // What becomes of each favorite of ours: kept (null), replaced by one of theirs, or
        // removed; then what is added.
        std::vector<std::pair<Favorite*, const Entry*>> replaced;
        std::vector<Favorite*> removed;
        std::vector<const Entry*> added;
        for (const Entry& our : ours_) {
            auto* record = const_cast<Favorite*>(our.favorite);
            const Entry* base = Find(baseByKey_, our.key);
            const Entry* their = Find(theirsByKey_, our.key);
            if (their != nullptr) {
                if (SameContent(our, *their)) {
                    Keep(our, &replaced);
                } else if (base != nullptr && SameContent(*base, our)) {
                    replaced.emplace_back(record, their);
                    ++outcome_.takenFromTheirs;
                } else {
                    // Ours was changed, so it stays. Theirs is added beside it only if it was
                    // edited too and leads to another url: from base u0, ours u1 and theirs u2,
                    // both u1 and u2 remain. When just the image or clip number conflicts, ours
                    // wins alone.
                    Keep(our, &replaced);
                    outcome_.differsFromTheirs = true;
                    const bool editedThere = base == nullptr || !SameContent(*base, *their);
                    if (editedThere && !Same(our.favorite->url, their->favorite->url)) {
                        added.push_back(their);
                        ++outcome_.takenFromTheirs;
                        ++outcome_.keptBeside;
                    }
                }
            } else if (base != nullptr && SameContent(*base, our)) {
                removed.push_back(record);  // deleted there
                ++outcome_.takenFromTheirs;
            } else {
                // New or edited here, so its absence from theirs does not remove it. A marker of
                // the unwritten folder is kept too, but does not make the result count as
                // different.
                Keep(our, &replaced);
                const bool unwritten =
                    our.favorite->IsFolderMarker() && Folded(our.favorite->folder) == unwritten_;
                outcome_.differsFromTheirs = outcome_.differsFromTheirs || !unwritten;
            }
        }
        for (const Entry& their : theirs_) {
            if (oursKeys_.count(their.key) != 0) {
                continue;
            }
            const Entry* base = Find(baseByKey_, their.key);
            // Unchanged there but gone here means we deleted it. Had theirs edited it since the
            // base, the edit would win over our deletion and be added below.
            if (base != nullptr && SameContent(*base, their)) {
                outcome_.differsFromTheirs = true;  // deleted here
                continue;
            }
            added.push_back(&their);
            ++outcome_.takenFromTheirs;
        }
        Apply(replaced, removed, added, ours);
        return outcome_;
    }

private:
    static const Entry* Find(const std::unordered_map<std::string, const Entry*>& map,
                             const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }

    // A favorite of ours stays; it only moves when theirs renamed its folder.
    static void Keep(const Entry& our, std::vector<std::pair<Favorite*, const Entry*>>* replaced) {
        if (our.folder != Text(our.favorite->folder)) {
            replaced->emplace_back(const_cast<Favorite*>(our.favorite), &our);
        }
    }

    static Favorite CopyOf(const Entry& entry) {
        Favorite copy(*entry.favorite);
        if (entry.folder != Text(copy.folder)) {
            copy.folder = SharedString(entry.folder.c_str());
        }
        return copy;
    }

    // Changes ours in place, so that its untouched records (and whoever points at them) stay.
    // A folder keeps a marker only while it has no favorite.
    static void Apply(const std::vector<std::pair<Favorite*, const Entry*>>& replaced,
                      const std::vector<Favorite*>& removed, const std::vector<const Entry*>& added,
                      FavoritesStore* ours) {
        // Copies first: a replacing favorite may be a record of ours (moved with its folder).
        std::vector<Favorite> replacements;
        replacements.reserve(replaced.size());
        for (const auto& change : replaced) {
            replacements.push_back(CopyOf(*change.second));
        }
        for (size_t i = 0; i < replaced.size(); ++i) {
            *replaced[i].first = replacements[i];
        }
        for (Favorite* record : removed) {
            ours->Delete(record);
        }
        for (const Entry* entry : added) {
            ours->Append(CopyOf(*entry));
        }
        // Looked up after all changes, since these may have filled or emptied a folder. Markers
        // are collected first and deleted after the walk, because a favorite may follow its
        // folder's marker in the list.
        std::set<std::string> filled;
        std::vector<Favorite*> markers;
        for (ListPosition position = ours->HeadPosition(); position != nullptr;) {
            Favorite* record = ours->Next(&position);
            if (record->IsFolderMarker()) {
                markers.push_back(record);
            } else {
                filled.insert(Folded(record->folder));
            }
        }
        std::set<std::string> marked;
        for (Favorite* marker : markers) {
            const std::string folder = Folded(marker->folder);
            // The insert fails for a second marker of the same folder, so an empty folder keeps
            // just its first one.
            if (filled.count(folder) != 0 || !marked.insert(folder).second) {
                ours->Delete(marker);
            }
        }
    }

    std::vector<Entry> base_;
    std::vector<Entry> ours_;
    std::vector<Entry> theirs_;
    std::unordered_map<std::string, const Entry*> baseByKey_;
    std::unordered_map<std::string, const Entry*> theirsByKey_;
    std::set<std::string> oursKeys_;
    const std::string unwritten_;
    MergeOutcome outcome_;
};

}  // namespace

MergeOutcome MergeThreeWays(const FavoritesStore& base, FavoritesStore& ours,
                            const FavoritesStore& theirs, const char* unwrittenFolder) {
    Merger merger(base, ours, theirs, unwrittenFolder != nullptr ? unwrittenFolder : "");
    return merger.Into(&ours);
}
