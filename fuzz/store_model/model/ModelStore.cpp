/*
 * Keeps favorites and folder markers together in one vector, in the order they were added. Records
 * enter through Add, which cleans them and refuses duplicates, or through Append, which only cuts
 * their texts. Both draw a new id from one rising counter, and those ids double as walk positions,
 * so a walk survives the vector moving its elements. Pointers handed out by the lookups do not,
 * and hold only until the store changes. An owner, if there is one, hears of changes that are not
 * silent and is asked to load when a listing or walk begins on an empty store.
 */
#include "model/ModelStore.h"

#include <cstddef>

#include "model/ModelText.h"

namespace model {

namespace {

// Two start positions count as the same unless one of them plays from a stored position, in
// which case the texts and the clip numbers must agree.
bool SameStart(const Record& a, const Record& b) {
    // The first letter is compared in its exact case. "l" and an empty text count as the same
    // start, while "p10" and an empty text do not.
    const bool aLive = !a.startAt.empty() && a.startAt[0] == 'l';
    const bool bLive = !b.startAt.empty() && b.startAt[0] == 'l';
    const bool aAt = !a.startAt.empty() && a.startAt[0] == 'p';
    const bool bAt = !b.startAt.empty() && b.startAt[0] == 'p';
    if ((aLive && bLive) || (!aAt && !bAt)) {
        return true;
    }
    return SameName(a.startAt, b.startAt) && a.clipNumber == b.clipNumber;
}

std::string CleanUrl(const std::string& url) {
    std::string cleaned = url;
    for (char& c : cleaned) {
        if (c == '\r') {
            c = ' ';
        }
    }
    return Trim(cleaned);
}

}  // namespace

void CutToLimits(Record& f) {
    f.title = CutToLimit(f.title, kTitleLimit);
    f.folder = CutToLimit(f.folder, kFolderLimit);
    f.url = CutToLimit(f.url, kUrlLimit);
    f.image = CutToLimit(f.image, kImageLimit);
    f.startAt = CutToLimit(f.startAt, kStartAtLimit);
}

// Trimming comes before cutting, so leading white space does not use up the limit.
void CleanForPresetFile(Record& f) {
    f.title = Trim(f.title);
    f.folder = Trim(f.folder);
    f.url = CleanUrl(f.url);
    CutToLimits(f);
}

// Works on the caller's record: afterwards f holds the cleaned texts and the folder spelling used,
// but not the new id. A dry run makes the same checks and returns 1 without using up an id.
int Store::Add(Record& f, bool isFolderMarker, bool silent, bool dryRun) {
    CleanForPresetFile(f);
    if (!isFolderMarker && (f.url.empty() || f.folder.empty() || f.title.empty())) {
        return 0;
    }
    // An existing folder's spelling wins, so a favorite for "rock" is filed under "Rock" if that
    // came first.
    if (const std::string* spelling = ExistingSpelling(f.folder)) {
        f.folder = Trim(*spelling);
    }
    // This happens before the duplicate check, so the folder is remembered even when the favorite
    // is then refused.
    if (!isFolderMarker && !silent && owner_ != nullptr) {
        owner_->RememberCurrentFolder(f.folder);
    }
    if (FindDuplicate(f, true, false) != nullptr) {
        return 0;
    }
    if (!dryRun) {
        Record copy = f;
        // Incrementing first makes 1 the lowest id and keeps 0 free for kEnd and for records
        // outside a store.
        copy.id = ++lastId_;
        records_.push_back(copy);
        if (!silent && owner_ != nullptr) {
            owner_->NotifyChanged();
        }
    }
    return 1;
}

int Store::Remove(uint32_t id, bool silent) {
    const size_t index = IndexOf(id);
    if (id == kEnd || index == records_.size()) {
        return 0;
    }
    Record removed = records_[index];
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    removed.id = 0;
    // Checked after the erase, so the removed record does not count. The replacement marker goes
    // to the end of the vector under a new id. Removing a folder's last marker therefore just
    // brings it back; Delete is what makes the folder go.
    if (!FolderExists(removed.folder)) {
        removed.title.clear();
        removed.image.clear();
        removed.url.clear();
        Add(removed, true, silent, false);
    }
    if (!silent && owner_ != nullptr) {
        owner_->NotifyChanged();
    }
    return 1;
}

// Title, folder and start must always agree; URL and image only on request. The default exceptId
// of 0 excludes nothing, because no stored record has that id.
const Record* Store::FindDuplicate(const Record& f, bool compareUrl, bool compareImage,
                                   uint32_t exceptId) const {
    for (const Record& r : records_) {
        if (r.id != exceptId && SameName(r.title, f.title) && SameName(r.folder, f.folder) &&
            (!compareImage || SameName(r.image, f.image)) && SameStart(r, f) &&
            (!compareUrl || SameName(r.url, f.url))) {
            return &r;
        }
    }
    return nullptr;
}

bool Store::FolderExists(const std::string& folder) const {
    return ExistingSpelling(folder) != nullptr;
}

const std::string* Store::ExistingSpelling(const std::string& folder) const {
    for (const Record& r : records_) {
        if (SameName(r.folder, folder)) {
            return &r.folder;
        }
    }
    return nullptr;
}

void Store::GetFolderNames(std::vector<std::string>& names) {
    if (records_.empty() && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    for (const Record& r : records_) {
        bool listed = false;
        for (const std::string& name : names) {
            // The exact spelling is compared here, so two spellings of one folder are both listed
            // if the records contain both.
            listed = listed || name == r.folder;
        }
        if (listed) {
            continue;
        }
        size_t at = 0;
        // Names that compare equal are passed, so the new one lands behind them. The insertion
        // keeps names sorted only if it was sorted on entry.
        while (at < names.size() && CompareNames(names[at], r.folder) <= 0) {
            ++at;
        }
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), r.folder);
    }
}

Store::Position Store::GetFirstPosition() {
    if (records_.empty() && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    return HeadPosition();
}

// Never triggers a load, unlike GetFirstPosition, and gives kEnd for an empty store.
Store::Position Store::HeadPosition() const {
    return PositionAt(0);
}

// The position moves to the record after the one returned, so the returned record may be removed
// without ending the walk. With ids 1, 3 and 5, where 3 is a marker, the calls return 1 (position
// 3), then 5 (position kEnd).
const Record* Store::GetNextFavorite(Position& position, const std::string* folder) const {
    if (folder != nullptr && !folder->empty()) {
        return FindInFolder(position, folder, false);
    }
    for (size_t i = IndexOf(position); i < records_.size(); ++i) {
        if (!records_[i].IsFolderMarker()) {
            position = PositionAt(i + 1);
            return &records_[i];
        }
    }
    position = kEnd;
    return nullptr;
}

const Record* Store::FindInFolder(Position& position, const std::string* folder,
                                  bool includeMarkers) const {
    if (folder != nullptr) {
        for (size_t i = IndexOf(position); i < records_.size(); ++i) {
            const Record& r = records_[i];
            if (SameName(r.folder, *folder) && (includeMarkers || !r.IsFolderMarker())) {
                position = PositionAt(i + 1);
                return &r;
            }
        }
    }
    position = kEnd;
    return nullptr;
}

void Store::CopyFrom(const Store& other) {
    // Without this test RemoveAll would empty the source as well.
    if (&other == this) {
        return;
    }
    RemoveAll();
    // The copies get new ids, since the counter is not reset: if the last id was 3, two copied
    // records become 4 and 5.
    for (const Record& r : other.records_) {
        Append(r);
    }
}

uint32_t Store::Append(const Record& f) {
    Record copy = f;
    CutToLimits(copy);
    copy.id = ++lastId_;
    records_.push_back(copy);
    return copy.id;
}

// Leaves no marker behind and tells the owner nothing, unlike Remove.
void Store::Delete(uint32_t id) {
    const size_t index = IndexOf(id);
    if (id != kEnd && index < records_.size()) {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

const Record* Store::FindById(uint32_t id) const {
    for (const Record& r : records_) {
        if (r.id == id && id != 0) {
            return &r;
        }
    }
    return nullptr;
}

Record* Store::Find(uint32_t id) {
    return const_cast<Record*>(FindById(id));
}

void Store::SetTitle(uint32_t id, const std::string& text) {
    if (Record* r = Find(id)) {
        // No duplicate check runs here, and an empty result turns the record into a folder marker.
        r->title = CutToLimit(Trim(text), kTitleLimit);
    }
}

void Store::SetFolder(uint32_t id, const std::string& text) {
    if (Record* r = Find(id)) {
        r->folder = CutToLimit(Trim(text), kFolderLimit);
    }
}

void Store::SetImage(uint32_t id, const std::string& text) {
    if (Record* r = Find(id)) {
        // The text is stored as given, neither trimmed nor cut.
        r->image = text;
    }
}

void Store::Assign(uint32_t id, const Record& other) {
    if (Record* r = Find(id)) {
        // The assignment also copies other's id, so the old one is saved and put back; otherwise
        // positions and lookups by this id would lose the record.
        const uint32_t keep = r->id;
        *r = other;
        r->id = keep;
        CutToLimits(*r);
    }
}

size_t Store::IndexOf(Position position) const {
    if (position == kEnd) {
        return records_.size();
    }
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].id == position) {
            return i;
        }
    }
    // The id of a record that is gone gives the same index as kEnd, so a walk standing on it
    // simply ends.
    return records_.size();
}

Store::Position Store::PositionAt(size_t index) const {
    return index < records_.size() ? records_[index].id : kEnd;
}

}  // namespace model
