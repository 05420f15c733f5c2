#include "store/ChangeLog.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"
#include "store/FavoritesStore.h"
#include "store/FileSnapshot.h"
#include "support/DirectoryLister.h"

namespace {

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::string KeyOf(const std::string& folder, const std::string& title, const std::string& start) {
    return Folded(folder) + '\x1f' + title + '\x1f' + start;
}

// Microseconds since 1970 by the clock, so that changes of one second on two machines still
// come in order; within this process every change comes after the one before.
long long Microseconds() {
    static long long last = 0;
    const long long clock = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    last = clock > last ? clock : last + 1;
    return last;
}

LoggedChange ChangeOf(const Favorite& f, bool add) {
    LoggedChange change;
    change.time = Microseconds();
    change.add = add;
    change.folder = f.folder.Text();
    change.title = f.title.Text();
    change.startAt = f.startAt.Text();
    change.url = f.url.Text();
    change.image = f.image.Text();
    return change;
}

bool SameFields(const Favorite& a, const Favorite& b) {
    return std::string(a.url.Text()) == b.url.Text() &&
           std::string(a.image.Text()) == b.image.Text() &&
           std::string(a.folder.Text()) == b.folder.Text();
}

// Appends text with tabs, line ends and '%' written as %XX, so that a field never breaks its
// line.
void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '%') {
            static const char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
}

bool Unescaped(std::string_view text, std::string* out) {
    out->clear();
    out->reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        const int high = hex(text[i + 1]);
        const int low = hex(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return false;  // not an escape of ours, or a NUL
        }
        *out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

}  // namespace

std::vector<LoggedChange> ChangesBetween(const FavoritesStore& before,
                                         const FavoritesStore& after) {
    // The store keeps its order: removed records drop out, edited ones stay in place and new
    // ones come at the end. So both are walked side by side, and only what does not pair up is
    // compared by key.
    auto same = [](const Favorite& a, const Favorite& b) {
        return SameFields(a, b) && std::strcmp(a.title.Text(), b.title.Text()) == 0 &&
               std::strcmp(a.startAt.Text(), b.startAt.Text()) == 0;
    };
    auto keyOf = [](const Favorite& f) {
        return KeyOf(f.folder.Text(), f.title.Text(), f.startAt.Text());
    };
    std::vector<const Favorite*> gone;   // of before, unpaired
    std::vector<const Favorite*> extra;  // of after, unpaired
    ListPosition was = before.HeadPosition();
    ListPosition is = after.HeadPosition();
    while (was != nullptr && is != nullptr) {
        ListPosition nextWas = was;
        ListPosition nextIs = is;
        const Favorite* a = before.Next(&nextWas);
        const Favorite* b = after.Next(&nextIs);
        if (same(*a, *b)) {
            was = nextWas;
            is = nextIs;
        } else if (keyOf(*a) == keyOf(*b)) {
            gone.push_back(a);  // edited in place
            extra.push_back(b);
            was = nextWas;
            is = nextIs;
        } else {
            gone.push_back(a);
            was = nextWas;
        }
    }
    while (was != nullptr) {
        gone.push_back(before.Next(&was));
    }
    while (is != nullptr) {
        extra.push_back(after.Next(&is));
    }
    std::map<std::string, const Favorite*> goneByKey;
    std::map<std::string, const Favorite*> extraByKey;
    for (const Favorite* f : gone) {
        if (!f->IsFolderMarker()) {
            goneByKey.emplace(keyOf(*f), f);
        }
    }
    for (const Favorite* f : extra) {
        if (!f->IsFolderMarker()) {
            extraByKey.emplace(keyOf(*f), f);
        }
    }
    std::vector<LoggedChange> changes;
    for (const auto& [key, favorite] : goneByKey) {
        if (extraByKey.count(key) == 0) {
            changes.push_back(ChangeOf(*favorite, false));
        }
    }
    for (const auto& [key, favorite] : extraByKey) {
        const auto old = goneByKey.find(key);
        if (old == goneByKey.end() || !SameFields(*old->second, *favorite)) {
            changes.push_back(ChangeOf(*favorite, true));
        }
    }
    return changes;
}

long long ChangeLogFile::Newest() const {
    long long newest = 0;
    for (const LoggedChange& c : changes) {
        newest = std::max(newest, c.time);
    }
    return newest;
}

std::string LogText(const std::vector<LoggedChange>& changes,
                    const std::map<std::string, long long>& seen) {
    std::string text;
    for (const auto& [machine, time] : seen) {
        text += "seen\t";
        AppendEscaped(text, machine);
        text += '\t';
        text += std::to_string(time);
        text += '\n';
    }
    for (const LoggedChange& c : changes) {
        text += std::to_string(c.time);
        text += c.add ? "\tadd\t" : "\tremove\t";
        for (const std::string* field : {&c.folder, &c.title, &c.startAt, &c.url}) {
            AppendEscaped(text, *field);
            text += '\t';
        }
        AppendEscaped(text, c.image);
        text += '\n';
    }
    return text;
}

ChangeLogFile ParseLogFile(const std::string& machine, const std::string& text) {
    ChangeLogFile log;
    log.machine = machine;
    auto isTime = [](std::string_view field) {
        return !field.empty() && field.size() <= 18 &&
               field.find_first_not_of("0123456789") == std::string_view::npos;
    };
    auto timeOf = [](std::string_view field) {
        long long time = 0;
        for (const char c : field) {
            time = time * 10 + (c - '0');
        }
        return time;
    };
    const std::string_view all(text);
    std::vector<std::string_view> fields;
    size_t lineStart = 0;
    while (lineStart < all.size()) {
        size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = all.size();
        }
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // A NUL cuts a text short wherever it is used: such a line is damage, not a change.
        if (line.find('\0') != std::string_view::npos) {
            continue;
        }
        fields.clear();
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            if (tab == std::string_view::npos) {
                fields.push_back(line.substr(from));
                break;
            }
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        // Lines cut short by a copy in progress, or not ours, are skipped.
        if (fields.size() == 3 && fields[0] == "seen") {
            std::string other;
            if (Unescaped(fields[1], &other) && !other.empty() && isTime(fields[2])) {
                long long& time = log.seen[other];
                time = std::max(time, timeOf(fields[2]));
            }
            continue;
        }
        if (fields.size() != 7 || (fields[1] != "add" && fields[1] != "remove") ||
            !isTime(fields[0])) {
            continue;
        }
        LoggedChange c;
        c.time = timeOf(fields[0]);
        c.add = fields[1] == "add";
        if (!Unescaped(fields[2], &c.folder) || !Unescaped(fields[3], &c.title) ||
            !Unescaped(fields[4], &c.startAt) || !Unescaped(fields[5], &c.url) ||
            !Unescaped(fields[6], &c.image) || c.folder.empty() || c.title.empty()) {
            continue;
        }
        log.changes.push_back(std::move(c));
    }
    return log;
}

std::vector<LoggedChange> ParseLog(const std::string& text) {
    return ParseLogFile(std::string(), text).changes;
}

long long OldestKept(time_t now) {
    return (static_cast<long long>(now) - kChangeLogDays * 24 * 60 * 60) * 1000000;
}

ChangeLogFile CompactedLog(const ChangeLogFile& own, const std::vector<LoggedChange>& added,
                           const std::map<std::string, long long>& seen,
                           const std::vector<const ChangeLogFile*>& others, time_t now) {
    const long long oldest = OldestKept(now);
    ChangeLogFile log;
    log.machine = own.machine;
    // How far every other machine has taken in this log: nothing when there is no other, since
    // a machine that has written no log yet may still need every entry.
    long long takenByAll = others.empty() ? 0 : std::numeric_limits<long long>::max();
    // Per favorite, the oldest change another log still holds.
    std::map<std::string, long long> oldestElsewhere;
    for (const ChangeLogFile* otherLog : others) {
        const ChangeLogFile& other = *otherLog;
        const auto it = other.seen.find(own.machine);
        takenByAll = std::min(takenByAll, it == other.seen.end() ? 0 : it->second);
        for (const LoggedChange& c : other.changes) {
            if (c.time >= oldest) {
                const std::string key = KeyOf(c.folder, c.title, c.startAt);
                const auto [at, inserted] = oldestElsewhere.emplace(key, c.time);
                if (!inserted) {
                    at->second = std::min(at->second, c.time);
                }
            }
        }
        // Only machines whose logs are there are worth remembering.
        long long taken = 0;
        if (const auto had = own.seen.find(other.machine); had != own.seen.end()) {
            taken = had->second;
        }
        if (const auto fresh = seen.find(other.machine); fresh != seen.end()) {
            taken = std::max(taken, fresh->second);
        }
        if (taken != 0 && other.machine != own.machine) {
            log.seen[other.machine] = taken;
        }
    }
    std::vector<const LoggedChange*> all;
    for (const LoggedChange& c : own.changes) {
        all.push_back(&c);
    }
    for (const LoggedChange& c : added) {
        all.push_back(&c);
    }
    std::stable_sort(all.begin(), all.end(), [](const LoggedChange* a, const LoggedChange* b) {
        return a->time < b->time;
    });
    std::vector<std::string> keys;
    keys.reserve(all.size());
    std::map<std::string_view, size_t> newestOf;  // key -> index in all of its newest change
    for (size_t i = 0; i < all.size(); ++i) {
        keys.push_back(KeyOf(all[i]->folder, all[i]->title, all[i]->startAt));
    }
    for (size_t i = 0; i < all.size(); ++i) {
        newestOf[keys[i]] = i;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const LoggedChange& c = *all[i];
        const std::string& key = keys[i];
        // An older change of the same favorite counts for nothing once a newer one is logged.
        if (c.time < oldest || newestOf[key] != i) {
            continue;
        }
        const auto elsewhere = oldestElsewhere.find(key);
        const bool olderElsewhere =
            elsewhere != oldestElsewhere.end() && elsewhere->second <= c.time;
        if (c.time <= takenByAll && !olderElsewhere) {
            continue;
        }
        log.changes.push_back(c);
    }
    return log;
}

std::vector<ChangeLogFile> ReadLogFiles(const std::string& directory) {
    std::vector<ChangeLogFile> logs;
    DirectoryLister lister(directory.c_str(), nullptr, "*.log");
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        const std::string file(name);
        if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".log") != 0) {
            continue;
        }
        std::string text;
        if (ReadWholeFile((directory + name).c_str(), &text)) {
            logs.push_back(ParseLogFile(file.substr(0, file.size() - 4), text));
        }
    }
    return logs;
}

bool WriteLog(const std::string& directory, const std::string& machine,
              const std::vector<LoggedChange>& added, const std::map<std::string, long long>& seen,
              time_t now) {
    const std::string path = directory + machine + ".log";
    std::string old;
    ReadWholeFile(path.c_str(), &old);
    const std::vector<ChangeLogFile> logs = ReadLogFiles(directory);
    std::vector<const ChangeLogFile*> others;
    for (const ChangeLogFile& log : logs) {
        if (log.machine != machine) {
            others.push_back(&log);
        }
    }
    const ChangeLogFile log = CompactedLog(ParseLogFile(machine, old), added, seen, others, now);
    const std::string text = LogText(log.changes, log.seen);
    if (text == old) {
        return true;
    }
    MakeDirectories(directory.c_str());
    // Written beside and renamed over, so that a sync tool never sends a half-written log.
    const std::string temporary = path + ".new";
    _unlink(temporary.c_str());
    if (!WriteNewFile(temporary.c_str(), text)) {
        return false;
    }
    return MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

int ApplyLoggedChanges(FavoritesStore& store, const std::vector<const ChangeLogFile*>& logs,
                       time_t now) {
    const long long oldest = OldestKept(now);
    std::map<std::string, const LoggedChange*> newest;
    for (const ChangeLogFile* log : logs) {
        for (const LoggedChange& c : log->changes) {
            if (c.time < oldest) {
                continue;
            }
            // Of two at one time, the one read later wins, as in a log.
            const auto [at, inserted] = newest.emplace(KeyOf(c.folder, c.title, c.startAt), &c);
            if (!inserted && c.time >= at->second->time) {
                at->second = &c;
            }
        }
    }
    if (newest.empty()) {
        return 0;
    }
    // Every favorite of each key: one edited on two machines is there twice, beside itself.
    std::multimap<std::string, Favorite*> present;
    for (ListPosition p = store.HeadPosition(); p != nullptr;) {
        Favorite* f = store.Next(&p);
        if (!f->IsFolderMarker()) {
            present.emplace(KeyOf(f->folder.Text(), f->title.Text(), f->startAt.Text()), f);
        }
    }
    int applied = 0;
    for (const auto& [loggedKey, change] : newest) {
        // As the store holds it: a log from elsewhere may hold fields past the store's limits,
        // which the store cuts; looked for uncut, such a favorite would be added again at every
        // look.
        Favorite f;
        f.folder = SharedString(change->folder.c_str());
        f.title = SharedString(change->title.c_str());
        f.startAt = SharedString(change->startAt.c_str());
        f.url = SharedString(change->url.c_str());
        f.image = SharedString(change->image.c_str());
        f.CutToLimits();
        const auto [first, last] =
            present.equal_range(KeyOf(f.folder.Text(), f.title.Text(), f.startAt.Text()));
        if (change->add) {
            // An add that is there already (with whatever fields) counts as done.
            if (first == last) {
                store.Append(f);
                ++applied;
            }
            continue;
        }
        // A removal takes the favorite as it was removed; one edited since stays.
        for (auto it = first; it != last; ++it) {
            if (std::strcmp(f.url.Text(), it->second->url.Text()) == 0) {
                store.Delete(it->second);
                ++applied;
                break;
            }
        }
    }
    return applied;
}
