#include "store/FavoritesSync.h"

#include "mjplatform/crt.h"
#include "store/ChangeLog.h"
#include "store/FavoritesStore.h"
#include "store/PresetReader.h"
#include "support/DirectoryLister.h"
#include "support/PathSeparators.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr char kBackupsDirectory[] = "backups";
constexpr char kTrailer[] = "</presets>";
constexpr char kMachineIdFile[] = "machine-id";
constexpr size_t kMachineIdLength = 16;

bool IsMachineId(const std::string& text) {
    return text.size() == kMachineIdLength &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The directory part of path, with its separator.
std::string DirectoryOf(const char* path) {
    const std::string text(path);
    const size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the text, after its last block, ends with the trailer (a file cut off while it was
// being written does not).
bool EndsWithTrailer(const std::string& bytes) {
    size_t end = bytes.size();
    while (end > 0 && IsSpace(bytes[end - 1])) {
        --end;
    }
    const size_t length = sizeof kTrailer - 1;
    return end >= length && _strnicmp(bytes.c_str() + end - length, kTrailer, length) == 0;
}

}  // namespace

void FavoritesSync::SetStateDirectory(const char* path) {
    stateDirectory_.Assign(path);
    if (stateDirectory_.Length() == 0) {
        backups_.SetDirectory("");
        return;
    }
    if (!EndsWithPathSeparator(stateDirectory_.Text())) {
        stateDirectory_.Append(kAppendedPathSeparator);
    }
    backups_.SetDirectory(SharedString::Concat(stateDirectory_, kBackupsDirectory).Text());
    // A random name of this machine's own, kept from run to run.
    const SharedString idFile = SharedString::Concat(stateDirectory_, kMachineIdFile);
    std::string id;
    ReadWholeFile(idFile.Text(), &id);
    while (!id.empty() && IsSpace(id.back())) {
        id.pop_back();
    }
    if (!IsMachineId(id)) {
        std::random_device random;
        static const char kHex[] = "0123456789abcdef";
        id.clear();
        for (size_t i = 0; i < kMachineIdLength; ++i) {
            id += kHex[random() % 16];
        }
        MakeDirectories(stateDirectory_.Text());
        _unlink(idFile.Text());
        WriteNewFile(idFile.Text(), id + "\n");
    }
    machineId_ = id;
}

void FavoritesSync::NoteChanges(const FavoritesStore& store) {
    FavoritesStore base;
    if (!ReadWhole(*seenBytes_, base)) {
        base.RemoveAll();
    }
    pending_ = ChangesBetween(base, store);
}

void FavoritesSync::Saved(const char* path, WrittenPresetFile&& written, time_t now) {
    if (!Enabled()) {
        return;
    }
    // Written even without changes of this machine's own when it has taken in more of the
    // others' logs: that lets them compact theirs.
    WriteLog(DirectoryOf(path) + kChangeLogDirectory, machineId_, pending_, taken_, now);
    pending_.clear();
    // What was just written is known byte for byte: no need to read it back.
    seen_ = written.identity;
    seenBytes_ = std::make_shared<const std::string>(std::move(written.bytes));
}

void FavoritesSync::LogReplacement(const FavoritesStore& before, const FavoritesStore& after,
                                   const char* path, time_t now) const {
    if (!Enabled()) {
        return;
    }
    const std::vector<LoggedChange> changes = ChangesBetween(before, after);
    if (!changes.empty()) {
        WriteLog(DirectoryOf(path) + kChangeLogDirectory, machineId_, changes, taken_, now);
    }
}

int FavoritesSync::ApplyChangeLogs(FavoritesStore& store, const char* path) {
    if (!Enabled()) {
        return 0;
    }
    const std::vector<ChangeLogFile> logs = ReadLogFiles(DirectoryOf(path) + kChangeLogDirectory);
    std::vector<const ChangeLogFile*> all;
    for (const ChangeLogFile& log : logs) {
        all.push_back(&log);
    }
    const int applied = ApplyLoggedChanges(store, all, std::time(nullptr));
    for (const ChangeLogFile& log : logs) {
        if (log.machine != machineId_) {
            long long& taken = taken_[log.machine];
            taken = std::max(taken, log.Newest());
        }
    }
    return applied;
}

bool FavoritesSync::IsConflictCopyName(const char* name) {
    const std::string text(name);
    auto startsWith = [&](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    auto endsWith = [&](const char* suffix) {
        const size_t length = std::strlen(suffix);
        return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
    };
    if (startsWith("Favorites.sync-conflict-") && endsWith(".pre")) {
        return true;  // Syncthing
    }
    // Nextcloud "(conflicted copy DATE TIME)", Dropbox "(NAME's conflicted copy DATE)".
    return startsWith("Favorites (") && endsWith(").pre") &&
           text.find("conflicted copy") != std::string::npos;
}

int FavoritesSync::MergeConflictCopies(FavoritesStore& store, const char* directory,
                                       const char* defaultFolder, time_t now) {
    if (!Enabled()) {
        return 0;
    }
    std::vector<std::string> copies;
    DirectoryLister lister(directory[0] != '\0' ? directory : ".", nullptr, "Favorites*.pre");
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        if (IsConflictCopyName(name)) {
            copies.push_back(std::string(directory) + name);
        }
    }
    int merged = 0;
    for (const std::string& path : copies) {
        std::string bytes;
        FavoritesStore theirs;
        // One still being written is taken at a later look.
        if (!ReadWholeFile(path.c_str(), &bytes) || !ReadWhole(bytes, theirs)) {
            continue;
        }
        // Which version the copy split off from is not known: nothing of it counts as
        // deleted, and everything either side holds stays.
        const FavoritesStore nothing;
        MergeThreeWays(nothing, store, theirs, defaultFolder);
        if (backups_.Keep(bytes, now)) {
            _unlink(path.c_str());
        }
        ++merged;
    }
    return merged;
}

bool FavoritesSync::ReadWhole(const std::string& bytes, FavoritesStore& store) {
    if (bytes.find('\0') != std::string::npos || !IsPresetText(bytes.data(), bytes.size()) ||
        !EndsWithTrailer(bytes)) {
        return false;
    }
    std::string text = bytes;  // the reader cuts the text up in place
    return ParsePresetText(store, text.data(), kIgnoreDeleteRequests) == 1;
}

bool FavoritesSync::Saw(const char* path, std::string* bytes) {
    const FileIdentity seen = ReadSnapshot(path, bytes);
    return Saw(seen, std::make_shared<const std::string>(*bytes));
}

bool FavoritesSync::Saw(const FileIdentity& seen, std::shared_ptr<const std::string> bytes) {
    seen_ = seen;
    seenBytes_ = std::move(bytes);
    return seen_.exists;
}

SyncMerge FavoritesSync::MergeFile(FavoritesStore& store, const std::string& theirs,
                                   const char* defaultFolder) const {
    SyncMerge merge;
    FavoritesStore theirStore;
    if (!ReadWhole(theirs, theirStore)) {
        return merge;
    }
    // A base that does not read (a damaged file this process read as far as it could) counts
    // as nothing: the merge then keeps what either side has.
    FavoritesStore base;
    if (!ReadWhole(*seenBytes_, base)) {
        base.RemoveAll();
    }
    merge.merged = true;
    merge.outcome = MergeThreeWays(base, store, theirStore, defaultFolder);
    return merge;
}

SyncMerge FavoritesSync::BeforeSave(FavoritesStore& store, const char* path,
                                    const char* defaultFolder, time_t now) {
    if (!Enabled()) {
        return SyncMerge();
    }
    NoteChanges(store);
    // Unchanged on disk (a replacement by rename is a new inode, a write a new size or time):
    // the bytes are those this process saw, and need no reading.
    if (seen_.exists && StatOf(path).SameOnDisk(seen_)) {
        backups_.KeepFile(path, *seenBytes_, now);
        return SyncMerge();
    }
    std::string bytes;
    const FileIdentity disk = ReadSnapshot(path, &bytes);
    if (!disk.exists) {
        return SyncMerge();
    }
    SyncMerge merge;
    if (!(disk == seen_)) {
        // What this process wrote last was replaced without being kept (by another writer
        // that keeps no backups, say): it is kept now, before the merge may drop some of it.
        if (seen_.exists) {
            backups_.Keep(*seenBytes_, now);
        }
        merge = MergeFile(store, bytes, defaultFolder);
        // What the other file lacked of anyone's logged changes (this machine's own, which
        // the other file was written without, say) comes back.
        if (merge.merged && ApplyChangeLogs(store, path) != 0) {
            merge.outcome.differsFromTheirs = true;
        }
    }
    backups_.Keep(bytes, now);
    return merge;
}

ReloadResult FavoritesSync::Reload(FavoritesStore& store, const char* path,
                                   const char* defaultFolder, time_t now, SyncMerge* merge,
                                   bool* mustSave) {
    *merge = SyncMerge();
    *mustSave = false;
    if (!Enabled()) {
        return ReloadResult::kNotTaken;
    }
    std::string bytes;
    const FileIdentity disk = ReadSnapshot(path, &bytes);
    if (!disk.exists) {
        return ReloadResult::kNotTaken;
    }
    if (disk.hash == seen_.hash && bytes == *seenBytes_) {
        seen_ = disk;  // the same text, only written again or moved
        return ReloadResult::kUnchanged;
    }
    *merge = MergeFile(store, bytes, defaultFolder);
    if (!merge->merged) {
        return ReloadResult::kNotTaken;
    }
    if (seen_.exists) {
        backups_.Keep(*seenBytes_, now);
    }
    seen_ = disk;
    seenBytes_ = std::make_shared<const std::string>(std::move(bytes));
    *mustSave = merge->outcome.differsFromTheirs;
    return ReloadResult::kTaken;
}
