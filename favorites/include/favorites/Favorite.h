// One record of the favorites store: a saved clip or stream, or a folder marker (a record with
// an empty title that keeps an otherwise empty folder in existence).
#pragma once

#include <cstdint>

#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "mjplatform/types.h"

class FavoritesStore;

// The longest value of each field that a preset file read back accepts. Everything entering
// the store is cut to these, so that a saved store reads back unchanged.
enum : int {
    kTitleLimit = 256,
    kFolderLimit = 64,
    kUrlLimit = 511,
    kImageLimit = 64,
    kStartAtLimit = 64,
};

// Cuts text to at most limit bytes, never inside a double-byte character.
void CutToLimit(SharedString& text, int limit);
// Removes white space at both ends (TrimRight, then TrimLeft).
void TrimBothEnds(SharedString& text);
// A URL as the preset reader cleans it: carriage returns become spaces, then both ends trimmed.
void CleanUrl(SharedString& url);

class FavoriteBase {
public:
    FavoriteBase() = default;
    FavoriteBase(const FavoriteBase&) = default;
    FavoriteBase& operator=(const FavoriteBase&) = default;
    virtual ~FavoriteBase();

    // Assigns the text, then trims white space on the right and on the left.
    virtual void SetTitle(const char* text);
    virtual void SetImage(const char* text);
    virtual void SetFolder(const char* text);

    SharedString title;
    SharedString folder;
    SharedString image;
};

// The records of a store belong to it and live in its memory: it alone frees them.
class Favorite : public FavoriteBase {
public:
    Favorite() = default;
    // Copies the fields; the copy belongs to no store.
    Favorite(const Favorite& other);
    // Copies the fields. A record of a store stays in the store, filed under its new title and
    // folder.
    Favorite& operator=(const Favorite& other);

    // On a record of a store these also refile it under the new title or folder and cut the
    // text to its limit. Change a stored record's title or folder only through them (or
    // operator=): the store's lookups follow those two fields.
    void SetTitle(const char* text) override;
    void SetFolder(const char* text) override;

    bool IsFolderMarker() const { return title.Length() == 0; }
    // Cuts every text to what a preset file can carry.
    void CutToLimits();
    // Makes the texts what a preset file gives back when read: title and folder trimmed, the
    // URL's carriage returns turned into spaces and the URL trimmed, every text within its limit.
    void CleanForPresetFile();
    // Whether CleanForPresetFile would leave every text as it is.
    bool IsClean() const;

    // The 32-bit identity the store gave the record when it was appended; 0 outside a store.
    DWORD RecordId() const { return recordId_; }

private:
    // The record's place in its store's order; a store position points at it. It comes right
    // after the title, so that a walk reads both from the first 64 bytes of the record.
    PtrListNode listNode_ = {nullptr, nullptr, nullptr};

public:
    SharedString url;
    SharedString startAt;
    int deleteRequested = 0;
    int dbcs = 0;
    WORD clipNumber = 0;

private:
    friend class FavoritesStore;
    class Refiling;

    DWORD recordId_ = 0;
    // The hashes of the folder, of title and folder, and of those and the URL under which its
    // store has filed the record (valid while it is in a store).
    uint32_t folderKey_ = 0;
    uint32_t namesKey_ = 0;
    uint32_t urlKey_ = 0;
    FavoritesStore* store_ = nullptr;  // the store holding this record, or null
    // The next older record of the store with the same title and folder.
    Favorite* nextSameName_ = nullptr;
};
