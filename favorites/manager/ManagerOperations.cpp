/*
 * Carries out the changes, listings, imports and exports of one manager's favorites without
 * showing a dialog, and reports through a FavoritesResult. A change first records how to undo
 * itself, then alters the store in memory, then saves; when the save fails, the records and the
 * host's current folder are put back. ImportFile and ImportEntries each build a temporary source
 * store and hand it to Merge, which counts, saves and announces; AddFavorite is an import of one
 * entry. The manager's store, its files object and the importBusy flag are shared state, so the
 * order of loading, undo, change and save matters in each method.
 */
#include "manager/ManagerOperations.h"

#include <utility>
#include <vector>

#include "manager/FavoritesManager.h"
#include "manager/StoreUndo.h"
#include "mjplatform/crt.h"
#include "store/PositionText.h"
#include "store/PresetReader.h"
#include "store/PresetWriter.h"

namespace {

// Size in bytes with the terminator: a position text has at most 31 characters.
constexpr int kPositionTextSize = 32;

// Turns the failure that Merge recorded into a return code. Favorites that were merely duplicates
// are no failure, so an import that added nothing still gives S_OK.
HRESULT Outcome(const FavoritesResult* result) {
    return result->failure == FavoritesFailure::None ? S_OK : E_FAIL;
}

// Sets only the failure. Counts and the favorite pointer keep what they held, so a caller that has
// filled them must reset them itself.
HRESULT Fail(FavoritesResult* result, FavoritesFailure failure) {
    result->failure = failure;
    return E_FAIL;
}

// Null and "" count as the same missing argument; white space alone does not, which is why new
// folder names go through StoredFolderName first.
bool Empty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

// The start as favorites keep it: a kind letter and, for a position, its text.
SharedString StartText(const FavoriteStart& start) {
    char position[kPositionTextSize] = {};
    switch (start.kind) {
        case StartKind::Live:
            return SharedString("l");
        case StartKind::Position:
        case StartKind::Beginning: {
            SharedString text(start.kind == StartKind::Position ? "p" : "d");
            // The letter tells how to read the rest: "p" for Position and "d" for Beginning, both
            // followed by the formatted tenths, while Live is a bare "l".
            FormatPosition(start.tenths, position, sizeof position, 0);
            position[sizeof position - 1] = '\0';
            text.Append(position);
            return text;
        }
        case StartKind::None:
            break;
    }
    // No start is kept as an empty string, without a kind letter.
    return SharedString();
}

// The name as a record will hold it: SetFolder drops white space at both ends.
SharedString StoredFolderName(const char* name) {
    // Trimming before the checks makes " News " meet an existing "News", and turns a name of
    // blanks into an empty one that the callers refuse.
    SharedString trimmed(name);
    TrimBothEnds(trimmed);
    return trimmed;
}

// Every record of folder, markers included, in store order.
std::vector<Favorite*> RecordsOfFolder(FavoritesStore& store, const char* folder) {
    // The pointers are gathered before the caller touches a record. Deleting or renaming during
    // the search would change the very list and folder names that FindInFolder walks by.
    std::vector<Favorite*> records;
    ListPosition pos = store.HeadPosition();
    while (Favorite* record = store.FindInFolder(&pos, folder, kIncludeMarkers)) {
        records.push_back(record);
    }
    return records;
}

// The favorites of source a merge can take at all: with a title, a URL and a folder.
int Mergeable(const FavoritesStore& source) {
    // Base for the duplicates count: what could have been added, less what was. Delete requests
    // and records lacking one of the three texts are left out, or they would show up as
    // duplicates.
    int count = 0;
    for (ListPosition pos = source.HeadPosition(); pos != nullptr;) {
        const Favorite* f = source.Next(&pos);
        count += !f->deleteRequested && f->title.Length() != 0 && f->url.Length() != 0 &&
                         f->folder.Length() != 0
                     ? 1
                     : 0;
    }
    return count;
}

// A source store of the entries, filed under folder, as the preset reader would give them.
void FillSource(FavoritesStore& source, const FavoriteEntry* entries, int count,
                const char* folder) {
    source.Reserve(count);
    for (int i = 0; i < count; ++i) {
        Favorite favorite;
        favorite.SetTitle(entries[i].title);
        favorite.SetFolder(folder);
        favorite.url.Assign(entries[i].url);
        favorite.startAt = StartText(entries[i].start);
        // Comes after the fields are set, since it works on the finished record; entries from a
        // host then compare with stored favorites like those from a file.
        favorite.CleanForPresetFile();
        source.Append(favorite);
    }
}

// While a change is on its way to the disk: the folder the host calls current, to be put back
// with the records when the save fails.
class CurrentFolderUndo {
public:
    // Must be constructed before the change, because it notes the current folder at that moment.
    // Going out of scope restores nothing; the failure path calls Restore itself.
    explicit CurrentFolderUndo(FavoritesManager& manager)
        : manager_(manager), folder_(manager.GetCurrentFolder()) {}
    void Restore() { manager_.SetCurrentFolder(folder_); }

private:
    FavoritesManager& manager_;
    SharedString folder_;
};

}  // namespace

// The three IUnknown methods go to the manager, so both interfaces share one identity and one
// reference count, as COM asks, and this object is never released on its own.
HRESULT ManagerOperations::QueryInterface(REFIID iid, void** out) {
    return static_cast<IFavoritesManager&>(manager_).QueryInterface(iid, out);
}

ULONG ManagerOperations::AddRef() {
    return static_cast<IFavoritesManager&>(manager_).AddRef();
}

ULONG ManagerOperations::Release() {
    return static_cast<IFavoritesManager&>(manager_).Release();
}

// ---- Changes

HRESULT ManagerOperations::AddFavorite(const FavoriteEntry* entry, const char* folder,
                                       FavoritesResult* result) {
    // Without a result there is nowhere to put a failure reason, so only the return code tells.
    // Otherwise the result is cleared first, and no early exit leaves old values in it.
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    if (entry == nullptr) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    // ImportEntries does the checks for title, URL, folder and a running import, and clears the
    // result again.
    HRESULT outcome = ImportEntries(entry, 1, folder, ImportPolicy::AddAllNew, result);
    FavoritesStore& store = manager_.Store();
    // Merge sets added only after a successful save, so the last record is then the new one. After
    // a failed save added is 0 and failure is set, and neither branch runs.
    if (result->added == 1) {
        result->favorite = store.Last();
    } else if (result->failure == FavoritesFailure::None) {
        // Nothing added and nothing wrong: the folder holds the favorite already.
        FavoritesStore source;
        // The source store inside ImportEntries is gone by now, so the same record is built again
        // for the comparison. The pointer handed out is the store's record, not this temporary
        // one.
        FillSource(source, entry, 1, StoredFolderName(folder));
        result->favorite = store.FindDuplicate(source.Last(), kCompareUrl, kAnyImage);
        outcome = Fail(result, FavoritesFailure::Duplicate);
    }
    return outcome;
}

// Goes straight to the store's Add instead of through Merge. The result must not be null: it is
// written without a check.
void ManagerOperations::AddRecord(Favorite& favorite, FavoritesResult* result) {
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    FavoritesFiles& files = manager_.Files();
    // Add can only put a record at the end, so undoing appends is enough.
    StoreUndo undo(store, StoreUndo::Scope::Appends);
    CurrentFolderUndo folder(manager_);
    if (store.Add(&favorite, kNotFolderMarker, kAnnounce, kForReal) != 1) {
        // Add does not say why it refused; finding an equal favorite tells a duplicate from an
        // unusable record.
        result->favorite = store.FindDuplicate(&favorite, kCompareUrl, kAnyImage);
        result->failure = result->favorite != nullptr ? FavoritesFailure::Duplicate
                                                      : FavoritesFailure::InvalidArgument;
        return;
    }
    result->added = 1;
    result->favorite = store.Last();
    if (files.Save() == kSaveFailed) {
        undo.Restore();
        folder.Restore();
        // The undo has taken the new record out again, so its pointer must not reach the caller.
        result->favorite = nullptr;
        result->failure = FavoritesFailure::NotSaved;
        // Add has already announced the favorite, so listeners must hear that the list changed
        // back.
        manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        return;
    }
    result->saved = 1;
}

HRESULT ManagerOperations::DeleteFavorite(Favorite* favorite, FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    // The order matters: the pointer comes from the caller and is read by IsFolderMarker only once
    // the store has confirmed that it holds it. A marker stands for a folder and is not deleted as
    // a favorite.
    if (favorite == nullptr || !store.Contains(favorite) || favorite->IsFolderMarker()) {
        return Fail(result, FavoritesFailure::NoSuchFavorite);
    }
    FavoritesFiles& files = manager_.Files();
    // A removal can hit a record in the middle, which undoing appends could not bring back.
    StoreUndo undo(store, StoreUndo::Scope::Any);
    store.Remove(favorite, kAnnounce);
    result->removed = 1;
    if (files.Save() == kSaveFailed) {
        undo.Restore();
        result->removed = 0;
        manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        return Fail(result, FavoritesFailure::NotSaved);
    }
    result->saved = 1;
    return S_OK;
}

HRESULT ManagerOperations::DeleteFolder(const char* folder, FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    FavoritesFiles& files = manager_.Files();
    if (store.IsEmpty()) {
        files.Load();
    }
    // A missing name becomes an empty list and ends as NoSuchFolder, without a search.
    const std::vector<Favorite*> records =
        Empty(folder) ? std::vector<Favorite*>() : RecordsOfFolder(store, folder);
    if (records.empty()) {
        return Fail(result, FavoritesFailure::NoSuchFolder);
    }
    StoreUndo undo(store, StoreUndo::Scope::Any);
    int removed = 0;
    for (Favorite* record : records) {
        // Asked before Delete, while the record still exists. Markers go too but are not counted:
        // a marker and three favorites give 3, a folder with only its marker gives 0 and still
        // succeeds.
        removed += record->IsFolderMarker() ? 0 : 1;
        store.Delete(record);
    }
    if (store.IsEmpty()) {
        // An empty store is never written, so the deleted favorites would come back from the
        // file; like a first start, it holds the default folder instead.
        char defaultFolder[kFolderLimit + 1];
        manager_.DefaultFolderName(defaultFolder, sizeof defaultFolder);
        Favorite marker;
        marker.SetFolder(defaultFolder);
        // SetFolder trims, so a blank default name leaves the folder empty; such a record must not
        // enter the store.
        if (!marker.folder.IsEmpty()) {
            store.Append(marker);
        }
    }
    if (files.Save() == kSaveFailed) {
        undo.Restore();
        manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        return Fail(result, FavoritesFailure::NotSaved);
    }
    // One announcement for the whole folder, once the disk has it.
    manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    result->removed = removed;
    result->saved = 1;
    return S_OK;
}

HRESULT ManagerOperations::RenameFolder(const char* folder, const char* newName,
                                        FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    FavoritesFiles& files = manager_.Files();
    // Loads before the first lookup, so the record pointers gathered below are not outdated by a
    // later load.
    files.Load();
    const SharedString name = StoredFolderName(newName);
    if (Empty(folder) || name.IsEmpty()) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    if (!store.FolderExists(folder)) {
        return Fail(result, FavoritesFailure::NoSuchFolder);
    }
    // A change of letter case alone renames the folder to the new spelling.
    if (store.FolderExists(name) && _stricmp(name, folder) != 0) {
        // Renaming "news" to "News" does not get here, because _stricmp gives 0; renaming "news"
        // to an existing "Sport" does.
        return Fail(result, FavoritesFailure::FolderExists);
    }
    CurrentFolderUndo current(manager_);
    if (_stricmp(manager_.GetCurrentFolder(), folder) == 0) {
        manager_.SetCurrentFolder(name);
    }
    // Takes the place of a StoreUndo: no record is added or removed, so keeping each record's
    // earlier folder name is enough.
    std::vector<std::pair<Favorite*, SharedString>> renamed;
    for (Favorite* record : RecordsOfFolder(store, folder)) {
        renamed.emplace_back(record, record->folder);
        record->SetFolder(name);
    }
    if (files.Save() == kSaveFailed) {
        for (auto& [record, before] : renamed) {
            record->SetFolder(before);
        }
        current.Restore();
        // No announcement here, unlike in the deletions: listeners are told of a rename only after
        // the save, so they never heard of this one.
        return Fail(result, FavoritesFailure::NotSaved);
    }
    manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    result->saved = 1;
    return S_OK;
}

HRESULT ManagerOperations::NewFolder(const char* name, FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    FavoritesFiles& files = manager_.Files();
    files.Load();
    const SharedString folder = StoredFolderName(name);
    // A record never has an empty folder.
    if (folder.IsEmpty()) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    if (store.FolderExists(folder)) {
        return Fail(result, FavoritesFailure::FolderExists);
    }
    // Made after Load; an undo made earlier would count the loaded records among the appended
    // ones.
    StoreUndo undo(store, StoreUndo::Scope::Appends);
    CurrentFolderUndo current(manager_);
    // A new folder exists only through its marker, a record with a folder and no favorite.
    Favorite marker;
    marker.SetFolder(folder);
    if (store.Append(marker) == nullptr) {
        // The current folder has not been switched yet, so there is nothing to put back.
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    manager_.SetCurrentFolder(folder);
    if (files.Save() == kSaveFailed) {
        undo.Restore();
        current.Restore();
        return Fail(result, FavoritesFailure::NotSaved);
    }
    manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    result->saved = 1;
    return S_OK;
}

// ---- Listing

HRESULT ManagerOperations::ListFolders(IFavoritesVisitor* visitor) {
    if (visitor == nullptr) {
        return E_INVALIDARG;
    }
    PtrList names;
    manager_.GetFolderNames(&names);
    for (ListPosition pos = names.HeadPosition(); pos != nullptr;) {
        const SharedString* name = static_cast<const SharedString*>(names.GetNext(pos));
        if (!visitor->VisitFolder(name->Text())) {
            // Leaves the loop and not the method, so that the name strings are freed below. A
            // visitor that stops early is no failure.
            break;
        }
    }
    // The strings belong to this method; a visitor that needs a name later must copy it.
    names.DeleteStrings();
    return S_OK;
}

HRESULT ManagerOperations::ListFavorites(const char* folder, IFavoritesVisitor* visitor) {
    if (visitor == nullptr) {
        return E_INVALIDARG;
    }
    FavoritesStore& store = manager_.Store();
    ListPosition pos = store.GetFirstPosition();
    Favorite* favorite = nullptr;
    while (store.GetNextFavorite(&pos, folder != nullptr ? folder : "", nullptr, &favorite)) {
        // The visitor is given the store's own record, which is what DeleteFavorite and
        // ExportFavorite expect back.
        if (!visitor->VisitFavorite(favorite)) {
            break;
        }
    }
    return S_OK;
}

HRESULT ManagerOperations::FindFolder(const char* name, SharedString* spelling) {
    if (spelling == nullptr) {
        return E_INVALIDARG;
    }
    FavoritesStore& store = manager_.Store();
    if (store.IsEmpty()) {
        manager_.Files().Load();
    }
    // The lookup yields the folder's name as the store spells it. When there is none, spelling is
    // emptied and the call gives E_FAIL.
    const char* existing = Empty(name) ? nullptr : store.ExistingSpelling(name);
    *spelling = SharedString(existing);
    return existing != nullptr ? S_OK : E_FAIL;
}

// ---- Imports

void ManagerOperations::Merge(const FavoritesStore& source, ImportPolicy policy,
                              FavoritesResult* result) {
    FavoritesStore& store = manager_.Store();
    FavoritesFiles& files = manager_.Files();
    // Duplicates are judged against the store, so it must hold the file's favorites before
    // anything is compared.
    if (store.IsEmpty()) {
        files.Load();
    }
    const int mergeable = Mergeable(source);
    // A dry run: it returns before the undo, the save and the announcement, and saved stays 0.
    if (policy == ImportPolicy::CountOnly) {
        result->added = files.Merge(source, kCountOnly, kIgnoreDeleteRequests).added;
        result->duplicates = mergeable - result->added;
        return;
    }
    const bool applyDeletes = policy == ImportPolicy::ApplyDeleteRequests;
    // Delete requests can take out records anywhere, so they need the full undo; additions alone
    // land at the end.
    StoreUndo undo(store, applyDeletes ? StoreUndo::Scope::Any : StoreUndo::Scope::Appends);
    CurrentFolderUndo current(manager_);
    const MergeResult merged =
        files.Merge(source, kMergeIn, applyDeletes ? kHonorDeleteRequests : kIgnoreDeleteRequests);
    // Nothing to write, so neither save nor announcement; whatever could have been merged was
    // there already.
    if (!merged.Changed()) {
        result->duplicates = mergeable;
        return;
    }
    if (files.Save() == kSaveFailed) {
        undo.Restore();
        current.Restore();
        manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        result->failure = FavoritesFailure::NotSaved;
        return;
    }
    manager_.Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
    // The counts are filled in only now, so a failed save reports none. With 10 mergeable
    // favorites and 7 added, duplicates is 3.
    result->added = merged.added;
    result->removed = merged.removed;
    result->duplicates = mergeable - merged.added;
    result->saved = 1;
}

HRESULT ManagerOperations::ImportFile(const char* path, ImportPolicy policy,
                                      FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    if (Empty(path)) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    FavoritesFiles& files = manager_.Files();
    // An open Organize dialog works on a copy that replaces the store on OK, which would wipe out
    // favorites imported meanwhile.
    if (files.importBusy || manager_.OrganizeDialog() != nullptr) {
        return Fail(result, FavoritesFailure::Busy);
    }
    // Checked before reading, to tell a file of another kind from a favorites file that cannot be
    // read.
    if (!IsPresetFile(path)) {
        return Fail(result, FavoritesFailure::NotFavoritesFile);
    }
    FavoritesStore imported;
    // Delete requests are read whatever the policy; Merge decides whether they are applied.
    if (!ReadPresetFile(imported, path, kHonorDeleteRequests)) {
        return Fail(result, FavoritesFailure::ReadFailed);
    }
    // Raised only around Merge, with no return in between that could leave it set. Merge announces
    // changes, and a listener that starts another import from there gets Busy.
    files.importBusy = 1;
    Merge(imported, policy, result);
    files.importBusy = 0;
    return Outcome(result);
}

HRESULT ManagerOperations::ImportEntries(const FavoriteEntry* entries, int count,
                                         const char* folder, ImportPolicy policy,
                                         FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    const SharedString name = StoredFolderName(folder);
    // A count of 0 is accepted, even with null entries.
    if (count < 0 || (entries == nullptr && count != 0) || name.IsEmpty()) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    // The whole array is checked before anything is added, so one bad entry refuses the lot: if
    // the fifth of five has no URL, none is imported.
    for (int i = 0; i < count; ++i) {
        if (Empty(entries[i].title) || Empty(entries[i].url)) {
            return Fail(result, FavoritesFailure::InvalidArgument);
        }
    }
    FavoritesFiles& files = manager_.Files();
    if (files.importBusy || manager_.OrganizeDialog() != nullptr) {
        return Fail(result, FavoritesFailure::Busy);
    }
    FavoritesStore source;
    FillSource(source, entries, count, name);
    files.importBusy = 1;
    Merge(source, policy, result);
    files.importBusy = 0;
    return Outcome(result);
}

// ---- Exports

HRESULT ManagerOperations::ExportFolder(const char* folder, const char* path,
                                        FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    FavoritesStore& store = manager_.Store();
    if (Empty(path)) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    if (store.IsEmpty()) {
        manager_.Files().Load();
    }
    if (Empty(folder) || !store.FolderExists(folder)) {
        return Fail(result, FavoritesFailure::NoSuchFolder);
    }
    if (!manager_.Files().WritePresetFile(path, folder)) {
        return Fail(result, FavoritesFailure::WriteFailed);
    }
    // For an export, saved means that the export file was written; the store is not saved here.
    result->saved = 1;
    return S_OK;
}

HRESULT ManagerOperations::ExportFavorite(Favorite* favorite, const char* path,
                                          FavoritesResult* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = FavoritesResult{};
    if (Empty(path)) {
        return Fail(result, FavoritesFailure::InvalidArgument);
    }
    if (favorite == nullptr || !manager_.Store().Contains(favorite) || favorite->IsFolderMarker()) {
        return Fail(result, FavoritesFailure::NoSuchFavorite);
    }
    // The file holds the header, the favorite's block and the trailer, written as a whole.
    FavoritesStore single;
    // A store of one record lets the ordinary preset writer produce the file, in the same format
    // as a folder's.
    single.Append(*favorite);
    if (!WritePresetFile(single, path, nullptr, nullptr)) {
        return Fail(result, FavoritesFailure::WriteFailed);
    }
    result->saved = 1;
    return S_OK;
}
