/*
 * Answers the calls the host makes on the favorites component, mostly by passing them on: lookups
 * and simple changes to the store, loading and saving to the files object, and slots with dialogs
 * or playback to the flows. The observer table, the broadcasts and the host context are handled
 * here directly. The current folder is kept in the host's preferences, so it can be stored only
 * after SetHostContext. The store and the files call back into the manager to load, to remember a
 * folder and to announce a change, and such an announcement ends in Broadcast.
 */
#include "manager/FavoritesManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "binding/ResourceBinding.h"
#include "dialogs/ResourceMessage.h"
#include "mjgui/Event.h"
#include "mjgui/MessageBox.h"
#include "visual/VisualFavoritesFactory.h"

namespace {

constexpr DWORD kDefaultFolderString = 0x22003A;  // "My Favorites"
constexpr WORD kStringDiskError = 1089;
constexpr WORD kStringDiskErrorCaption = 1090;
// Counts the terminating null, so GetCurrentFolder returns at most 127 characters.
constexpr int kCurrentFolderSize = 128;

// GetCurrentFolder hands out this buffer; its text stays valid until the next call.
char g_currentFolder[kCurrentFolderSize];

bool SameId(REFIID a, REFIID b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

}  // namespace

// The cast picks one base explicitly: the class inherits several COM interfaces, and a direct
// conversion to IUnknown would be ambiguous.
IUnknown* NewFavoritesManager() {
    FavoritesManager* manager = new (std::nothrow) FavoritesManager();
    return manager == nullptr ? nullptr : static_cast<IFavoritesManager*>(manager);
}

// Members are initialized in the order the header declares them, so store_ must stay declared
// before files_, which takes a reference to it. Both receive the manager while it is still being
// built.
FavoritesManager::FavoritesManager(bool workingCopy)
    : workingCopy_(workingCopy ? 1 : 0), store_(this), files_(store_, *this) {}

// The body runs before any member is destroyed, so the store is emptied while the files, the
// router and the observer table still exist.
FavoritesManager::~FavoritesManager() {
    store_.RemoveAllAtEnd();
    ReleaseObservers();
    hostContext_.Reset();
}

// Every base has its own address inside the object, and the void* result loses its type, so each
// branch must cast to exactly the interface asked for. IUnknown shares the IFavoritesManager
// branch because COM compares objects by that pointer and needs the same one each time. No
// reference is counted here.
void* FavoritesManager::FindInterface(REFIID iid) {
    if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IFavoritesManager)) {
        return static_cast<IFavoritesManager*>(this);
    }
    if (SameId(iid, IID_ICommandTarget)) {
        return static_cast<ICommandTarget*>(this);
    }
    if (SameId(iid, IID_IPlayerSiteSink)) {
        return static_cast<IPlayerSiteSink*>(this);
    }
    if (SameId(iid, IID_IAggregatable)) {
        return static_cast<IAggregatable*>(this);
    }
    if (SameId(iid, IID_IFavoritePlayer)) {
        return static_cast<IFavoritePlayer*>(this);
    }
    // Served by the operations_ member, not by a base class, so this pointer lies in an object
    // that lives exactly as long as the manager.
    if (SameId(iid, IID_IFavoritesOperations)) {
        return static_cast<IFavoritesOperations*>(&operations_);
    }
    if (SameId(iid, IID_IFavoritesFileReport)) {
        return static_cast<IFavoritesFileReport*>(this);
    }
    if (SameId(iid, IID_IFavoritesFileSync)) {
        return static_cast<IFavoritesFileSync*>(this);
    }
    return nullptr;
}

// ---- Notifications

void FavoritesManager::Broadcast(DWORD code, Favorite* favorite) {
    // Router observers are told first, and for a working copy too; only the sinks below are left
    // out there.
    CMJEvent event(MJEVENT_CONTROL, code);
    router_.NotifyObservers(event);
    if (workingCopy_) {
        return;
    }
    // A sink may register or remove observers while it is told; call the ones registered now,
    // each kept alive for its call.
    std::vector<InterfacePtr<IFavoritesObserver>> sinks;
    for (MapPosition pos = observers_.StartPosition(); pos != nullptr;) {
        PtrMapKey key;
        void* value;
        observers_.Next(pos, key, value);
        sinks.push_back(
            InterfacePtr<IFavoritesObserver>::Share(static_cast<IFavoritesObserver*>(value)));
    }
    // The loop runs over the snapshot, not the map. A sink that another one removes meanwhile
    // still gets this event, and one added meanwhile hears only the next.
    for (const InterfacePtr<IFavoritesObserver>& sink : sinks) {
        sink->OnFavoritesEvent(code, favorite);
    }
}

// The table is keyed by the pointer passed in, not by the sink found through it, so
// RemoveFavoritesObserver needs that same pointer. An object without IFavoritesObserver is ignored
// and still answered with S_OK.
HRESULT FavoritesManager::AddFavoritesObserver(IUnknown* observer) {
    if (observer == nullptr) {
        return S_OK;
    }
    void* sink = nullptr;
    if (observer->QueryInterface(IID_IFavoritesObserver, &sink) != S_OK || sink == nullptr) {
        return S_OK;
    }
    // QueryInterface has already taken the new reference, so releasing the old one cannot destroy
    // a sink that is registered twice. Set then overwrites the old entry.
    void* previous = nullptr;
    if (observers_.Lookup(observer, previous)) {
        // Registered again: keep one reference per observer.
        static_cast<IFavoritesObserver*>(previous)->Release();
    }
    observers_.Set(observer, sink);
    return S_OK;
}

HRESULT FavoritesManager::RemoveFavoritesObserver(IUnknown* observer) {
    void* sink = nullptr;
    if (observer != nullptr && observers_.Lookup(observer, sink)) {
        // The entry goes before Release, because releasing may destroy the sink and nothing may
        // find it in the table by then.
        observers_.Remove(observer);
        static_cast<IFavoritesObserver*>(sink)->Release();
    }
    return S_OK;
}

// Moves the table's references to a local list and empties the table before the first Release, so
// a sink that calls back while it is released finds no stale entries and cannot disturb the walk.
void FavoritesManager::ReleaseObservers() {
    std::vector<IFavoritesObserver*> sinks;
    for (MapPosition pos = observers_.StartPosition(); pos != nullptr;) {
        PtrMapKey key;
        void* value;
        observers_.Next(pos, key, value);
        sinks.push_back(static_cast<IFavoritesObserver*>(value));
    }
    observers_.RemoveAll();
    for (IFavoritesObserver* sink : sinks) {
        sink->Release();
    }
}

// ---- What the store and the files ask of the manager

void FavoritesManager::LoadFavorites() {
    files_.Load();
}

void FavoritesManager::RememberCurrentFolder(const char* folder) {
    SetCurrentFolder(folder);
}

void FavoritesManager::NotifyChanged() {
    Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
}

IPreferences* FavoritesManager::OpenPreferences() {
    // The caller releases the reference.
    return InterfacePtr<IPreferences>::Query(hostContext_.Get(), IID_IPreferences).Detach();
}

InterfacePtr<IPreferences> FavoritesManager::Preferences() {
    // Adopt takes over the reference that OpenPreferences detached and adds none, so the count
    // stays balanced.
    return InterfacePtr<IPreferences>::Adopt(OpenPreferences());
}

void FavoritesManager::DefaultFolderName(char* buffer, int size) {
    if (size <= 0) {
        return;
    }
    // Emptied first so that a failed load leaves "", and ended by hand below in case the text
    // fills the buffer.
    buffer[0] = '\0';
    LoadResourceString(kDefaultFolderString, buffer, size);
    buffer[size - 1] = '\0';
}

// ---- Store commands

HRESULT FavoritesManager::GetFolderNames(PtrList* names) {
    if (names == nullptr) {
        return E_INVALIDARG;
    }
    store_.GetFolderNames(names);
    return S_OK;
}

ListPosition FavoritesManager::GetFirstPosition() {
    return store_.GetFirstPosition();
}

int FavoritesManager::GetNextFavorite(ListPosition* position, const char* folder,
                                      SharedString* title, Favorite** favorite) {
    if (position == nullptr) {
        return 0;
    }
    return store_.GetNextFavorite(position, folder, title, favorite);
}

int FavoritesManager::IsFavorite(Favorite* favorite) {
    return store_.Contains(favorite) ? 1 : 0;
}

// SetFolder trims white space at both ends, so the stored folder may differ from the argument.
int FavoritesManager::AddFavorite(const char* title, const char* folder, const char* url) {
    Favorite favorite;
    favorite.SetTitle(title);
    favorite.SetFolder(folder);
    favorite.url.Assign(url);
    return store_.Add(&favorite, kNotFolderMarker, kAnnounce, kForReal);
}

int FavoritesManager::DeleteFavorite(Favorite* favorite) {
    return store_.Remove(favorite, kAnnounce);
}

int FavoritesManager::Load() {
    return files_.Load();
}

// A saved file and a failed write both give 1, so this answer does not tell them apart.
// ImportUpdate reads the SaveResult of files_.Save() for that reason.
int FavoritesManager::Save() {
    // The slot's original answer: whether there was anything to write.
    return files_.Save() != kNothingToSave ? 1 : 0;
}

// ---- IFavoritesFileReport

HRESULT FavoritesManager::SetCopyDirectory(const char* directory) {
    files_.SetCopyDirectory(directory != nullptr ? directory : "");
    return S_OK;
}

HRESULT FavoritesManager::TakeDamageReport(FavoritesDamageReport* report) {
    if (report == nullptr) {
        return E_POINTER;
    }
    // With no damage to report the answer is S_FALSE and the caller's structure stays untouched.
    const DamagedFavoritesFile* damaged = files_.TakeDamageReport();
    if (damaged == nullptr) {
        return S_FALSE;
    }
    *report = FavoritesDamageReport();
    switch (damaged->read.end) {
        case PresetReadEnd::kNulInside:
            report->end = FAVORITES_FILE_NUL_INSIDE;
            break;
        case PresetReadEnd::kFailed:
            report->end = FAVORITES_FILE_UNREADABLE;
            break;
        // Any other way the reading ended is reported as malformed, including values added to
        // PresetReadEnd later.
        default:
            report->end = FAVORITES_FILE_MALFORMED;
            break;
    }
    report->stoppedAt = damaged->read.stoppedAt;
    report->fileSize = damaged->size;
    // snprintf cuts a path that is longer than the field and still terminates it.
    std::snprintf(report->file, sizeof report->file, "%s", damaged->file.Text());
    std::snprintf(report->copy, sizeof report->copy, "%s", damaged->copy.Text());
    return S_OK;
}

HRESULT FavoritesManager::StartReading() {
    // S_FALSE passes the SUCCEEDED macro, so a caller must compare with S_OK to learn the answer.
    return files_.StartReading() ? S_OK : S_FALSE;
}

// Null is stored as an empty name. E_FAIL means that no host context is set; S_OK does not tell
// whether the preference was written.
HRESULT FavoritesManager::SetCurrentFolder(const char* folder) {
    if (!hostContext_) {
        return E_FAIL;
    }
    if (InterfacePtr<IPreferences> preferences = Preferences()) {
        preferences->WritePreference(PREF_CURRENT_FOLDER, folder != nullptr ? folder : "", 0);
    }
    return S_OK;
}

// The buffer is shared by every manager, working copies included, so a caller that needs the text
// later copies it first, as EditFavorite does before changing the folder. Without preferences the
// buffer comes back as the last call left it, at first empty.
const char* FavoritesManager::GetCurrentFolder() {
    const InterfacePtr<IPreferences> preferences = Preferences();
    if (!preferences) {
        return g_currentFolder;
    }
    if (preferences->ReadPreference(PREF_CURRENT_FOLDER, g_currentFolder, kCurrentFolderSize, 0) !=
        S_OK) {
        // No folder is remembered, so the first folder name of the store stands in, or "" when
        // there are no folders.
        g_currentFolder[0] = '\0';
        PtrList names;
        GetFolderNames(&names);
        if (ListPosition first = names.HeadPosition()) {
            if (const SharedString* name = PtrList::StringAt(first)) {
                std::strncpy(g_currentFolder, name->Text(), kCurrentFolderSize - 1);
            }
        }
        // The list's strings are freed only now, after the name has been copied out.
        names.DeleteStrings();
    }
    // strncpy writes no terminator when the name fills its limit: a 200-character name leaves 127
    // characters, and this line ends them.
    g_currentFolder[kCurrentFolderSize - 1] = '\0';
    return g_currentFolder;
}

HRESULT FavoritesManager::LoadAllPresetFiles() {
    files_.LoadAllPresetFiles();
    return S_OK;
}

HRESULT FavoritesManager::DeleteAllPresetFiles() {
    files_.DeleteAllPresetFiles();
    return S_OK;
}

HRESULT FavoritesManager::SetDirectory(const char* path) {
    files_.SetDirectory(path);
    return S_OK;
}

// ---- The flows' slots

HRESULT FavoritesManager::ImportFavorites(CMJWindow* window, const char* path, int updateMode) {
    // The null says that the caller does not ask whether a merge took place; ImportUpdate does
    // ask, and decides by it whether to keep the update file.
    return importExport_.Import(window, path, updateMode, nullptr);
}

HRESULT FavoritesManager::ImportUpdate() {
    return importExport_.ImportUpdate();
}

HRESULT FavoritesManager::ExportFolder(CMJWindow* window, const char* folder) {
    return importExport_.ExportFolder(window, folder);
}

HRESULT FavoritesManager::ExportFavorite(CMJWindow* window, Favorite* favorite) {
    return importExport_.ExportFavorite(window, favorite);
}

HRESULT FavoritesManager::OrganizeFavorites(CMJWindow* window) {
    return organizing_.OrganizeFavorites(window);
}

int FavoritesManager::EditFavorite(CMJWindow* window, Favorite** favorite) {
    return organizing_.EditFavorite(window, favorite);
}

int FavoritesManager::RenameFolder(CMJWindow* window, const char* folder, SharedString* newName) {
    return organizing_.RenameFolder(window, folder, newName);
}

HRESULT FavoritesManager::NewFolder(CMJWindow* window, const char* name) {
    return organizing_.NewFolder(window, name);
}

HRESULT FavoritesManager::DeleteFolder(CMJWindow* window, const char* folder) {
    return organizing_.DeleteFolder(window, folder);
}

HRESULT FavoritesManager::PlayFavorite(Favorite* favorite, int sequenced) {
    return playing_.PlayFavorite(favorite, sequenced);
}

HRESULT FavoritesManager::AddCurrentClip(CMJWindow* window, IPlayer* player, int startAtPosition) {
    return playing_.AddCurrentClip(window, player, startAtPosition);
}

HRESULT FavoritesManager::PlayFolder(const char* folder, int mode) {
    return playing_.PlayFolder(folder, mode);
}

// The Visual Favorites window, owned by this manager.
IPanel* FavoritesManager::CreateVisualFavoritesWindow() {
    // The caller takes the window's reference.
    return InterfacePtr<IPanel>::Share(NewVisualFavoritesWindow(this)).Detach();
}

void FavoritesManager::ShowDiskError(CMJWindow* window) {
    ShowResourceMessage(window, kStringDiskError, 300, kStringDiskErrorCaption, 64, MB_ICONERROR);
}

// ---- Host context

HRESULT FavoritesManager::SetHostContext(IUnknown* hostContext) {
    // The manager holds its own reference until ReleaseHostContext or the destructor. A context
    // without IPlayerSite is accepted too; no sink is registered then.
    hostContext_ = InterfacePtr<IUnknown>::Share(hostContext);
    if (const auto site = InterfacePtr<IPlayerSite>::Query(hostContext_.Get(), IID_IPlayerSite)) {
        site->AddSink(static_cast<IPlayerSiteSink*>(this));
    }
    return S_OK;
}

HRESULT FavoritesManager::ReleaseHostContext() {
    // The site is reached through the host context, so the sink has to be taken off before the
    // context is dropped.
    if (const auto site = InterfacePtr<IPlayerSite>::Query(hostContext_.Get(), IID_IPlayerSite)) {
        site->RemoveSink(static_cast<IPlayerSiteSink*>(this));
    }
    hostContext_.Reset();
    return S_OK;
}

void FavoritesManager::TakeStateFrom(FavoritesManager& other) {
    if (&other == this) {
        return;
    }
    files_.TakeStateFrom(other.files_);
    // Assigned directly and not through SetHostContext, so taking over the state does not register
    // this manager as a sink of the player site.
    hostContext_ = InterfacePtr<IUnknown>::Share(other.hostContext_.Get());
    store_.CopyFrom(other.store_);
}

// ---- ICommandTarget: fixed answers, and the favorites loaded on request 7

HRESULT FavoritesManager::DoCommand(DWORD) {
    return S_OK;
}

HRESULT FavoritesManager::Request4(LPARAM) {
    return S_OK;
}

HRESULT FavoritesManager::Request5(LPARAM) {
    // The value 1 is S_FALSE, unlike the S_OK of the neighboring requests.
    return 1;
}

HRESULT FavoritesManager::GetContextMenu(const POINT*, HMENU* menu) {
    if (menu != nullptr) {
        *menu = nullptr;
    }
    return S_OK;
}

HRESULT FavoritesManager::Request7(LPARAM, LPARAM, LPARAM) {
    // Loads only into an empty store, so repeated requests do not read the file over records
    // already held.
    if (store_.IsEmpty()) {
        files_.Load();
    }
    return S_OK;
}

HRESULT FavoritesManager::Request8(LPARAM) {
    return S_OK;
}

// ---- IPlayerSiteSink

HRESULT FavoritesManager::OnPlayerSiteChange(IPlayerSite* site, DWORD flag) {
    // Only a report with flag 0 and a site is acted on.
    if (flag != 0 || site == nullptr) {
        return S_OK;
    }
    // Adopt takes over the reference that GetPlayer returns and releases it at the end of the
    // block. The player itself is not used; its presence decides whether observers are told to
    // refresh.
    if (const auto player = InterfacePtr<IUnknown>::Adopt(site->GetPlayer())) {
        if (!store_.IsEmpty()) {
            Broadcast(EVENT_FAVORITES_CHANGED, nullptr);
        }
    }
    return S_OK;
}

// ---- IFavoritePlayer

HRESULT FavoritesManager::PlayFavoriteById(DWORD favoriteId) {
    Favorite* favorite = store_.FindById(favoriteId);
    if (favorite == nullptr) {
        return E_FAIL;
    }
    return PlayFavorite(favorite, 1);
}
