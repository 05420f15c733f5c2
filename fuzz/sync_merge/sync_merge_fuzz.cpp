// Machines that share their favorites through a sync tool that copies whole files over each
// other (the last writer wins, no conflict copy). Each machine keeps its store, its copy of the
// file, the version of the file it last saw and its copies of every machine's change log (its
// own the only one it writes). A save merges the file when it is not the version seen, a reload
// takes a changed file the same way, each then makes the logged changes the store does not show
// again, and every version either replaces is kept as a backup; a save appends this machine's
// changes to its log, which it compacts against what the others' logs say they have taken in.
// The input chooses the edits, saves, reloads and the copies of files and logs; at its end
// every machine saves and takes the others' files and logs until they agree. Then:
//  - all machines hold the same favorites;
//  - every favorite that was added on some machine and never deleted on any is on every
//    machine or, where a file copied over another dropped it, in some machine's backups;
//  - a merge never turns two favorites of one side into one or invents a title.
// Files are versions in memory, told apart by number as the file system tells files apart by
// inode; the logs travel as their text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/ChangeLog.h"
#include "store/FavoritesStore.h"
#include "store/ThreeWayMerge.h"

namespace {

constexpr const char* kFolders[] = {"Rock", "rock", "Jazz", "Talk"};
constexpr const char* kUrls[] = {"http://a", "http://b", "http://c"};
constexpr size_t kSteps = 200;
constexpr size_t kMaxMachines = 3;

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

// Titles are "t" and a number below this, given out one per add.
constexpr size_t kTitles = kSteps + 1;

size_t TitleNumber(const Favorite& f) {
    return static_cast<size_t>(std::atoi(f.title.Text() + 1));
}

// Which titles a store holds, by number.
std::vector<bool> Titles(const FavoritesStore& store) {
    std::vector<bool> titles(kTitles);
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        const Favorite* f = store.Next(&p);
        if (!f->IsFolderMarker()) {
            titles[TitleNumber(*f)] = true;
        }
    }
    return titles;
}

constexpr int kNowhere = -1;
constexpr int kSeveral = -2;

// Each title's folder (letter case folded, as a number), kSeveral for a title in more than one
// record.
std::vector<int> Places(const FavoritesStore& store) {
    std::vector<int> places(kTitles, kNowhere);
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        const Favorite* f = store.Next(&p);
        if (f->IsFolderMarker()) {
            continue;
        }
        const char first = f->folder.Text()[0];
        const int folder = first == 'R' || first == 'r' ? 0 : first;  // Rock, rock, Jazz, Talk
        int& place = places[TitleNumber(*f)];
        place = place == kNowhere ? folder : kSeveral;
    }
    return places;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "sync merge: %s\n", what);
    std::abort();
}

// The records in the store's order, as a file holds them.
std::string ContentOf(const FavoritesStore& store) {
    std::string content;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        content += RecordOf(*store.Next(&p));
        content += '\n';
    }
    return content;
}

// One version of the favorites file.
struct Version {
    long number = 0;
    std::string content;  // what a reader compares, as it compares the file's bytes
    FavoritesStore store;
};
using VersionPointer = std::shared_ptr<const Version>;

// A change log as written, and as a reader parses that text back.
struct Log {
    std::string text;
    ChangeLogFile parsed;
};
using LogPointer = std::shared_ptr<const Log>;

struct Machine {
    std::string name;
    FavoritesStore store;
    VersionPointer disk;  // its copy of the shared file
    VersionPointer seen;  // the version of the file it last read or wrote
    // Its copies of the change logs by machine name; its own is the one it writes.
    std::map<std::string, LogPointer> logs;
    std::map<std::string, long long> taken;  // how far it has taken in each other log
};

class World {
public:
    explicit World(size_t machines) : now_(std::time(nullptr)) {
        const VersionPointer nothing = std::make_shared<const Version>();
        for (size_t i = 0; i < machines; ++i) {
            auto m = std::make_unique<Machine>();
            m->name = std::string("machine") + static_cast<char>('a' + i);
            m->disk = nothing;
            m->seen = nothing;
            machines_.push_back(std::move(m));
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
        const std::vector<LoggedChange> changes = ChangesBetween(m.seen->store, m.store);
        if (m.disk != m.seen) {
            KeepBackup(m.seen);
            Merge(m.seen->store, m.store, m.disk->store);
            ApplyLogs(m);
        }
        KeepBackup(m.disk);
        auto written = std::make_shared<Version>();
        written->number = ++versions_;
        written->store.CopyFrom(m.store);
        written->content = ContentOf(m.store);
        m.disk = written;
        m.seen = written;
        WriteLog(m, changes);
    }
    void Reload(Machine& m) {
        bool mustSave = false;
        if (m.disk->content == m.seen->content) {
            m.seen = m.disk;  // the same text, written again elsewhere
        } else {
            const MergeOutcome outcome = Merge(m.seen->store, m.store, m.disk->store);
            KeepBackup(m.seen);
            m.seen = m.disk;
            mustSave = outcome.differsFromTheirs;
        }
        if (ApplyLogs(m) != 0) {
            mustSave = true;
        }
        if (mustSave) {
            Save(m);
        }
    }
    // The sync tool: from's file over to's, no questions asked.
    void Carry(Machine& from, Machine& to) { to.disk = from.disk; }
    // The sync tool bringing from's own log to another machine (a log has one writer, so no
    // other copy of it is ever newer).
    void CarryLog(Machine& from, Machine& to) {
        if (&from != &to) {
            const auto log = from.logs.find(from.name);
            if (log != from.logs.end()) {
                to.logs[from.name] = log->second;
            }
        }
    }

    bool Agree() const {
        const Records first = Sorted(machines_[0]->store);
        for (size_t i = 1; i < Count(); ++i) {
            if (Sorted(machines_[i]->store) != first) {
                return false;
            }
        }
        return true;
    }

    void Check() {
        if (!Agree()) {
            Fail("the machines do not agree after syncing");
        }
        const std::vector<bool> held = Titles(At(0).store);
        for (size_t title = 1; title <= static_cast<size_t>(titles_); ++title) {
            if (!deleted_[title] && !held[title] && !backedUp_[title]) {
                Fail("a favorite nobody deleted is gone without a backup");
            }
        }
        for (size_t title = static_cast<size_t>(titles_) + 1; title < kTitles; ++title) {
            if (held[title]) {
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
            deleted_[TitleNumber(f)] = true;
        }
    }
    void KeepBackup(const VersionPointer& version) {
        const size_t number = static_cast<size_t>(version->number);
        if (number == 0) {
            return;  // no file
        }
        if (backedUpVersions_.size() <= number) {
            backedUpVersions_.resize(number + 1);
        }
        if (backedUpVersions_[number]) {
            return;  // kept whole already
        }
        backedUpVersions_[number] = true;
        const std::vector<bool> titles = Titles(version->store);
        for (size_t t = 0; t < kTitles; ++t) {
            if (titles[t]) {
                backedUp_[t] = true;
            }
        }
    }
    // Makes m's store show the logs' changes, as every load, reload and merge does; how many
    // it made.
    int ApplyLogs(Machine& m) {
        std::vector<const ChangeLogFile*> logs;
        for (const auto& [name, log] : m.logs) {
            logs.push_back(&log->parsed);
        }
        const int applied = ApplyLoggedChanges(m.store, logs, now_);
        for (const ChangeLogFile* log : logs) {
            if (log->machine != m.name) {
                long long& taken = m.taken[log->machine];
                taken = std::max(taken, log->Newest());
            }
        }
        return applied;
    }
    void WriteLog(Machine& m, const std::vector<LoggedChange>& changes) {
        std::vector<const ChangeLogFile*> others;
        ChangeLogFile none;
        none.machine = m.name;
        const ChangeLogFile* own = &none;
        for (const auto& [name, log] : m.logs) {
            if (name != m.name) {
                others.push_back(&log->parsed);
            } else {
                own = &log->parsed;
            }
        }
        const ChangeLogFile compacted = CompactedLog(*own, changes, m.taken, others, now_);
        auto log = std::make_shared<Log>();
        log->text = LogText(compacted.changes, compacted.seen);
        // What others read is the text: it must give back what was written.
        log->parsed = ParseLogFile(m.name, log->text);
        if (log->parsed.changes.size() != compacted.changes.size() ||
            log->parsed.seen != compacted.seen) {
            Fail("a change log does not read back as written");
        }
        m.logs[m.name] = log;
    }
    static MergeOutcome Merge(const FavoritesStore& base, FavoritesStore& ours,
                              const FavoritesStore& theirs) {
        const std::vector<bool> oursTitles = Titles(ours);
        const std::vector<bool> theirTitles = Titles(theirs);
        const std::vector<int> oursPlaces = Places(ours);
        const std::vector<int> theirPlaces = Places(theirs);
        const MergeOutcome outcome = MergeThreeWays(base, ours, theirs);
        // What a merge holds comes from one side or the other.
        const std::vector<bool> after = Titles(ours);
        for (size_t t = 0; t < kTitles; ++t) {
            if (after[t] && !oursTitles[t] && !theirTitles[t]) {
                Fail("a merge made up a title");
            }
        }
        // A favorite both sides hold in the same folder is never dropped (one title may be
        // in two folders, each deleted on one side).
        for (size_t t = 0; t < kTitles; ++t) {
            if (oursPlaces[t] >= 0 && theirPlaces[t] == oursPlaces[t] && !after[t]) {
                Fail("a merge dropped what both sides hold");
            }
        }
        return outcome;
    }

    std::vector<std::unique_ptr<Machine>> machines_;
    const time_t now_;
    int titles_ = 0;
    long versions_ = 0;
    std::vector<bool> deleted_ = std::vector<bool>(kTitles);
    std::vector<bool> backedUp_ = std::vector<bool>(kTitles);
    std::vector<bool> backedUpVersions_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    World world(2 + input.Below(kMaxMachines - 1));
    for (size_t step = 0; step < kSteps && !input.AtEnd(); ++step) {
        Machine& m = world.At(input.Below(world.Count()));
        switch (input.Below(10)) {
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
            case 9:
                world.CarryLog(m, world.At(input.Below(world.Count())));
                break;
        }
    }
    // Everyone saves and takes everyone else's file and log, round after round, until they
    // agree.
    for (int round = 0; round < 4 && (round == 0 || !world.Agree()); ++round) {
        for (size_t i = 0; i < world.Count(); ++i) {
            world.Save(world.At(i));
            for (size_t j = 0; j < world.Count(); ++j) {
                if (j != i) {
                    world.CarryLog(world.At(i), world.At(j));
                    world.Carry(world.At(i), world.At(j));
                    world.Reload(world.At(j));
                }
            }
        }
    }
    world.Check();
    return 0;
}
