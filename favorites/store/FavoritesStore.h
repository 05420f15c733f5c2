// The ordered favorites of one manager and the operations on them. Records keep the order in
// which they were appended; indexes beside the order answer duplicate checks, folder lookups,
// pointer checks and record ids without walking every record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "favorites/Favorite.h"
#include "favorites/PtrList.h"
#include "store/HashIndex.h"
#include "store/RecordPool.h"

// What the store needs from the manager that owns it.
class StoreOwner {
public:
    // The store is empty and a listing asks for the favorites: load them.
    virtual void LoadFavorites() = 0;
    // A favorite was filed under folder by the user: make it the current folder.
    virtual void RememberCurrentFolder(const char* folder) = 0;
    // The favorites changed: tell the observers (EVENT_FAVORITES_CHANGED).
    virtual void NotifyChanged() = 0;

protected:
    ~StoreOwner() = default;
};

// Named flags of the store's operations, each false first: they read as bools.
// Whether a record added is a folder's marker, the record that keeps an empty folder.
enum FolderMarker : int { kNotFolderMarker = 0, kFolderMarker = 1 };
// Whether a change tells the owner (RememberCurrentFolder, NotifyChanged) or stays quiet.
enum Silent : int { kAnnounce = 0, kSilent = 1 };
// Whether an add only answers whether it would add.
enum DryRun : int { kForReal = 0, kDryRun = 1 };
// What a duplicate must match besides title, folder and start position.
enum CompareUrl : int { kAnyUrl = 0, kCompareUrl = 1 };
enum CompareImage : int { kAnyImage = 0, kCompareImage = 1 };
// Whether a walk over a folder's records meets its marker too.
enum IncludeMarkers : int { kFavoritesOnly = 0, kIncludeMarkers = 1 };

class FavoritesStore {
public:
    explicit FavoritesStore(StoreOwner* owner = nullptr);
    ~FavoritesStore();
    FavoritesStore(const FavoritesStore&) = delete;
    FavoritesStore& operator=(const FavoritesStore&) = delete;

    void SetOwner(StoreOwner* owner) { owner_ = owner; }

    // 1 when a copy of favorite was appended (or would be, in a dry run), 0 when refused: an
    // empty title, URL or folder (unless a folder marker) or a duplicate. The favorite's texts are
    // cut to the preset limits and its folder takes the spelling of an existing folder.
    int Add(Favorite* favorite, FolderMarker isFolderMarker, Silent silent, DryRun dryRun);
    // Add without a dry run for a favorite whose texts are already what CleanForPresetFile makes
    // them, as the preset reader makes them: the new record takes favorite's texts as they are
    // instead of sharing them (the reader has shared the ones that repeat). When it was added,
    // favorite is left with empty texts.
    int AddTaking(Favorite* favorite, FolderMarker isFolderMarker, Silent silent);
    // Takes a record of this store out and frees it; the last record of a folder becomes the
    // folder's marker. 0 when favorite is not a record of this store.
    int Remove(Favorite* favorite, Silent silent);
    // The first record, in store order, equal to favorite in title, folder and start position,
    // and in URL and icon when asked.
    Favorite* FindDuplicate(const Favorite* favorite, CompareUrl compareUrl,
                            CompareImage compareImage) const;
    // For a merge: FindDuplicate(favorite, kAnyUrl, kAnyImage) for favorite, a record of another
    // store. When that finds nothing and favorite is clean (IsClean) with a title, a URL and a
    // folder, a copy of it is appended as AddTaking(&copy, kNotFolderMarker, kSilent) would append
    // it and *added is set; no record of the same title, folder and start position means none of
    // the same URL either, so the copy is not checked again. With knownClean the caller vouches
    // that favorite is clean with a title, a URL and a folder.
    Favorite* FindDuplicateOrAddClean(const Favorite* favorite, bool* added,
                                      bool knownClean = false);
    // Starts fetching the index slots that FindDuplicate(favorite, kAnyUrl, kAnyImage) and the
    // filing of a copy of favorite read, and favorite's title and URL, for a lookup a little later;
    // favorite is a record of another store.
    void PrefetchDuplicate(const Favorite* favorite) const;
    // The same, passing over the record except (a record being edited into favorite).
    Favorite* FindDuplicateExcept(const Favorite* favorite, const Favorite* except,
                                  CompareUrl compareUrl, CompareImage compareImage) const;
    // Whether this very record is in the store (the pointer is never dereferenced).
    bool Contains(const Favorite* favorite) const;
    bool FolderExists(const char* folder) const;
    // Adds every folder name not already in names (a list of SharedString items), sorted.
    void GetFolderNames(PtrList* names);
    ListPosition GetFirstPosition();
    // The next favorite (never a marker) from position, of folder unless folder is empty.
    int GetNextFavorite(ListPosition* position, const char* folder, SharedString* title,
                        Favorite** favorite) const;
    // The next record of folder from position; markers only with includeMarkers.
    Favorite* FindInFolder(ListPosition* position, const char* folder,
                           IncludeMarkers includeMarkers) const;
    // Replaces every record by a copy of the other store's records, in their order.
    void CopyFrom(const FavoritesStore& other);

    // Appends a copy of favorite without any rule (its texts only cut to their limits); returns
    // the new record.
    Favorite* Append(const Favorite& favorite);
    // Takes a record out and frees it, without turning it into a folder marker.
    void Delete(Favorite* favorite);
    void RemoveAll();
    // RemoveAll for a store that goes away: the records of a large store are destroyed and their
    // memory freed on a thread of their own, while the caller goes on.
    void RemoveAllAtEnd();
    // Room for about this many more records, so that a long read does not grow the indexes
    // step by step.
    void Reserve(int records);

    // The record with this id, or null.
    Favorite* FindById(DWORD id) const;
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    // The last record appended, or null when the store is empty.
    Favorite* Last() const {
        return tail_ == nullptr ? nullptr : static_cast<Favorite*>(tail_->value);
    }
    // The first position without loading, and a plain walk over every record.
    ListPosition HeadPosition() const { return head_; }
    Favorite* Next(ListPosition* position) const;
    // The spelling under which folder exists (compared without case), or null.
    const char* ExistingSpelling(const char* folder) const;

    // A number no other store of the process has, and how far the store has changed: the version
    // changes with every record added, taken out or refiled, the reshapes only with records taken
    // out or refiled and with RemoveAll. While both stay, the store's operations have left every
    // record as it was; while the reshapes stay, they have only added records at the end.
    uint64_t Identity() const { return identity_; }
    uint64_t Version() const { return version_; }
    uint64_t Reshapes() const { return reshapes_; }

private:
    friend class Favorite;

    // The index hashes of a favorite's folder, of its title and folder, and of those and its URL.
    struct Keys {
        uint32_t folder;
        uint32_t names;
        uint32_t url;
    };
    // The records of one folder (letter case ignored) in store order.
    struct FolderGroup {
        std::vector<Favorite*> records;
        std::vector<DWORD> ids;       // the records' ids, searched without touching records
        SharedString name;            // the first record's spelling of the folder
        uint32_t hash = 0;            // the folder's index hash
        uint32_t number = 0;          // its value in the folder index
        bool mixedSpellings = false;  // set once a record spells the folder differently
    };
    // Where the last folder walk stopped, so that the next step goes on without a search.
    struct WalkHint {
        const FolderGroup* group = nullptr;
        size_t index = 0;
        ListPosition next = nullptr;
        uint64_t version = 0;
    };
    // The icon texts of recent records, so that records with the same icon share one text.
    struct ImageSlot {
        uint64_t key = 0;
        SharedString text;
    };
    static constexpr int kImageSlots = 32;

    static Keys KeysOf(const Favorite* favorite);
    // The keys a record was filed under, kept in the record.
    static Keys FilingKeys(const Favorite* record);
    static void SetFilingKeys(Favorite* record, const Keys& keys);
    // The keys to look favorite up by.
    static Keys LookupKeys(const Favorite* favorite, CompareUrl compareUrl);
    // Without the URL's hash, for lookups that do not compare URLs.
    static Keys NameKeysOf(const Favorite* favorite);
    static uint32_t FolderHash(const char* folder, size_t length);
    static uint32_t PointerHash(const Favorite* favorite);
    Favorite* Record(DWORD id) const { return byId_[id - firstId_]; }

    // A stored record's title or folder is about to change, and has changed.
    void DetachKeys(Favorite* record);
    void AttachKeys(Favorite* record);

    int AddRecord(Favorite* favorite, FolderMarker isFolderMarker, Silent silent, DryRun dryRun,
                  bool taking);
    Favorite* FindDuplicate(const Favorite* favorite, const Keys& keys, CompareUrl compareUrl,
                            CompareImage compareImage, const Favorite* except = nullptr) const;
    Favorite* AppendRecord(Favorite* record, const Keys& keys, FolderGroup* group);
    void Index(Favorite* record, const Keys& keys, FolderGroup* group);
    void Unindex(Favorite* record);
    Favorite* Unlink(Favorite* record);
    // Destroys a record taken out and gives its room back to the pool.
    void Free(Favorite* record);
    // Destroys every record and empties the indexes; what becomes of the pool's blocks is left
    // to the caller.
    void DestroyAllRecords();

    // The group of folder (letter case ignored), or null.
    FolderGroup* FindGroup(const char* folder, size_t length, uint32_t hash) const;
    const FolderGroup* Group(const char* folder) const;
    // Files record in its folder's group (group, when the caller has found it already).
    void AddToGroup(Favorite* record, uint32_t hash, FolderGroup* group);
    void RemoveFromGroup(Favorite* record);
    // The first record of group at or after position in store order.
    std::vector<Favorite*>::const_iterator GroupFrom(const FolderGroup& group,
                                                     ListPosition position) const;
    // Files a record under its title and folder, and under those and its URL.
    void AttachNames(Favorite* record, const Keys& keys);
    void DetachNames(Favorite* record);
    // The chains of records of one title and folder are made when a lookup first needs them (a
    // store that is only read and listed never does), and kept from then on.
    void ChainAllByName() const;
    void ChainByName(Favorite* record, uint32_t namesHash) const;
    void UnchainByName(Favorite* record, uint32_t namesHash);
    // The same for the records by pointer, which only pointer checks need.
    void IndexAllPointers() const;
    void ShareImage(Favorite* record);
    // Each distinct spelling of a folder with the record where it first appears, in store order.
    std::vector<std::pair<DWORD, const Favorite*>> FirstOfEachSpelling() const;
    // The spellings in the order GetFolderNames lists them, sorted again only after a change.
    const std::vector<SharedString>& SortedFolderNames() const;

    StoreOwner* owner_;
    RecordPool pool_;  // where the records live
    const uint64_t identity_;
    uint64_t version_ = 1;
    uint64_t reshapes_ = 0;
    mutable WalkHint hint_;
    PtrListNode* head_ = nullptr;
    PtrListNode* tail_ = nullptr;
    int count_ = 0;
    DWORD lastId_ = 0;
    // Records by id: ids are handed out in increasing order, so slot id - firstId_ holds the
    // record of that id (null once it is gone). RemoveAll starts the table afresh. The indexes
    // hold ids and find their records here.
    std::vector<Favorite*> byId_;
    DWORD firstId_ = 1;
    // Folder groups stay where they are while others come and go; emptied ones are reused.
    std::vector<std::unique_ptr<FolderGroup>> groups_;
    std::vector<uint32_t> freeGroups_;
    HashIndex folderIndex_;  // folder hash -> group number + 1
    mutable const FolderGroup* lastGroup_ = nullptr;
    // One entry per title and folder: the newest such record, which chains to the older ones.
    mutable HashIndex duplicates_;
    mutable bool namesChained_ = false;
    HashIndex urlDuplicates_;  // by title, folder and URL
    mutable HashIndex pointers_;
    mutable bool pointersIndexed_ = false;
    ImageSlot images_[kImageSlots];
    mutable std::vector<SharedString> sortedNames_;
    mutable uint64_t sortedNamesVersion_ = 0;
};
