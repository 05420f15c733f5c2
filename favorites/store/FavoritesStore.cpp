#include "FavoritesStore.h"

#include <algorithm>
#include <cstring>

#include "mjplatform/crt.h"

namespace {

// Texts equal with ASCII letters compared without case, as _stricmp compares them.
bool Equal(const SharedString& a, const SharedString& b) {
    if (a.Length() != b.Length()) {
        return false;
    }
    const char* p = a.Text();
    const char* q = b.Text();
    if (p == q) {
        return true;
    }
    for (; *p != '\0'; ++p, ++q) {
        char x = *p;
        char y = *q;
        if (x != y) {
            if (x >= 'A' && x <= 'Z') {
                x = static_cast<char>(x - 'A' + 'a');
            }
            if (y >= 'A' && y <= 'Z') {
                y = static_cast<char>(y - 'A' + 'a');
            }
            if (x != y) {
                return false;
            }
        }
    }
    return true;
}

// Two start positions count as the same unless one of them plays from a stored position.
bool SameStart(const Favorite& a, const Favorite& b) {
    const char ka = a.startAt.Text()[0];
    const char kb = b.startAt.Text()[0];
    if ((ka == 'l' && kb == 'l') || (ka != 'p' && kb != 'p')) {
        return true;
    }
    return Equal(a.startAt, b.startAt) && a.clipNumber == b.clipNumber;
}

bool SameNames(const Favorite& a, const Favorite& b) {
    return Equal(a.title, b.title) && Equal(a.folder, b.folder);
}

enum class Unchained { kNotThere, kUnlinked, kChainEmpty };

// Takes record out of the chain that starts at head.
Unchained Unchain(Favorite*& head, Favorite* record, Favorite* Favorite::*next) {
    if (head == record) {
        if (record->*next == nullptr) {
            return Unchained::kChainEmpty;
        }
        head = record->*next;
        return Unchained::kUnlinked;
    }
    for (Favorite* p = head; p->*next != nullptr; p = p->*next) {
        if (p->*next == record) {
            p->*next = record->*next;
            return Unchained::kUnlinked;
        }
    }
    return Unchained::kNotThere;
}

}  // namespace

FavoritesStore::FavoritesStore(StoreOwner* owner) : owner_(owner) {}

FavoritesStore::~FavoritesStore() {
    RemoveAll();
}

std::string FavoritesStore::FoldKey(const char* text) {
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

uint64_t FavoritesStore::DuplicateKey(const Favorite* favorite) {
    uint64_t h = FoldedHash(favorite->title.Text());
    h = (h ^ 0x100) * 1099511628211ull;
    return FoldedHash(favorite->folder.Text(), h);
}

uint64_t FavoritesStore::UrlKey(const Favorite* favorite, uint64_t duplicateKey) {
    const uint64_t h = (duplicateKey ^ 0x200) * 1099511628211ull;
    return FoldedHash(favorite->url.Text(), h);
}

FavoritesStore::NameKeys FavoritesStore::KeysOf(const Favorite* favorite) {
    const uint64_t names = DuplicateKey(favorite);
    return NameKeys{names, UrlKey(favorite, names)};
}

uint64_t FavoritesStore::PointerKey(const Favorite* favorite) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(favorite));
}

FavoritesStore::FolderGroup* FavoritesStore::FindGroup(const std::string& key) const {
    if (lastGroup_ != nullptr && key == lastKey_) {
        return lastGroup_;
    }
    auto it = folders_.find(key);
    if (it == folders_.end()) {
        return nullptr;
    }
    lastKey_ = key;
    lastGroup_ = &it->second;
    return lastGroup_;
}

const FavoritesStore::FolderGroup* FavoritesStore::Group(const char* folder) const {
    if (folder == nullptr || folders_.empty()) {
        return nullptr;
    }
    return FindGroup(FoldKey(folder));
}

const char* FavoritesStore::ExistingSpelling(const char* folder) const {
    const FolderGroup* group = Group(folder);
    return group == nullptr ? nullptr : group->records.front()->folder.Text();
}

void FavoritesStore::ShareImage(Favorite* record) {
    if (record->image.Length() == 0 || record->image.Length() > 8) {
        return;
    }
    auto [it, added] = images_.try_emplace(record->image.Text(), record->image);
    if (!added && std::strcmp(it->second.Text(), record->image.Text()) == 0) {
        record->image.Assign(it->second);
    }
}

void FavoritesStore::AddToGroup(Favorite* record) {
    const std::string key = FoldKey(record->folder.Text());
    FolderGroup* found = FindGroup(key);
    FolderGroup& group = found != nullptr ? *found : folders_[key];
    if (!group.records.empty()) {
        if (std::strcmp(group.records.front()->folder.Text(), record->folder.Text()) == 0) {
            record->folder.Assign(group.records.front()->folder);  // share the text
        } else {
            group.mixedSpellings = true;
        }
    }
    // New records come last; a refiled one goes back to its place in store order.
    const DWORD id = record->recordId_;
    const auto at = group.ids.empty() || group.ids.back() < id
                        ? group.ids.end()
                        : std::lower_bound(group.ids.begin(), group.ids.end(), id);
    const ptrdiff_t index = at - group.ids.begin();
    group.ids.insert(at, id);
    group.records.insert(group.records.begin() + index, record);
}

void FavoritesStore::RemoveFromGroup(Favorite* record) {
    std::string key = FoldKey(record->folder.Text());
    FolderGroup* group = FindGroup(key);
    auto take = [&](FolderGroup& g) {
        const auto id = std::lower_bound(g.ids.begin(), g.ids.end(), record->recordId_);
        const ptrdiff_t index = id - g.ids.begin();
        if (id == g.ids.end() || g.records[index] != record) {
            return false;
        }
        g.ids.erase(id);
        g.records.erase(g.records.begin() + index);
        return true;
    };
    if (group == nullptr || !take(*group)) {
        // Its folder was changed behind the store's back: find the group that holds it.
        group = nullptr;
        for (auto& [k, g] : folders_) {
            if (take(g)) {
                key = k;
                group = &g;
                break;
            }
        }
        if (group == nullptr) {
            return;
        }
    }
    if (group->records.empty()) {
        lastGroup_ = nullptr;
        folders_.erase(key);
    }
}

void FavoritesStore::AttachNames(Favorite* record, const NameKeys& keys) {
    const uint64_t key = keys.names;
    Favorite** newest =
        duplicates_.Find(key, [&](const Favorite* r) { return SameNames(*r, *record); });
    if (newest != nullptr) {
        record->nextSameName_ = *newest;
        *newest = record;
    } else {
        record->nextSameName_ = nullptr;
        duplicates_.Insert(key, record);
    }
    urlDuplicates_.Insert(keys.url, record);
}

void FavoritesStore::DetachNames(Favorite* record) {
    Favorite* Favorite::*const next = &Favorite::nextSameName_;
    const uint64_t key = DuplicateKey(record);
    Unchained result = Unchained::kNotThere;
    if (Favorite** newest =
            duplicates_.Find(key, [&](const Favorite* r) { return SameNames(*r, *record); })) {
        result = Unchain(*newest, record, next);
        if (result == Unchained::kChainEmpty) {
            duplicates_.Erase(key, record);
        }
    }
    if (result == Unchained::kNotThere) {
        // Its title or folder was changed behind the store's back: look through every chain,
        // so that no entry outlives the record.
        duplicates_.ForEachValue([&](Favorite*& newest) {
            if (result == Unchained::kNotThere) {
                result = Unchain(newest, record, next);
            }
        });
        if (result == Unchained::kChainEmpty) {
            duplicates_.EraseValue(record);
        }
    }
    record->nextSameName_ = nullptr;
    if (!urlDuplicates_.Erase(UrlKey(record, key), record)) {
        urlDuplicates_.EraseValue(record);
    }
}

void FavoritesStore::Index(Favorite* record, const NameKeys& keys) {
    record->recordId_ = ++lastId_;
    record->store_ = this;
    ++version_;
    AddToGroup(record);
    AttachNames(record, keys);
    pointers_.Insert(PointerKey(record), record);
    byId_.push_back(record);
    ++count_;
}

void FavoritesStore::Unindex(Favorite* record) {
    ++version_;
    RemoveFromGroup(record);
    DetachNames(record);
    pointers_.Erase(PointerKey(record), record);
    byId_[record->recordId_ - firstId_] = nullptr;
    record->store_ = nullptr;
    --count_;
}

void FavoritesStore::DetachKeys(Favorite* record) {
    ++version_;
    RemoveFromGroup(record);
    DetachNames(record);
}

void FavoritesStore::AttachKeys(Favorite* record) {
    ++version_;
    AddToGroup(record);
    AttachNames(record);
}

Favorite* FavoritesStore::Append(const Favorite& favorite) {
    Favorite* record = new Favorite(favorite);
    record->CutToLimits();
    ShareImage(record);
    Index(record, KeysOf(record));
    record->node_ = records_.AddTail(record);
    return record;
}

Favorite* FavoritesStore::AppendCopy(const Favorite& favorite, const NameKeys& keys) {
    Favorite* record = new Favorite(favorite);
    ShareImage(record);
    Index(record, keys);
    record->node_ = records_.AddTail(record);
    return record;
}

Favorite* FavoritesStore::Unlink(Favorite* record) {
    Unindex(record);
    records_.RemoveAt(record->node_);
    record->node_ = nullptr;
    record->recordId_ = 0;
    return record;
}

void FavoritesStore::Delete(Favorite* favorite) {
    if (Contains(favorite)) {
        delete Unlink(favorite);
    }
}

void FavoritesStore::RemoveAll() {
    for (ListPosition pos = records_.HeadPosition(); pos != nullptr;) {
        delete static_cast<Favorite*>(records_.GetNext(pos));
    }
    records_.RemoveAll();
    ++version_;
    count_ = 0;
    folders_.clear();
    lastGroup_ = nullptr;
    duplicates_.Clear();
    urlDuplicates_.Clear();
    pointers_.Clear();
    byId_.clear();
    byId_.shrink_to_fit();
    firstId_ = lastId_ + 1;
    images_.clear();
}

int FavoritesStore::Add(Favorite* favorite, int isFolderMarker, int silent, int dryRun) {
    favorite->CleanForPresetFile();
    if (!isFolderMarker && (favorite->url.Length() == 0 || favorite->folder.Length() == 0 ||
                            favorite->title.Length() == 0)) {
        return 0;
    }
    if (count_ > 0) {
        const char* spelling = ExistingSpelling(favorite->folder.Text());
        if (spelling != nullptr && std::strcmp(spelling, favorite->folder.Text()) != 0) {
            favorite->SetFolder(spelling);
        }
    }
    if (!isFolderMarker && !silent && owner_ != nullptr) {
        owner_->RememberCurrentFolder(favorite->folder.Text());
    }
    const NameKeys keys = KeysOf(favorite);
    if (FindDuplicate(favorite, keys, 1, 0) != nullptr) {
        return 0;
    }
    if (!dryRun) {
        AppendCopy(*favorite, keys);
        if (!silent && owner_ != nullptr) {
            owner_->NotifyChanged();
        }
    }
    return 1;
}

int FavoritesStore::Remove(Favorite* favorite, int silent) {
    if (!Contains(favorite)) {
        return 0;
    }
    Unlink(favorite);
    if (!FolderExists(favorite->folder.Text())) {
        favorite->SetTitle("");
        favorite->SetImage("");
        favorite->url.Clear();
        Add(favorite, 1, silent, 0);
    }
    delete favorite;
    if (!silent && owner_ != nullptr) {
        owner_->NotifyChanged();
    }
    return 1;
}

Favorite* FavoritesStore::FindDuplicate(const Favorite* favorite, int compareUrl,
                                        int compareImage) const {
    return FindDuplicate(favorite, KeysOf(favorite), compareUrl, compareImage);
}

Favorite* FavoritesStore::FindDuplicateExcept(const Favorite* favorite, const Favorite* except,
                                              int compareUrl, int compareImage) const {
    return FindDuplicate(favorite, KeysOf(favorite), compareUrl, compareImage, except);
}

Favorite* FavoritesStore::FindDuplicate(const Favorite* favorite, const NameKeys& keys,
                                        int compareUrl, int compareImage,
                                        const Favorite* except) const {
    Favorite* first = nullptr;
    auto consider = [&](Favorite* r) {
        if (r != except && (first == nullptr || r->recordId_ < first->recordId_) &&
            SameNames(*r, *favorite) && (!compareImage || Equal(r->image, favorite->image)) &&
            SameStart(*r, *favorite) && (!compareUrl || Equal(r->url, favorite->url))) {
            first = r;
        }
        return true;
    };
    if (compareUrl) {
        urlDuplicates_.ForEach(keys.url, consider);
    } else if (Favorite** newest = duplicates_.Find(
                   keys.names, [&](const Favorite* r) { return SameNames(*r, *favorite); })) {
        for (Favorite* r = *newest; r != nullptr; r = r->nextSameName_) {
            consider(r);
        }
    }
    return first;
}

bool FavoritesStore::Contains(const Favorite* favorite) const {
    return favorite != nullptr && pointers_.Has(PointerKey(favorite), favorite);
}

bool FavoritesStore::FolderExists(const char* folder) const {
    return Group(folder) != nullptr;
}

void FavoritesStore::GetFolderNames(PtrList* names) {
    if (count_ == 0 && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    // Each distinct spelling with the store position where it first appears.
    std::vector<std::pair<DWORD, const Favorite*>> firsts;
    for (const auto& [key, group] : folders_) {
        if (!group.mixedSpellings) {
            firsts.emplace_back(group.records.front()->recordId_, group.records.front());
            continue;
        }
        const char* last = nullptr;
        std::vector<const char*> seen;
        for (const Favorite* r : group.records) {
            const char* text = r->folder.Text();
            if (last != nullptr && std::strcmp(last, text) == 0) {
                continue;
            }
            last = text;
            if (std::none_of(seen.begin(), seen.end(),
                             [&](const char* s) { return std::strcmp(s, text) == 0; })) {
                seen.push_back(text);
                firsts.emplace_back(r->recordId_, r);
            }
        }
    }
    std::sort(firsts.begin(), firsts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (names->HeadPosition() == nullptr) {
        // Inserting each name after every name that is not greater is a stable sort.
        std::stable_sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) {
            return _stricmp(a.second->folder.Text(), b.second->folder.Text()) < 0;
        });
        for (const auto& [id, r] : firsts) {
            names->AddString(r->folder.Text());
        }
        return;
    }
    for (const auto& [id, r] : firsts) {
        if (names->FindString(r->folder.Text(), nullptr, 1) == nullptr) {
            names->InsertStringSorted(r->folder.Text());
        }
    }
}

ListPosition FavoritesStore::GetFirstPosition() {
    if (count_ == 0 && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    return records_.HeadPosition();
}

Favorite* FavoritesStore::Next(ListPosition* position) const {
    return static_cast<Favorite*>(records_.GetNext(*position));
}

std::vector<Favorite*>::const_iterator FavoritesStore::GroupFrom(const FolderGroup& group,
                                                                 ListPosition position) const {
    if (position == nullptr) {
        return group.records.end();
    }
    const DWORD id = static_cast<Favorite*>(records_.GetAt(position))->recordId_;
    const auto found = std::lower_bound(group.ids.begin(), group.ids.end(), id);
    return group.records.begin() + (found - group.ids.begin());
}

Favorite* FavoritesStore::FindInFolder(ListPosition* position, const char* folder,
                                       int includeMarkers) const {
    const FolderGroup* group = Group(folder);
    if (group != nullptr) {
        const bool goOn = hint_.version == version_ && hint_.group == group &&
                          hint_.next == *position && *position != nullptr;
        auto it = goOn ? group->records.begin() + static_cast<ptrdiff_t>(hint_.index) + 1
                       : GroupFrom(*group, *position);
        for (; it != group->records.end(); ++it) {
            Favorite* r = *it;
            if (includeMarkers || !r->IsFolderMarker()) {
                *position = r->node_;
                records_.GetNext(*position);
                hint_ = WalkHint{group, static_cast<size_t>(it - group->records.begin()), *position,
                                 version_};
                return r;
            }
        }
    }
    *position = nullptr;
    return nullptr;
}

int FavoritesStore::GetNextFavorite(ListPosition* position, const char* folder, SharedString* title,
                                    Favorite** favorite) const {
    Favorite* found = nullptr;
    if (folder != nullptr && folder[0] != '\0') {
        found = FindInFolder(position, folder, 0);
    } else {
        while (*position != nullptr && found == nullptr) {
            Favorite* r = Next(position);
            if (!r->IsFolderMarker()) {
                found = r;
            }
        }
    }
    if (found == nullptr) {
        return 0;
    }
    if (title != nullptr) {
        title->Assign(found->title);
    }
    if (favorite != nullptr) {
        *favorite = found;
    }
    return 1;
}

void FavoritesStore::CopyFrom(const FavoritesStore& other) {
    if (&other == this) {
        return;
    }
    RemoveAll();
    for (ListPosition pos = other.records_.HeadPosition(); pos != nullptr;) {
        Append(*static_cast<Favorite*>(other.records_.GetNext(pos)));
    }
}

Favorite* FavoritesStore::FindById(DWORD id) const {
    if (id < firstId_ || id - firstId_ >= byId_.size()) {
        return nullptr;
    }
    return byId_[id - firstId_];
}
