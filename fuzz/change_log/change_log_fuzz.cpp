// Two change logs read from arbitrary bytes (the input cut in two at its first NUL, or in the
// middle): what reads back must be written again as the same lines, compacting one against the
// other keeps only changes the first log holds, and applying both to a store leaves a store
// that holds only what the logs added.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "store/ChangeLog.h"
#include "store/FavoritesStore.h"

namespace {

// Entries of 120 days ago and of now, as a machine's clock gives them, fall either side of the
// 90 days at this time.
constexpr time_t kNow = 2000000000;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "change log: %s\n", what);
    std::abort();
}

using Fields =
    std::tuple<long long, bool, std::string, std::string, std::string, std::string, std::string>;

Fields FieldsOf(const LoggedChange& c) {
    return {c.time, c.add, c.folder, c.title, c.startAt, c.url, c.image};
}

void CheckReadsBack(const ChangeLogFile& log) {
    const ChangeLogFile again = ParseLogFile(log.machine, LogText(log.changes, log.seen));
    if (again.seen != log.seen || again.changes.size() != log.changes.size()) {
        Fail("a log written again does not read back whole");
    }
    for (size_t i = 0; i < log.changes.size(); ++i) {
        if (FieldsOf(again.changes[i]) != FieldsOf(log.changes[i])) {
            Fail("a logged change written again reads back different");
        }
        if (log.changes[i].folder.empty() || log.changes[i].title.empty()) {
            Fail("a change without folder or title was read");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = bytes.find('\0');
    if (cut == std::string::npos) {
        cut = bytes.size() / 2;
    }
    const ChangeLogFile own = ParseLogFile("own", bytes.substr(0, cut));
    const ChangeLogFile other =
        ParseLogFile("other", cut < bytes.size() ? bytes.substr(cut + 1) : std::string());
    CheckReadsBack(own);
    CheckReadsBack(other);

    const ChangeLogFile compacted = CompactedLog(own, {}, other.seen, {&other}, kNow);
    std::set<Fields> held;
    for (const LoggedChange& c : own.changes) {
        held.insert(FieldsOf(c));
    }
    for (const LoggedChange& c : compacted.changes) {
        if (held.count(FieldsOf(c)) == 0) {
            Fail("compacting made up a change");
        }
        if (c.time < OldestKept(kNow)) {
            Fail("compacting kept a change older than 90 days");
        }
    }
    CheckReadsBack(compacted);

    FavoritesStore store;
    ApplyLoggedChanges(store, {&own, &other}, kNow);
    std::set<std::string> added;
    for (const ChangeLogFile* log : {&own, &other}) {
        for (const LoggedChange& c : log->changes) {
            if (c.add) {
                // As the store keeps it, cut to its limits.
                Favorite f;
                f.title = SharedString(c.title.c_str());
                f.CutToLimits();
                added.insert(f.title.Text());
            }
        }
    }
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        const Favorite* f = store.Next(&p);
        if (added.count(f->title.Text()) == 0) {
            Fail("applying the logs made up a favorite");
        }
    }
    return 0;
}
