// Machines that share their favorites through a sync tool that copies whole files over each
// other (the last writer wins, no conflict copy). Each machine keeps its store, its copy of the
// file and the version of the file it last saw; a save merges the file when it is not that
// version, a reload takes a changed file the same way, and every version either replaces is
// kept as a backup. The input chooses the edits, saves, reloads and copies; at its end every
// machine saves and takes the others' files until they agree. Then:
//  - all machines hold the same favorites;
//  - every favorite that was added on some machine and never deleted on any is on every
//    machine or, where a file copied over another dropped it, in some machine's backups;
//  - a merge never turns two favorites of one side into one or invents a title.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/FavoritesStore.h"
#include "store/ThreeWayMerge.h"

namespace {

constexpr const char* kFolders[] = {"Rock", "rock", "Jazz", "Talk"};
constexpr const char* kUrls[] = {"http://a", "http://b", "http://c"};

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    size_t Below(size_t count) { return (at_ < size_ ? data_[at_++] : 0) % count; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

using Records = std::vector<std::string>;

std::string RecordOf(const Favorite& f) {
    return std::string(f.folder.Text()) + "/" + f.title.Text() + "=" + f.url.Text();
}

Records Sorted(const FavoritesStore& store) {
    Records records;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        records.push_back(RecordOf(*store.Next(&p)));
    }
    std::sort(records.begin(), records.end());
    return records;
}

std::set<std::string> Titles(const FavoritesStore& store) {
    std::set<std::string> titles;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        const Favorite* f = store.Next(&p);
        if (!f->IsFolderMarker()) {
            titles.insert(f->title.Text());
        }
    }
    return titles;
}

// Each title's folder (letter case folded), empty for a title in more than one record.
std::map<std::string, std::string> Places(const FavoritesStore& store) {
    std::map<std::string, std::string> places;
    std::set<std::string> repeated;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        const Favorite* f = store.Next(&p);
        if (f->IsFolderMarker()) {
            continue;
        }
        std::string folder = f->folder.Text();
        for (char& c : folder) {
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        if (!places.emplace(f->title.Text(), folder).second) {
            repeated.insert(f->title.Text());
        }
    }
    for (const std::string& title : repeated) {
        places[title].clear();
    }
    return places;
}

void Copy(const FavoritesStore& from, FavoritesStore& to) {
    to.CopyFrom(from);
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "sync merge: %s\n", what);
    std::abort();
}

struct Machine {
    FavoritesStore store;
    FavoritesStore disk;  // its copy of the shared file
    FavoritesStore seen;  // the version of the file it last read or wrote
};

class World {
public:
    explicit World(size_t machines) {
        for (size_t i = 0; i < machines; ++i) {
            machines_.push_back(std::make_unique<Machine>());
        }
    }

    size_t Count() const { return machines_.size(); }
    Machine& At(size_t i) { return *machines_[i]; }

    void Add(Machine& m, const char* folder, const char* url) {
        Favorite f;
        const std::string title = "t" + std::to_string(++titles_);
        f.title = SharedString(title.c_str());
        f.folder = SharedString(folder);
        f.url = SharedString(url);
        m.store.Append(f);
        added_.insert(title);
    }
    void Delete(Machine& m, size_t index) {
        if (Favorite* f = Nth(m.store, index)) {
            Forget(*f);
            m.store.Delete(f);
        }
    }
    void Edit(Machine& m, size_t index, const char* url) {
        if (Favorite* f = Nth(m.store, index)) {
            Favorite edited(*f);
            edited.url = SharedString(url);
            *f = edited;
        }
    }
    void RenameFolder(Machine& m, const char* from, const char* to) {
        for (ListPosition p = m.store.HeadPosition(); p != nullptr;) {
            if (std::string(m.store.Next(&p)->folder.Text()) == to) {
                return;  // the store refuses a rename onto a folder that is there
            }
        }
        for (ListPosition p = m.store.HeadPosition(); p != nullptr;) {
            Favorite* f = m.store.Next(&p);
            if (std::string(f->folder.Text()) == from) {
                Favorite moved(*f);
                moved.folder = SharedString(to);
                *f = moved;
            }
        }
    }
    void DeleteFolder(Machine& m, const char* folder) {
        std::vector<Favorite*> doomed;
        for (ListPosition p = m.store.HeadPosition(); p != nullptr;) {
            Favorite* f = m.store.Next(&p);
            if (std::string(f->folder.Text()) == folder) {
                doomed.push_back(f);
            }
        }
        for (Favorite* f : doomed) {
            Forget(*f);
            m.store.Delete(f);
        }
    }

    void Save(Machine& m) {
        if (Sorted(m.disk) != Sorted(m.seen)) {
            KeepBackup(m.seen);
            Merge(m.seen, m.store, m.disk);
        }
        KeepBackup(m.disk);
        Copy(m.store, m.disk);
        Copy(m.store, m.seen);
    }
    void Reload(Machine& m) {
        if (Sorted(m.disk) == Sorted(m.seen)) {
            return;
        }
        const MergeOutcome outcome = Merge(m.seen, m.store, m.disk);
        KeepBackup(m.seen);
        Copy(m.disk, m.seen);
        if (outcome.differsFromTheirs) {
            Save(m);
        }
    }
    // The sync tool: from's file over to's, no questions asked.
    void Carry(Machine& from, Machine& to) { Copy(from.disk, to.disk); }

    void Check() {
        const Records first = Sorted(At(0).store);
        for (size_t i = 1; i < Count(); ++i) {
            if (Sorted(At(i).store) != first) {
                Fail("the machines do not agree after syncing");
            }
        }
        const std::set<std::string> held = Titles(At(0).store);
        for (const std::string& title : added_) {
            if (deleted_.count(title) == 0 && held.count(title) == 0 &&
                backedUp_.count(title) == 0) {
                Fail("a favorite nobody deleted is gone without a backup");
            }
        }
        for (const std::string& title : held) {
            if (added_.count(title) == 0) {
                Fail("a merge invented a favorite");
            }
        }
    }

private:
    static Favorite* Nth(FavoritesStore& store, size_t index) {
        if (store.Count() == 0) {
            return nullptr;
        }
        index %= static_cast<size_t>(store.Count());
        ListPosition p = store.HeadPosition();
        Favorite* f = store.Next(&p);
        while (index-- > 0) {
            f = store.Next(&p);
        }
        return f->IsFolderMarker() ? nullptr : f;
    }
    void Forget(const Favorite& f) {
        if (!f.IsFolderMarker()) {
            deleted_.insert(f.title.Text());
        }
    }
    void KeepBackup(const FavoritesStore& version) {
        for (const std::string& title : Titles(version)) {
            backedUp_.insert(title);
        }
    }
    static MergeOutcome Merge(const FavoritesStore& base, FavoritesStore& ours,
                              const FavoritesStore& theirs) {
        FavoritesStore before;
        before.CopyFrom(ours);
        const std::set<std::string> oursTitles = Titles(ours);
        const std::set<std::string> theirTitles = Titles(theirs);
        const MergeOutcome outcome = MergeThreeWays(base, ours, theirs);
        // What a merge holds comes from one side or the other.
        for (const std::string& title : Titles(ours)) {
            if (oursTitles.count(title) == 0 && theirTitles.count(title) == 0) {
                Fail("a merge made up a title");
            }
        }
        // A favorite both sides hold in the same folder is never dropped (one title may be
        // in two folders, each deleted on one side).
        const auto oursPlaces = Places(before);
        const auto theirPlaces = Places(theirs);
        const auto afterPlaces = Places(ours);
        for (const auto& [title, folder] : oursPlaces) {
            const auto their = theirPlaces.find(title);
            if (their != theirPlaces.end() && their->second == folder && !folder.empty() &&
                afterPlaces.count(title) == 0) {
                Fail("a merge dropped what both sides hold");
            }
        }
        return outcome;
    }

    std::vector<std::unique_ptr<Machine>> machines_;
    int titles_ = 0;
    std::set<std::string> added_;
    std::set<std::string> deleted_;
    std::set<std::string> backedUp_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    World world(2 + input.Below(2));
    for (int step = 0; step < 200 && !input.AtEnd(); ++step) {
        Machine& m = world.At(input.Below(world.Count()));
        switch (input.Below(9)) {
            case 0:
            case 1: {
                const char* folder = kFolders[input.Below(4)];
                world.Add(m, folder, kUrls[input.Below(3)]);
                break;
            }
            case 2:
                world.Delete(m, input.Below(64));
                break;
            case 3: {
                const size_t index = input.Below(64);
                world.Edit(m, index, kUrls[input.Below(3)]);
                break;
            }
            case 4: {
                const char* from = kFolders[input.Below(4)];
                world.RenameFolder(m, from, kFolders[input.Below(4)]);
                break;
            }
            case 5:
                world.DeleteFolder(m, kFolders[input.Below(4)]);
                break;
            case 6:
                world.Save(m);
                break;
            case 7:
                world.Reload(m);
                break;
            case 8:
                world.Carry(m, world.At(input.Below(world.Count())));
                break;
        }
    }
    // Everyone saves and takes everyone else's file, round after round, until they agree.
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < world.Count(); ++i) {
            world.Save(world.At(i));
            for (size_t j = 0; j < world.Count(); ++j) {
                if (j != i) {
                    world.Carry(world.At(i), world.At(j));
                    world.Reload(world.At(j));
                }
            }
        }
    }
    world.Check();
    return 0;
}
