#include "store/FavoritesFiles.h"

#include "favorites/InterfacePtr.h"
#include "favorites/PlayerInterfaces.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"
#include "store/FileSnapshot.h"
#include "store/PresetReader.h"
#include "store/PresetWriter.h"
#include "support/DbcsText.h"
#include "support/DirectoryLister.h"
#include "support/FileObject.h"
#include "support/PathSeparators.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr int kDirectoryBufferSize = 260;
constexpr int kFolderNameBufferSize = 128;
// How many favorites ahead of a merge their lookups' index slots are fetched.
constexpr int kLookAhead = 8;

// What a count noted of a favorite of its source, for the merge that follows it.
enum CountedAs : unsigned char {
    kCountedOther = 0,
    kCountedLeftOut = 1,  // the store holds it already with the same URL
    kCountedClean = 2,    // clean, with a title and a URL, and nothing like it in the store
};

// path up to and including its last separator; empty without one.
SharedString DirectoryPart(const char* path) {
    const char* cut = nullptr;
    // Stepping by whole characters keeps the second byte of a double-byte character from being
    // taken for a separator.
    for (const char* p = path; *p != '\0'; p = DbcsNext(p)) {
        if (IsPathSeparator(*p)) {
            cut = p;
        }
    }
    SharedString text(path);
    // The separator itself is kept, because PathOf joins directory and name as they are:
    // "C:\a\f.pre" has its last one at offset 4, so the first 5 bytes remain.
    return cut == nullptr ? SharedString() : text.Left(static_cast<int>(cut - path + 1));
}

// URLs equal as _stricmp compares them; texts of the same bytes (the usual case) need no
// comparing character by character, and texts of different lengths are never equal.
bool SameUrl(const SharedString& a, const SharedString& b) {
    if (a.Length() != b.Length()) {
        return false;
    }
    return std::memcmp(a.Text(), b.Text(), static_cast<size_t>(a.Length())) == 0 ||
           _stricmp(a.Text(), b.Text()) == 0;
}

// The modification time and size of path as a directory search finds them; false when it is
// not there.
bool FindFile(const char* path, time_t* written, int64_t* size) {
    _finddata_t data;
    const intptr_t handle = _findfirst(path, &data);
    if (handle == -1) {
        return false;
    }
    _findclose(handle);
    *written = data.time_write;
    *size = static_cast<int64_t>(data.size);
    return true;
}

// Every directory of path (which ends in a separator) that is missing, made.
void MakeDirectories(const SharedString& path) {
    for (int i = 1; i < path.Length(); ++i) {
        if (IsPathSeparator(path.Text()[i]) && !IsPathSeparator(path.Text()[i - 1])) {
            _mkdir(path.Left(i).Text());
        }
    }
}

// The file at from copied to a new file at to (never over one that is there); false, with
// nothing left at to, unless the whole copy is on the disk.
bool CopyToNewFile(const char* from, const char* to) {
    const int in = _open(from, _O_RDONLY | _O_BINARY, 0);
    if (in < 0) {
        return false;
    }
    const int out = _open(to, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (out < 0) {
        _close(in);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool copied = true;
    for (;;) {
        const int got = _read(in, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        if (_write(out, buffer.data(), static_cast<unsigned>(got)) != got) {
            copied = false;
            break;
        }
    }
    copied = _commit(out) == 0 && copied;
    copied = _close(out) == 0 && copied;
    _close(in);
    if (!copied) {
        _unlink(to);
    }
    return copied;
}

// Bytes already read, handed to the preset reader as a file would hand them.
class BytesSource final : public PresetSource {
public:
    explicit BytesSource(const std::string& bytes) : bytes_(bytes) {}
    int Read(char* buffer, int size) override {
        const size_t left = bytes_.size() - at_;
        const size_t count = left < static_cast<size_t>(size) ? left : static_cast<size_t>(size);
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return static_cast<int>(count);
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

constexpr int kReadChunkBytes = 64 * 1024;

}  // namespace

// The bytes of the favorites file read on a thread of its own. Only the thread writes bytes and
// seen, and only until Finish has waited for it; after that they belong to whoever calls Finish.
struct FavoritesFiles::EarlyRead {
    std::string path;
    std::string bytes;
    FileIdentity seen;
    HANDLE thread = nullptr;

    ~EarlyRead() { Finish(); }
    void Finish() {
        if (thread != nullptr) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
            thread = nullptr;
        }
    }
    static DWORD WINAPI Run(LPVOID parameter) {
        auto* read = static_cast<EarlyRead*>(parameter);
        read->seen = ReadSnapshot(read->path.c_str(), &read->bytes);
        return 0;
    }
};

FavoritesFiles::FavoritesFiles(FavoritesStore& store, FavoritesFilesHost& host)
    : store_(store), host_(host) {}

FavoritesFiles::~FavoritesFiles() = default;

bool FavoritesFiles::StartReading() {
    if (!store_.IsEmpty() || early_ != nullptr) {
        return false;
    }
    RefreshDirectory();
    auto read = std::make_unique<EarlyRead>();
    read->path = PathOf(kFavoritesFileName).Text();
    read->thread = CreateThread(nullptr, 0, &EarlyRead::Run, read.get(), 0, nullptr);
    if (read->thread == nullptr) {
        return false;
    }
    early_ = std::move(read);
    return true;
}

void FavoritesFiles::RefreshDirectory() {
    const auto preferences = InterfacePtr<IPreferences>::Adopt(host_.OpenPreferences());
    if (!preferences) {
        return;
    }
    char buffer[kDirectoryBufferSize] = {};
    if (preferences->ReadPreference(PREF_FAVORITES_FILE, buffer, sizeof buffer, 0) == 0) {
        buffer[sizeof buffer - 1] = '\0';
        directory_ = DirectoryPart(buffer);
    }
}

void FavoritesFiles::SetDirectory(const char* path) {
    directory_.Assign(path);
    if (directory_.Length() != 0 && !EndsWithPathSeparator(directory_.Text())) {
        directory_.Append(kAppendedPathSeparator);
    }
}

SharedString FavoritesFiles::DefaultFolder() {
    char name[kFolderNameBufferSize] = {};
    host_.DefaultFolderName(name, sizeof name);
    name[sizeof name - 1] = '\0';
    return SharedString(static_cast<const char*>(name));
}

int FavoritesFiles::ReadPresetFile(const char* path, DeleteRequests acceptDeleteRequests) {
    return ::ReadPresetFile(store_, path, acceptDeleteRequests);
}

int FavoritesFiles::WritePresetFile(const char* path, const char* folderFilter) {
    SharedString defaultFolder = DefaultFolder();
    return ::WritePresetFile(store_, path, folderFilter, defaultFolder.Text());
}

void FavoritesFiles::SetCopyDirectory(const char* path) {
    copyDirectory_.Assign(path);
    if (copyDirectory_.Length() != 0 && !EndsWithPathSeparator(copyDirectory_.Text())) {
        copyDirectory_.Append(kAppendedPathSeparator);
    }
}

const DamagedFavoritesFile* FavoritesFiles::TakeDamageReport() {
    if (Damaged() == nullptr || damaged_.reported) {
        return nullptr;
    }
    damaged_.reported = true;
    return &damaged_;
}

void FavoritesFiles::NoteRead(const SharedString& path, const PresetReadResult& read) {
    damaged_ = DamagedFavoritesFile();
    time_t written = 0;
    int64_t size = 0;
    // A file that is not there holds nothing to lose.
    if (read.Whole() || !FindFile(path, &written, &size)) {
        return;
    }
    damaged_.read = read;
    damaged_.size = size;
    damaged_.file = path;
    damaged_.copy = KeepDamagedCopy();
}

SharedString FavoritesFiles::KeepDamagedCopy() {
    time_t written = 0;
    int64_t size = 0;
    if (!FindFile(damaged_.file, &written, &size)) {
        return SharedString();
    }
    // Named by the file's own time, so that reading the same damaged file again finds its copy
    // instead of making another.
    char stamp[32] = {};
    if (const std::tm* local = std::localtime(&written)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
    }
    const SharedString& directory = copyDirectory_.Length() != 0 ? copyDirectory_ : directory_;
    MakeDirectories(directory);
    const SharedString base = SharedString::Concat(directory, kDamagedCopyPrefix);
    for (int attempt = 1; attempt <= 9; ++attempt) {
        SharedString copy = SharedString::Concat(base, stamp);
        if (attempt > 1) {
            char suffix[4] = {'-', static_cast<char>('0' + attempt), '\0', '\0'};
            copy.Append(suffix);
        }
        time_t copyWritten = 0;
        int64_t copySize = -1;
        if (FindFile(copy, &copyWritten, &copySize)) {
            if (copySize == size) {
                return copy;
            }
            continue;
        }
        return CopyToNewFile(damaged_.file, copy) ? copy : SharedString();
    }
    return SharedString();
}

int FavoritesFiles::Load() {
    if (!store_.IsEmpty()) {
        return 0;
    }
    RefreshDirectory();
    const SharedString path = PathOf(kFavoritesFileName);
    NoteRead(path, ReadFavoritesFile(path));
    if (!store_.IsEmpty()) {
        const int copies = TakeConflictCopies();
        const int logged = sync_.ApplyChangeLogs(store_, path);
        if ((copies != 0 || logged != 0) && Damaged() == nullptr) {
            Save();
        }
        host_.NotifyChanged();
        return 1;
    }
    SharedString folder = DefaultFolder();
    if (folder.Length() != 0) {
        Favorite marker;
        marker.SetFolder(folder);
        marker.CutToLimits();
        if (marker.folder.Length() != 0) {
            store_.Append(marker);
            host_.RememberCurrentFolder(marker.folder);
            // A damaged file is replaced only by a change of the user's, not by reading it.
            if (Damaged() == nullptr) {
                Save();
            }
        }
    }
    host_.NotifyChanged();
    return 1;
}

SaveResult FavoritesFiles::Save() {
    if (store_.IsEmpty()) {
        return kNothingToSave;
    }
    RefreshDirectory();
    SharedString path = PathOf(kFavoritesFileName);
    if (Damaged() != nullptr && damaged_.copy.IsEmpty() && std::strcmp(path, damaged_.file) == 0) {
        damaged_.copy = KeepDamagedCopy();
        if (damaged_.copy.IsEmpty()) {
            return kSaveFailed;
        }
    }
    const SyncMerge merge =
        sync_.BeforeSave(store_, path, DefaultFolder().Text(), std::time(nullptr));
    NoteMerge(merge);
    WrittenPresetFile file;
    const bool written = ::WritePresetFile(store_, path, nullptr, DefaultFolder().Text(),
                                           sync_.Enabled() ? &file : nullptr) != 0;
    if (written) {
        sync_.Saved(path, std::move(file), std::time(nullptr));
        // Temporary files of earlier saves that were killed midway would pile up for ever.
        RemoveAbandonedTemporaryFiles(path);
    }
    if (merge.outcome.takenFromTheirs != 0) {
        host_.NotifyChanged();
    }
    ++saves;
    return written ? kSaved : kSaveFailed;
}

void FavoritesFiles::NoteMerge(const SyncMerge& merge) {
    if (merge.outcome.takenFromTheirs != 0) {
        ++mergesFromElsewhere_;
    }
}

PresetReadResult FavoritesFiles::ReadFavoritesFile(const SharedString& path) {
    // An early read is taken by this reading whatever it found; one of another path (the host
    // named another directory since) is of no use.
    std::unique_ptr<EarlyRead> early = std::move(early_);
    if (early != nullptr) {
        early->Finish();
        if (early->path != path.Text()) {
            early.reset();
        }
    }
    if (!sync_.Enabled()) {
        if (early != nullptr && !early->bytes.empty()) {
            return ReadFavoritesBytes(early->bytes);
        }
        return ::ReadPresetFileResult(store_, path, kIgnoreDeleteRequests);
    }
    // One reading gives both what the file holds and what this process saw of it. The bytes
    // read early are kept as what was seen, and read from there.
    std::string bytes;
    const std::string* text = &bytes;
    bool seen = false;
    if (early != nullptr) {
        auto kept = std::make_shared<const std::string>(std::move(early->bytes));
        text = kept.get();
        seen = sync_.Saw(early->seen, std::move(kept));
    } else {
        seen = sync_.Saw(path, &bytes);
    }
    if (!seen) {
        return ::ReadPresetFileResult(store_, path,
                                      kIgnoreDeleteRequests);  // tells why it cannot be read
    }
    return ReadFavoritesBytes(*text);
}

PresetReadResult FavoritesFiles::ReadFavoritesBytes(const std::string& bytes) {
    ReserveForPresetText(store_, static_cast<int64_t>(bytes.size()));
    BytesSource source(bytes);
    return ReadPresetStreamResult(store_, source, kIgnoreDeleteRequests, kReadChunkBytes);
}

int FavoritesFiles::TakeConflictCopies() {
    const int copies = sync_.MergeConflictCopies(store_, directory_.Text(), DefaultFolder().Text(),
                                                 std::time(nullptr));
    if (copies != 0) {
        ++mergesFromElsewhere_;
    }
    return copies;
}

ReloadResult FavoritesFiles::Reload() {
    if (store_.IsEmpty()) {
        // Never loaded: the next listing loads the file as it is.
        return ReloadResult::kUnchanged;
    }
    RefreshDirectory();
    SyncMerge merge;
    bool mustSave = false;
    ReloadResult result = sync_.Reload(store_, PathOf(kFavoritesFileName), DefaultFolder().Text(),
                                       std::time(nullptr), &merge, &mustSave);
    if (result == ReloadResult::kTaken && mustSave) {
        NoteMerge(merge);
    }
    if (TakeConflictCopies() != 0) {
        mustSave = true;
        result = ReloadResult::kTaken;
    }
    // A change log that came in may hold what the file does not show.
    if (sync_.ApplyChangeLogs(store_, PathOf(kFavoritesFileName)) != 0) {
        NoteMerge(SyncMerge{true, MergeOutcome{1, 0, true}});
        mustSave = true;
        result = ReloadResult::kTaken;
    }
    if (result != ReloadResult::kTaken) {
        return result;
    }
    if (mustSave) {
        Save();
    }
    host_.NotifyChanged();
    return result;
}

int FavoritesFiles::RestoreBackup(int number) {
    const std::vector<FavoritesBackup> backups = sync_.Backups().List();
    if (number < 1 || number > static_cast<int>(backups.size())) {
        return 0;
    }
    std::string bytes;
    FavoritesStore restored;
    if (!ReadWholeFile(backups[static_cast<size_t>(number) - 1].path.Text(), &bytes) ||
        !FavoritesSync::ReadWhole(bytes, restored)) {
        return 0;
    }
    RefreshDirectory();
    const SharedString path = PathOf(kFavoritesFileName);
    std::string current;
    if (ReadWholeFile(path, &current) && !sync_.KeepBackup(current, std::time(nullptr))) {
        return 0;  // what is there now would be lost
    }
    // The restore is this machine's change: the logs must not bring back what it takes away.
    FavoritesStore before;
    if (!store_.IsEmpty()) {
        before.CopyFrom(store_);
    } else if (!FavoritesSync::ReadWhole(current, before)) {
        before.RemoveAll();
    }
    sync_.LogReplacement(before, restored, path, std::time(nullptr));
    SharedString defaultFolder = DefaultFolder();
    if (!::WritePresetFile(restored, path, nullptr, defaultFolder.Text())) {
        return 0;
    }
    if (store_.IsEmpty()) {
        Load();
    } else {
        Reload();
    }
    return 1;
}

void FavoritesFiles::LoadAllPresetFiles() {
    DirectoryLister lister(directory_.Length() != 0 ? directory_.Text() : ".", nullptr,
                           kPresetFilePattern);
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        ReadPresetFile(PathOf(name), kIgnoreDeleteRequests);
    }
}

void FavoritesFiles::DeleteAllPresetFiles() {
    DirectoryLister lister(directory_.Length() != 0 ? directory_.Text() : ".", nullptr,
                           kPresetFilePattern);
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr) {
        return;
    }
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        file->Delete(PathOf(name));
    }
}

std::vector<unsigned char> FavoritesFiles::TakeCountedMerge(const FavoritesStore& source,
                                                            DeleteRequests applyDeleteRequests) {
    std::vector<unsigned char> leftOut;
    if (counted_.source == source.Identity() && counted_.sourceVersion == source.Version() &&
        counted_.storeVersion == store_.Version() &&
        counted_.applyDeleteRequests == applyDeleteRequests) {
        leftOut.swap(counted_.leftOut);
    }
    counted_ = CountedMerge();
    return leftOut;
}

MergeResult FavoritesFiles::Merge(const FavoritesStore& source, MergeMode mode,
                                  DeleteRequests applyDeleteRequests) {
    const bool countOnly = mode == kCountOnly;
    int count = 0;
    int removed = 0;
    // The folder of the last favorite added, taken from the record only when it is needed (or
    // before records are taken out): sharing the text for every favorite would change its count
    // each time.
    SharedString lastFolder;
    const Favorite* lastAdded = nullptr;
    auto settleLastFolder = [&] {
        if (lastAdded != nullptr) {
            lastFolder = lastAdded->folder;
            lastAdded = nullptr;
        }
    };
    std::vector<unsigned char> leftOut = TakeCountedMerge(source, applyDeleteRequests);
    const bool planned = !countOnly && !leftOut.empty();
    if (countOnly) {
        leftOut.assign(static_cast<size_t>(source.Count()), 0);
    }
    auto countedAs = [&](size_t i) {
        return planned && i < leftOut.size() ? static_cast<CountedAs>(leftOut[i]) : kCountedOther;
    };
    auto countedLeftOut = [&](size_t i) { return countedAs(i) == kCountedLeftOut; };
    const uint64_t reshapes = store_.Reshapes();
    // The lookups land anywhere in the store's indexes: fetch their slots a few favorites ahead.
    ListPosition ahead = source.HeadPosition();
    size_t aheadIndex = 0;
    auto fetchAhead = [&] {
        const Favorite* next = source.Next(&ahead);
        if (!countedLeftOut(aheadIndex++)) {
            store_.PrefetchDuplicate(next);
        }
    };
    for (int i = 0; i < kLookAhead && ahead != nullptr; ++i) {
        fetchAhead();
    }
    if (!countOnly) {
        // Room for what the count found to add, or for every favorite when nothing was counted.
        const size_t passedOver =
            planned ? static_cast<size_t>(std::count(leftOut.begin(), leftOut.end(),
                                                     static_cast<unsigned char>(kCountedLeftOut)))
                    : 0;
        store_.Reserve(source.Count() - static_cast<int>(passedOver));
    }
    size_t index = 0;
    for (ListPosition pos = source.HeadPosition(); pos != nullptr; ++index) {
        const Favorite* r = source.Next(&pos);
        if (ahead != nullptr) {
            fetchAhead();
        }
        // What the count left out is passed over without reading the favorite's texts.
        if ((countedLeftOut(index) && store_.Reshapes() == reshapes) || r->folder.Length() == 0) {
            continue;
        }
        Favorite* existing;
        if (!countOnly && !r->deleteRequested) {
            // A new clean favorite is appended by the lookup itself; anything else goes on below.
            // The source is as it was counted, so what the count found clean still is.
            bool added = false;
            existing = store_.FindDuplicateOrAddClean(r, &added, countedAs(index) == kCountedClean);
            if (added) {
                ++count;
                lastAdded = store_.Last();
                continue;
            }
        } else {
            existing =
                store_.FindDuplicate(r, r->deleteRequested ? kCompareUrl : kAnyUrl, kAnyImage);
        }
        if (existing == nullptr) {
            if (r->deleteRequested) {
                continue;
            }
            if (r->IsClean()) {
                // Cleaning changes nothing, so Add's duplicate check (the same title, folder and
                // start position, and also the same URL) finds nothing either: Add takes any
                // favorite with a title and a URL, as it stands.
                if (countOnly) {
                    if (r->title.Length() != 0 && r->url.Length() != 0) {
                        ++count;
                        leftOut[index] = kCountedClean;
                    }
                    continue;
                }
                Favorite copy(*r);
                if (store_.AddTaking(&copy, kNotFolderMarker, kSilent)) {
                    ++count;
                    lastAdded = store_.Last();
                }
                continue;
            }
            Favorite copy(*r);
            if (store_.Add(&copy, kNotFolderMarker, kSilent, countOnly ? kDryRun : kForReal)) {
                ++count;
                if (!countOnly) {
                    lastAdded = nullptr;
                    lastFolder = copy.folder;
                }
            }
            continue;
        }
        if (!countOnly && r->deleteRequested && applyDeleteRequests) {
            settleLastFolder();
            const SharedString folder = existing->folder;
            removed += existing->IsFolderMarker() ? 0 : 1;
            store_.Remove(existing, kAnnounce);
            ListPosition walk = store_.GetFirstPosition();
            if (!store_.GetNextFavorite(&walk, folder, nullptr, nullptr)) {
                ListPosition first = store_.HeadPosition();
                if (Favorite* marker = store_.FindInFolder(&first, folder, kIncludeMarkers)) {
                    store_.Delete(marker);
                }
            }
            continue;
        }
        if (SameUrl(existing->url, r->url)) {
            if (countOnly && !(r->deleteRequested && applyDeleteRequests)) {
                leftOut[index] = kCountedLeftOut;
            }
            continue;
        }
        if (countOnly) {
            ++count;
        } else {
            settleLastFolder();
            Favorite copy(*r);
            if (store_.Add(&copy, kNotFolderMarker, kAnnounce, kForReal)) {
                lastFolder = copy.folder;
                ++count;
            }
            if (lastFolder.Length() != 0) {
                host_.RememberCurrentFolder(lastFolder);
            }
        }
    }
    if (countOnly) {
        counted_ = CountedMerge{source.Identity(), source.Version(), store_.Version(),
                                applyDeleteRequests, std::move(leftOut)};
    }
    // Counting changes nothing, so it announces nothing.
    if (count != 0 && !countOnly) {
        host_.NotifyChanged();
    }
    return MergeResult{count, removed};
}
