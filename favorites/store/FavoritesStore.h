// The ordered favorites of one manager and the operations on them. Records keep the order in
// which they were appended; indexes beside the list answer duplicate checks, folder lookups,
// pointer checks and record ids without walking every record.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Favorite.h"
#include "PtrList.h"
#include "RecordIndex.h"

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
    int Add(Favorite* favorite, int isFolderMarker, int silent, int dryRun);
    // Takes a record of this store out and frees it; the last record of a folder becomes the
    // folder's marker. 0 when favorite is not a record of this store.
    int Remove(Favorite* favorite, int silent);
    // The first record, in store order, equal to favorite in title, folder and start position,
    // and in URL and icon when asked.
    Favorite* FindDuplicate(const Favorite* favorite, int compareUrl, int compareImage) const;
    // The same, passing over the record except (a record being edited into favorite).
    Favorite* FindDuplicateExcept(const Favorite* favorite, const Favorite* except, int compareUrl,
                                  int compareImage) const;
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
    Favorite* FindInFolder(ListPosition* position, const char* folder, int includeMarkers) const;
    // Replaces every record by a copy of the other store's records, in their order.
    void CopyFrom(const FavoritesStore& other);

    // Appends a copy of favorite without any rule (its texts only cut to their limits); returns
    // the new record.
    Favorite* Append(const Favorite& favorite);
    // Takes a record out and frees it, without turning it into a folder marker.
    void Delete(Favorite* favorite);
    void RemoveAll();

    // The record with this id, or null.
    Favorite* FindById(DWORD id) const;
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    // The first position without loading, and a plain walk over every record.
    ListPosition HeadPosition() const { return records_.HeadPosition(); }
    Favorite* Next(ListPosition* position) const;
    // The spelling under which folder exists (compared without case), or null.
    const char* ExistingSpelling(const char* folder) const;

private:
    friend class Favorite;

    // A stored record's title or folder is about to change, and has changed.
    void DetachKeys(Favorite* record);
    void AttachKeys(Favorite* record);
    void AddToGroup(Favorite* record);
    void RemoveFromGroup(Favorite* record);

    struct FolderGroup {
        std::vector<Favorite*> records;  // in store order (ascending record id)
        std::vector<DWORD> ids;          // the records' ids, searched without touching records
        bool mixedSpellings = false;     // set once a record spells the folder differently
    };
    // Where the last folder walk stopped, so that the next step goes on without a search.
    struct WalkHint {
        const FolderGroup* group = nullptr;
        size_t index = 0;
        ListPosition next = nullptr;
        uint64_t version = 0;
    };

    static std::string FoldKey(const char* text);
    static uint64_t DuplicateKey(const Favorite* favorite);
    // duplicateKey: DuplicateKey of the same favorite.
    static uint64_t UrlKey(const Favorite* favorite, uint64_t duplicateKey);
    struct NameKeys {
        uint64_t names;  // DuplicateKey
        uint64_t url;    // UrlKey
    };
    static NameKeys KeysOf(const Favorite* favorite);
    Favorite* AppendCopy(const Favorite& favorite, const NameKeys& keys);
    Favorite* FindDuplicate(const Favorite* favorite, const NameKeys& keys, int compareUrl,
                            int compareImage, const Favorite* except = nullptr) const;
    // Files a record under its title and folder, and under those and its URL.
    void AttachNames(Favorite* record, const NameKeys& keys);
    void AttachNames(Favorite* record) { AttachNames(record, KeysOf(record)); }
    void DetachNames(Favorite* record);
    static uint64_t PointerKey(const Favorite* favorite);
    const FolderGroup* Group(const char* folder) const;
    // The group of a folded key, or null; remembers the last one asked, since a record's folder
    // is looked up several times in a row.
    FolderGroup* FindGroup(const std::string& key) const;
    // The first record of group at or after position in store order.
    std::vector<Favorite*>::const_iterator GroupFrom(const FolderGroup& group,
                                                     ListPosition position) const;
    void Index(Favorite* record, const NameKeys& keys);
    void Unindex(Favorite* record);
    Favorite* Unlink(Favorite* record);
    // The image text of an earlier record, so that records with the same icon share it.
    void ShareImage(Favorite* record);

    StoreOwner* owner_;
    uint64_t version_ = 1;  // changes with every record added or taken out
    mutable WalkHint hint_;
    mutable PtrList records_;
    int count_ = 0;
    DWORD lastId_ = 0;
    mutable std::unordered_map<std::string, FolderGroup> folders_;
    mutable std::string lastKey_;
    mutable FolderGroup* lastGroup_ = nullptr;
    // One entry per title and folder: the newest such record, which chains to the older ones.
    mutable RecordIndex duplicates_;
    RecordIndex urlDuplicates_;  // by title, folder and URL
    RecordIndex pointers_;
    // Records by id: ids are handed out in increasing order, so slot id - firstId_ holds the
    // record of that id (null once it is gone). RemoveAll starts the table afresh.
    std::vector<Favorite*> byId_;
    DWORD firstId_ = 1;
    std::unordered_map<std::string, SharedString> images_;
};
