#include "FavoritesFiles.h"

#include "DbcsText.h"
#include "DirectoryLister.h"
#include "FileObject.h"
#include "PathSeparators.h"
#include "PlayerInterfaces.h"
#include "PresetReader.h"
#include "PresetWriter.h"
#include "mjplatform/crt.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int kDirectoryBufferSize = 260;
constexpr int kFolderNameBufferSize = 128;
// How many favorites ahead of a merge their lookups' index slots are fetched.
constexpr int kLookAhead = 8;

// path up to and including its last separator; empty without one.
SharedString DirectoryPart(const char* path) {
    const char* cut = nullptr;
    for (const char* p = path; *p != '\0'; p = DbcsNext(p)) {
        if (IsPathSeparator(*p)) {
            cut = p;
        }
    }
    SharedString text(path);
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

}  // namespace

void FavoritesFiles::RefreshDirectory() {
    IPreferences* preferences = host_.OpenPreferences();
    if (preferences == nullptr) {
        return;
    }
    char buffer[kDirectoryBufferSize] = {};
    if (preferences->ReadPreference(PREF_FAVORITES_FILE, buffer, sizeof buffer, 0) == 0) {
        buffer[sizeof buffer - 1] = '\0';
        directory_ = DirectoryPart(buffer);
    }
    preferences->Release();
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

int FavoritesFiles::ReadPresetFile(const char* path, int acceptDeleteRequests) {
    return ::ReadPresetFile(store_, path, acceptDeleteRequests);
}

int FavoritesFiles::WritePresetFile(const char* path, const char* folderFilter) {
    SharedString defaultFolder = DefaultFolder();
    return ::WritePresetFile(store_, path, folderFilter, defaultFolder.Text(), &writeFailed);
}

int FavoritesFiles::Load() {
    if (!store_.IsEmpty()) {
        return 0;
    }
    RefreshDirectory();
    ReadPresetFile(PathOf(kFavoritesFileName), 0);
    if (!store_.IsEmpty()) {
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
            Save();
        }
    }
    host_.NotifyChanged();
    return 1;
}

int FavoritesFiles::Save() {
    if (store_.IsEmpty()) {
        return 0;
    }
    RefreshDirectory();
    SharedString path = PathOf(kFavoritesFileName);
    if (WritePresetFile(path, nullptr)) {
        // Temporary files of earlier saves that were killed midway would pile up for ever.
        RemoveAbandonedTemporaryFiles(path);
    }
    ++saves;
    return 1;
}

void FavoritesFiles::LoadAllPresetFiles() {
    DirectoryLister lister(directory_.Length() != 0 ? directory_.Text() : ".", nullptr,
                           kPresetFilePattern);
    for (const char* name = lister.FirstName(); name != nullptr; name = lister.NextName()) {
        ReadPresetFile(PathOf(name), 0);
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
                                                            int applyDeleteRequests) {
    std::vector<unsigned char> leftOut;
    if (counted_.source == source.Identity() && counted_.sourceVersion == source.Version() &&
        counted_.storeVersion == store_.Version() &&
        counted_.applyDeleteRequests == applyDeleteRequests) {
        leftOut.swap(counted_.leftOut);
    }
    counted_ = CountedMerge();
    return leftOut;
}

int FavoritesFiles::Merge(const FavoritesStore& source, int countOnly, int applyDeleteRequests) {
    int count = 0;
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
    auto countedLeftOut = [&](size_t i) {
        return planned && i < leftOut.size() && leftOut[i] != 0;
    };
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
            planned ? static_cast<size_t>(std::count(leftOut.begin(), leftOut.end(), 1)) : 0;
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
            bool added = false;
            existing = store_.FindDuplicateOrAddClean(r, &added);
            if (added) {
                ++count;
                lastAdded = store_.Last();
                continue;
            }
        } else {
            existing = store_.FindDuplicate(r, r->deleteRequested, 0);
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
                    count += r->title.Length() != 0 && r->url.Length() != 0 ? 1 : 0;
                    continue;
                }
                Favorite copy(*r);
                if (store_.AddTaking(&copy, 0, 1)) {
                    ++count;
                    lastAdded = store_.Last();
                }
                continue;
            }
            Favorite copy(*r);
            if (store_.Add(&copy, 0, 1, countOnly)) {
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
            store_.Remove(existing, 0);
            ListPosition walk = store_.GetFirstPosition();
            if (!store_.GetNextFavorite(&walk, folder, nullptr, nullptr)) {
                ListPosition first = store_.HeadPosition();
                if (Favorite* marker = store_.FindInFolder(&first, folder, 1)) {
                    store_.Delete(marker);
                }
            }
            continue;
        }
        if (SameUrl(existing->url, r->url)) {
            if (countOnly && !(r->deleteRequested && applyDeleteRequests)) {
                leftOut[index] = 1;
            }
            continue;
        }
        if (countOnly) {
            ++count;
        } else {
            settleLastFolder();
            Favorite copy(*r);
            if (store_.Add(&copy, 0, 0, 0)) {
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
    if (count != 0) {
        host_.NotifyChanged();
    }
    return count;
}
