/*
 * Keeps dated backups of the favorites in one directory and thins out the old ones. Keep writes
 * bytes to a new file; KeepFile hard-links an existing file instead and falls back on Keep when it
 * cannot. The file names are the only record of age: FindAll reads them from the directory each
 * time, newest first, and NewName, List and Thin depend on that order. While no directory is set,
 * nothing is kept.
 */
#include "store/FavoritesBackups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "mjplatform/crt.h"
#include "mjplatform/windows.h"
#include "store/FileSnapshot.h"
#include "support/DirectoryLister.h"
#include "support/PathSeparators.h"

namespace {

constexpr char kPrefix[] = "Favorites-";
constexpr char kSuffix[] = ".pre";
constexpr char kPattern[] = "Favorites-*.pre";
// "YYYYMMDD-HHMMSS-NNNN"
constexpr size_t kStampLength = 20;
// Sequences run from 0 to 9999, which fits the four digits of the stamp; a fifth digit would break
// both ParseName's length check and the sorting by name.
constexpr int kSequences = 10000;

// The time a backup's name tells and its day (YYYYMMDD); false for a name not made here.
bool ParseName(const char* name, time_t* time, int* day) {
    const size_t prefix = sizeof kPrefix - 1;
    const size_t suffix = sizeof kSuffix - 1;
    if (std::strlen(name) != prefix + kStampLength + suffix ||
        std::strncmp(name, kPrefix, prefix) != 0 ||
        std::strcmp(name + prefix + kStampLength, kSuffix) != 0) {
        return false;
    }
    const char* stamp = name + prefix;
    for (size_t i = 0; i < kStampLength; ++i) {
        // Eight digits of day, a dash, six of time, a dash and four of sequence make up the 20
        // characters.
        const bool dash = i == 8 || i == 15;
        if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) {
            return false;
        }
    }
    auto number = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            value = value * 10 + (stamp[i] - '0');
        }
        return value;
    };
    // "20010203-040506-0007" gives tm_year 101, tm_mon 1, tm_mday 3 and 04:05:06, with day
    // 20010203. The sequence does not count in the time.
    std::tm local{};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(4, 2) - 1;
    local.tm_mday = number(6, 2);
    local.tm_hour = number(9, 2);
    local.tm_min = number(11, 2);
    local.tm_sec = number(13, 2);
    // The names hold local time, so mktime has to work out whether daylight saving applied.
    local.tm_isdst = -1;
    *time = std::mktime(&local);
    *day = number(0, 8);
    return true;
}

struct Found {
    std::string name;
    time_t time;
    int day;
};

// The backups of directory, newest first (the names sort by time and sequence).
std::vector<Found> FindAll(const SharedString& directory) {
    std::vector<Found> found;
    if (directory.Length() == 0) {
        return found;
    }
    DirectoryLister lister(directory.Text(), nullptr, kPattern);
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        Found backup{name, 0, 0};
        // The pattern also matches names of another form; dropping them here means that Thin never
        // deletes such files.
        if (ParseName(name, &backup.time, &backup.day)) {
            found.push_back(std::move(backup));
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.name > b.name; });
    return found;
}

}  // namespace

void FavoritesBackups::SetDirectory(const char* path) {
    directory_.Assign(path);
    // File names are appended to directory_ directly, so it must end in a separator. An empty path
    // stays empty, which turns backups off.
    if (directory_.Length() != 0 && !EndsWithPathSeparator(directory_.Text())) {
        directory_.Append(kAppendedPathSeparator);
    }
}

bool FavoritesBackups::Keep(const std::string& bytes, time_t now) {
    if (directory_.Length() == 0) {
        return false;
    }
    MakeDirectories(directory_.Text());
    const std::vector<Found> existing = FindAll(directory_);
    if (!existing.empty()) {
        std::string newest;
        const SharedString path = SharedString::Concat(directory_, existing.front().name.c_str());
        // Only the newest backup is compared: going back to the contents of an older one makes a
        // new backup.
        if (ReadWholeFile(path.Text(), &newest) && newest == bytes) {
            return true;
        }
    }
    const SharedString name = NewName(now);
    const bool kept = name.Length() != 0 && WriteNewFile(name.Text(), bytes);
    Thin(now);
    return kept;
}

// Gives the full path of a free name, or an empty string when the sequences of this second are
// used up.
SharedString FavoritesBackups::NewName(time_t now) const {
    const std::vector<Found> existing = FindAll(directory_);
    char stamp[32] = {};
    std::tm local{};
    if (const std::tm* converted = std::localtime(&now)) {
        local = *converted;
    }
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // After the newest of the same second, so that the names keep sorting by age.
    int sequence = 0;
    const std::string sameSecond = std::string(kPrefix) + stamp + "-";
    if (!existing.empty() && existing.front().name.compare(0, sameSecond.size(), sameSecond) == 0) {
        // atoi stops at the suffix: after "0003.pre" the search starts at 4. After 9999 it starts
        // at 10000, so the loop does not run.
        sequence = std::atoi(existing.front().name.c_str() + sameSecond.size()) + 1;
    }
    for (; sequence < kSequences; ++sequence) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%s-%04d%s", kPrefix, stamp, sequence, kSuffix);
        const SharedString path = SharedString::Concat(directory_, name);
        struct _stat64 there {};
        // A name can be taken although the newest backup is of another second, for instance after
        // the clock was set back, so each one is checked on disk.
        if (_stat64(path.Text(), &there) != 0) {
            return path;
        }
    }
    return SharedString();
}

// A link shares the file's data instead of copying it, so the backup keeps its contents only as
// long as path is later replaced by a new file, not rewritten in place. bytes is used only when
// Keep has to step in.
bool FavoritesBackups::KeepFile(const char* path, const std::string& bytes, time_t now) {
    if (directory_.Length() == 0) {
        return false;
    }
    MakeDirectories(directory_.Text());
    const std::vector<Found> existing = FindAll(directory_);
    struct _stat64 file {};
    if (_stat64(path, &file) != 0) {
        return Keep(bytes, now);
    }
    if (!existing.empty()) {
        // Kept already: the newest backup is this very file.
        struct _stat64 newest {};
        const SharedString newestPath =
            SharedString::Concat(directory_, existing.front().name.c_str());
        // Inode numbers are unique only within one device, so both must match.
        if (_stat64(newestPath.Text(), &newest) == 0 && newest.device == file.device &&
            newest.inode == file.inode) {
            return true;
        }
    }
    const SharedString name = NewName(now);
    if (name.Length() == 0) {
        return false;
    }
    // Linking fails, for example, across volumes; a plain copy of the bytes then serves.
    if (!CreateHardLinkA(name.Text(), path, nullptr)) {
        return Keep(bytes, now);
    }
    Thin(now);
    return true;
}

std::vector<FavoritesBackup> FavoritesBackups::List() const {
    std::vector<FavoritesBackup> list;
    int number = 0;
    for (const Found& found : FindAll(directory_)) {
        // Number 1 is the newest, so the numbers shift once another backup is kept.
        list.push_back(
            {++number, found.time, SharedString::Concat(directory_, found.name.c_str())});
    }
    return list;
}

void FavoritesBackups::Thin(time_t now) const {
    std::set<int> daysSeen;
    int index = 0;
    for (const Found& found : FindAll(directory_)) {
        const bool recent = index++ < kBackupsKept;
        // The list runs newest first, so the first insert of a day is that day's newest backup.
        // This is worked out for recent backups too: when one of them already stands for a day,
        // older ones of that day get no place of their own. Backups past the day limit are not
        // inserted and stay only if recent.
        const bool newestOfItsDay =
            found.time > now - kBackupDaysKept * 24 * 60 * 60 && daysSeen.insert(found.day).second;
        if (!recent && !newestOfItsDay) {
            _unlink(SharedString::Concat(directory_, found.name.c_str()).Text());
        }
    }
}
