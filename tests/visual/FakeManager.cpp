/*
 * Stands in for the favorites manager by combining a call log with a working store. Calls that
 * read favorites are answered from the store, and most commands only write their arguments to the
 * log and return a fixed or preset value, leaving the store as it was. DeleteFavorite and
 * EditFavorite are the exceptions that can change stored data. Observers are held in two lists
 * with matching indexes, and Notify passes events on to them, whether a test calls it directly or
 * the store does through NotifyChanged.
 */
#include "FakeManager.h"

#include "favorites/SharedString.h"

namespace {
// A null argument becomes the word null in the log, because a std::string must not be built from a
// null pointer.
std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : "null";
}
}  // namespace

// The store receives this object as its StoreOwner, which is how its change reports reach Notify.
FakeManager::FakeManager(CallLog& log, std::string name)
    : FakeObject(log, std::move(name)), store_(this) {}

// Gives back the reference held for each observer that is still registered. The keys hold no
// references and need no release.
FakeManager::~FakeManager() {
    for (IFavoritesObserver* observer : observers_) {
        observer->Release();
    }
}

// The favorite is put together in a local variable, so callers must use the pointer that Append
// returns. Neither this nor AddFolder writes to the call log, which keeps a test's preparation out
// of the calls it checks.
Favorite* FakeManager::Add(const char* title, const char* folder, const char* url,
                           const char* image) {
    Favorite favorite;
    favorite.SetTitle(title);
    favorite.SetFolder(folder);
    favorite.url = url;
    favorite.SetImage(image);
    return store_.Append(favorite);
}

// An entry with a folder but no title or address stands for an empty folder.
void FakeManager::AddFolder(const char* folder) {
    Favorite marker;
    marker.SetFolder(folder);
    store_.Append(marker);
}

// Goes through a copy of the list, because an observer may register or unregister during its
// callback and that would invalidate the iteration. The extra reference keeps an observer that
// unregisters itself alive until its own call has returned.
void FakeManager::Notify(DWORD code, Favorite* favorite) {
    const std::vector<IFavoritesObserver*> observers = observers_;
    for (IFavoritesObserver* observer : observers) {
        observer->AddRef();
        observer->OnFavoritesEvent(code, favorite);
        observer->Release();
    }
}

// The store is asked whether it holds the pointer before the title is read, so a favorite that has
// already been deleted is logged as "unknown" without being dereferenced.
std::string FakeManager::Describe(Favorite* favorite) const {
    if (favorite == nullptr) {
        return "null";
    }
    return store_.Contains(favorite) ? std::string(favorite->title.Text()) : "unknown";
}

HRESULT FakeManager::GetFolderNames(PtrList* names) {
    Record("GetFolderNames");
    store_.GetFolderNames(names);
    return S_OK;
}

ListPosition FakeManager::GetFirstPosition() {
    return store_.HeadPosition();
}

// Together with GetFirstPosition this forms an iteration: the caller takes the head position and
// passes its address back on each call. Neither step is logged.
int FakeManager::GetNextFavorite(ListPosition* position, const char* folder, SharedString* title,
                                 Favorite** favorite) {
    return store_.GetNextFavorite(position, folder, title, favorite);
}

int FakeManager::IsFavorite(Favorite* favorite) {
    return store_.Contains(favorite) ? 1 : 0;
}

HRESULT FakeManager::PlayFavorite(Favorite* favorite, int sequenced) {
    Record("PlayFavorite", {Describe(favorite), Arg(static_cast<DWORD>(sequenced))});
    return S_OK;
}

HRESULT FakeManager::ImportUpdate() {
    Record("ImportUpdate");
    return S_OK;
}

HRESULT FakeManager::ImportFavorites(CMJWindow* window, const char* path, int updateMode) {
    lastWindow = window;
    Record("ImportFavorites", {PtrArg(window), Text(path), Arg(static_cast<DWORD>(updateMode))});
    return S_OK;
}

HRESULT FakeManager::OrganizeFavorites(CMJWindow* window) {
    lastWindow = window;
    Record("OrganizeFavorites", {PtrArg(window)});
    return S_OK;
}

HRESULT FakeManager::AddCurrentClip(CMJWindow* window, IPlayer* player, int startAtPosition) {
    lastWindow = window;
    lastPlayer = player;
    Record("AddCurrentClip",
           {PtrArg(window), PtrArg(player), Arg(static_cast<DWORD>(startAtPosition))});
    return S_OK;
}

int FakeManager::AddFavorite(const char* title, const char* folder, const char* url) {
    Record("AddFavorite", {Text(title), Text(folder), Text(url)});
    return 0;
}

// A successful QueryInterface hands over a reference, which the list keeps until removal or
// destruction. The pointer the caller passed is stored at the same index without a reference, as
// the key for removal. Registering the same object twice makes two entries.
HRESULT FakeManager::AddFavoritesObserver(IUnknown* observer) {
    Record("AddFavoritesObserver", {PtrArg(observer)});
    void* sink = nullptr;
    if (observer != nullptr && observer->QueryInterface(IID_IFavoritesObserver, &sink) == S_OK) {
        observers_.push_back(static_cast<IFavoritesObserver*>(sink));
        observerKeys_.push_back(observer);
    }
    return S_OK;
}

// Matches the pointer given at registration, not the interface obtained from it, and removes one
// entry per call. Both lists lose the same index so that they stay in step, and Release comes last
// because it may destroy the observer.
HRESULT FakeManager::RemoveFavoritesObserver(IUnknown* observer) {
    Record("RemoveFavoritesObserver", {PtrArg(observer)});
    for (size_t i = 0; i < observerKeys_.size(); ++i) {
        if (observerKeys_[i] == observer) {
            IFavoritesObserver* sink = observers_[i];
            observers_.erase(observers_.begin() + static_cast<ptrdiff_t>(i));
            observerKeys_.erase(observerKeys_.begin() + static_cast<ptrdiff_t>(i));
            sink->Release();
            break;
        }
    }
    return S_OK;
}

int FakeManager::RenameFolder(CMJWindow* window, const char* folder, SharedString* newName) {
    lastWindow = window;
    Record("RenameFolder", {PtrArg(window), Text(folder), PtrArg(newName)});
    return 1;
}

HRESULT FakeManager::NewFolder(CMJWindow* window, const char* name) {
    lastWindow = window;
    Record("NewFolder", {PtrArg(window), Text(name)});
    return S_OK;
}

HRESULT FakeManager::ExportFolder(CMJWindow* window, const char* folder) {
    lastWindow = window;
    Record("ExportFolder", {PtrArg(window), Text(folder)});
    return S_OK;
}

HRESULT FakeManager::DeleteFolder(CMJWindow* window, const char* folder) {
    lastWindow = window;
    Record("DeleteFolder", {PtrArg(window), Text(folder)});
    return S_OK;
}

HRESULT FakeManager::ExportFavorite(CMJWindow* window, Favorite* favorite) {
    lastWindow = window;
    Record("ExportFavorite", {PtrArg(window), Describe(favorite)});
    return S_OK;
}

// The log entry is written before the rename and so shows the old title. The rename depends only
// on editedTitle, while the answer comes from editResult; a test that wants a changed favorite
// reported as changed sets both.
int FakeManager::EditFavorite(CMJWindow* window, Favorite** favorite) {
    lastWindow = window;
    Record("EditFavorite", {PtrArg(window), Describe(favorite != nullptr ? *favorite : nullptr)});
    if (favorite != nullptr && *favorite != nullptr && !editedTitle.empty()) {
        (*favorite)->SetTitle(editedTitle.c_str());
    }
    return editResult;
}

int FakeManager::DeleteFavorite(Favorite* favorite) {
    // Has to come before the removal, since afterwards the store would no longer know the favorite
    // and the entry would read "unknown".
    Record("DeleteFavorite", {Describe(favorite)});
    return store_.Remove(favorite, kAnnounce);
}

int FakeManager::Load() {
    Record("Load");
    return 0;
}

int FakeManager::Save() {
    Record("Save");
    return 1;
}

HRESULT FakeManager::SetCurrentFolder(const char* folder) {
    Record("SetCurrentFolder", {Text(folder)});
    currentFolder_ = Text(folder);
    // Without preferences, only the log and the remembered folder change.
    if (preferences != nullptr) {
        preferences->WritePreference(PREF_CURRENT_FOLDER, folder, 0);
    }
    return S_OK;
}

// The pointer refers to the member string and holds only until the next SetCurrentFolder.
const char* FakeManager::GetCurrentFolder() {
    return currentFolder_.c_str();
}

// This slot and those after it, up to CreateVisualFavoritesWindow, leave no trace in the log.
HRESULT FakeManager::LoadAllPresetFiles() {
    return S_OK;
}

HRESULT FakeManager::DeleteAllPresetFiles() {
    return S_OK;
}

HRESULT FakeManager::SetDirectory(const char*) {
    return S_OK;
}

HRESULT FakeManager::SetHostContext(IUnknown*) {
    return S_OK;
}

HRESULT FakeManager::ReleaseHostContext() {
    return S_OK;
}

IPanel* FakeManager::CreateVisualFavoritesWindow() {
    return nullptr;
}

HRESULT FakeManager::PlayFolder(const char* folder, int mode) {
    Record("PlayFolder", {Text(folder), Arg(static_cast<DWORD>(mode))});
    return S_OK;
}
