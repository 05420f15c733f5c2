/*
 * Sets, copies and cleans the text fields of a favorite, keeping a stored one findable while it
 * changes. The setters, assignment and CleanForPresetFile first build a Refiling, which takes the
 * record out of its store's lookups and files it again when the scope ends. The setters and
 * assignment cut fields to their limits only for a record that has a store; one without keeps its
 * full text until CutToLimits or CleanForPresetFile is called.
 */
#include "favorites/Favorite.h"

#include <cstring>

#include "store/FavoritesStore.h"
#include "support/DbcsText.h"

void CutToLimit(SharedString& text, int limit) {
    if (text.Length() <= limit) {
        return;
    }
    text.Assign(text.Left(DbcsFitLength(text.Text(), limit)));
}

FavoriteBase::~FavoriteBase() = default;

namespace {

// Whether trimming would change text: white space is never part of a longer character, so it
// is enough to look at the first and the last byte.
bool HasSpaceAtAnEnd(const SharedString& text) {
    const int length = text.Length();
    if (length == 0) {
        return false;
    }
    const unsigned char first = static_cast<unsigned char>(text.Text()[0]);
    const unsigned char last = static_cast<unsigned char>(text.Text()[length - 1]);
    return DbcsIsSpace(first) || DbcsIsSpace(last);
}

}  // namespace

void TrimBothEnds(SharedString& text) {
    if (!HasSpaceAtAnEnd(text)) {
        return;
    }
    text.TrimRight();
    text.TrimLeft();
}

void FavoriteBase::SetTitle(const char* text) {
    title.Assign(text);
    TrimBothEnds(title);
}

void FavoriteBase::SetImage(const char* text) {
    image.Assign(text);
}

void FavoriteBase::SetFolder(const char* text) {
    folder.Assign(text);
    TrimBothEnds(folder);
}

// While it exists, a stored record's title and folder may change: the store takes the record
// out of its lookups first and files it anew afterwards.
class Favorite::Refiling {
public:
    // The store is remembered here, so the destructor files the record where it was taken out. A
    // record without a store needs neither step.
    explicit Refiling(Favorite* record) : record_(record), store_(record->store_) {
        if (store_ != nullptr) {
            store_->DetachKeys(record_);
        }
    }
    ~Refiling() {
        if (store_ != nullptr) {
            store_->AttachKeys(record_);
        }
    }
    Refiling(const Refiling&) = delete;
    Refiling& operator=(const Refiling&) = delete;

private:
    Favorite* record_;
    FavoritesStore* store_;
};

void Favorite::SetTitle(const char* text) {
    // Declared first, so it ends last: the record is filed under the title as trimmed and cut, not
    // as passed in.
    Refiling refiling(this);
    FavoriteBase::SetTitle(text);
    if (store_ != nullptr) {
        CutToLimit(title, kTitleLimit);
    }
}

void Favorite::SetFolder(const char* text) {
    Refiling refiling(this);
    FavoriteBase::SetFolder(text);
    if (store_ != nullptr) {
        CutToLimit(folder, kFolderLimit);
    }
}

// store_ is not copied: a copy does not belong to the original's store.
Favorite::Favorite(const Favorite& other)
    : FavoriteBase(other),
      url(other.url),
      startAt(other.startAt),
      deleteRequested(other.deleteRequested),
      dbcs(other.dbcs),
      clipNumber(other.clipNumber) {}

Favorite& Favorite::operator=(const Favorite& other) {
    if (this != &other) {
        Refiling refiling(this);
        FavoriteBase::operator=(other);
        url.Assign(other.url);
        startAt.Assign(other.startAt);
        deleteRequested = other.deleteRequested;
        dbcs = other.dbcs;
        clipNumber = other.clipNumber;
        // The source may have no store and so hold fields past the limits.
        if (store_ != nullptr) {
            CutToLimits();
        }
    }
    return *this;
}

void Favorite::CutToLimits() {
    CutToLimit(title, kTitleLimit);
    CutToLimit(folder, kFolderLimit);
    CutToLimit(url, kUrlLimit);
    CutToLimit(image, kImageLimit);
    CutToLimit(startAt, kStartAtLimit);
}

void CleanUrl(SharedString& url) {
    // Done before the trim, so that a trailing \r becomes a space and goes too: "a.asf\r" ends as
    // "a.asf".
    if (std::strchr(url.Text(), '\r') != nullptr) {
        url.Replace("\r", " ", 1);
    }
    TrimBothEnds(url);
}

// Tests, without changing anything, for what CleanForPresetFile mends; image and startAt are
// checked for length alone, as they are not trimmed there either.
bool Favorite::IsClean() const {
    return !HasSpaceAtAnEnd(title) && !HasSpaceAtAnEnd(folder) && !HasSpaceAtAnEnd(url) &&
           std::strchr(url.Text(), '\r') == nullptr && title.Length() <= kTitleLimit &&
           folder.Length() <= kFolderLimit && url.Length() <= kUrlLimit &&
           image.Length() <= kImageLimit && startAt.Length() <= kStartAtLimit;
}

void Favorite::CleanForPresetFile() {
    // One Refiling spans all the steps; calling SetTitle here would nest a second one and detach
    // the keys twice.
    Refiling refiling(this);
    TrimBothEnds(title);
    TrimBothEnds(folder);
    CleanUrl(url);
    CutToLimits();
}
