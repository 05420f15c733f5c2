/*
 * Keeps favorites in a doubly linked list in store order and answers lookups from indexes beside
 * it: folder groups, chains of records with equal title and folder, a URL index and a table by id.
 * Appending gives a record the next id, stores its hash keys in it and enters it in the indexes
 * before linking it into the list. Id order is therefore store order, which the binary searches
 * rely on. The name chains and the pointer index are built on first use and kept up to date from
 * then on. Changes raise version_, which makes cached names and walk hints stale.
 */
#include "store/FavoritesStore.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "mjplatform/crt.h"
#include "store/RecordTeardown.h"

namespace {

// Texts equal with ASCII letters compared without case, as _stricmp compares them.
bool Equal(const SharedString& a, const char* b, size_t bLength) {
    // Lengths are compared first, so FoldedEqual only sees texts of one length. Texts that share
    // storage match by address without being read.
    return static_cast<size_t>(a.Length()) == bLength &&
           (a.Text() == b || FoldedEqual(a.Text(), b, bLength));
}

bool Equal(const SharedString& a, const SharedString& b) {
    return Equal(a, b.Text(), static_cast<size_t>(b.Length()));
}

// Two start positions count as the same unless one of them plays from a stored position.
bool SameStart(const Favorite& a, const Favorite& b) {
    const char ka = a.startAt.Text()[0];
    const char kb = b.startAt.Text()[0];
    // A 'p' on either side leads to the full comparison below. "l" against "0" counts as the same
    // start, while "p..." against "l" must match in text and clip number, and so differs.
    if ((ka == 'l' && kb == 'l') || (ka != 'p' && kb != 'p')) {
        return true;
    }
    return Equal(a.startAt, b.startAt) && a.clipNumber == b.clipNumber;
}

bool SameNames(const Favorite& a, const Favorite& b) {
    return Equal(a.title, b.title) && Equal(a.folder, b.folder);
}

// FoldedHash of the text, read with its block header before it.
uint64_t TextHash(const SharedString& text) {
    return folded_text::Hash<true>(text.Text(), static_cast<size_t>(text.Length()), 0);
}

// kChainEmpty means the record was the only one in its chain. Unchain leaves head as it was then,
// and the caller has to erase the index entry that led to it.
enum class Unchained { kNotThere, kUnlinked, kChainEmpty };

// Takes record out of the chain that starts at head.
Unchained Unchain(Favorite*& head, Favorite* record, Favorite* Favorite::*next) {
    // head is the caller's local pointer, so the caller must write the new head's id back to the
    // index. Taking A from A, B, C makes B the head; taking B links A to C.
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

void Prefetch(const void* address) {
    __builtin_prefetch(address);
}

// How many steps ahead of a folder walk its records and their title texts are fetched: a step
// costs a few nanoseconds, a fetch from memory a hundred or more. A title's address is read from
// its record, so the record is fetched well before.
constexpr ptrdiff_t kRecordAhead = 24;
// With 24 and 12, a record has been on its way for 12 steps when its title's address is read from
// it.
constexpr ptrdiff_t kTitleAhead = 12;
// How many records ahead of a walk that files or looks up each record its index slot is fetched.
constexpr ptrdiff_t kLookAhead = 8;

// Numbers start at 1. Relaxed order is enough because only the uniqueness of the number matters,
// not its order against other memory.
uint64_t NewStoreIdentity() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

// The owner may be null; calls to it are made only after a null test.
FavoritesStore::FavoritesStore(StoreOwner* owner) : owner_(owner), identity_(NewStoreIdentity()) {}

FavoritesStore::~FavoritesStore() {
    RemoveAll();
}

// ---- Keys

FavoritesStore::Keys FavoritesStore::KeysOf(const Favorite* favorite) {
    // Each key builds on the one before: names covers title and folder, url covers title, folder
    // and URL. The 64-bit hashes are combined before IndexHash is applied, so the steps must stay
    // in this order to match keys already filed.
    const uint64_t folder = TextHash(favorite->folder);
    const uint64_t names = CombineHashes(TextHash(favorite->title), folder);
    const uint64_t url = CombineHashes(names, TextHash(favorite->url));
    return Keys{IndexHash(folder), IndexHash(names), IndexHash(url)};
}

// For lookups by name only. The url key is left 0, so these keys must not be used to file a
// record.
FavoritesStore::Keys FavoritesStore::NameKeysOf(const Favorite* favorite) {
    const uint64_t folder = TextHash(favorite->folder);
    const uint64_t names = CombineHashes(TextHash(favorite->title), folder);
    return Keys{IndexHash(folder), IndexHash(names), 0};
}

// The keys saved when the record was filed. They still lead to its index entries when its texts
// have changed since.
FavoritesStore::Keys FavoritesStore::FilingKeys(const Favorite* record) {
    return Keys{record->folderKey_, record->namesKey_, record->urlKey_};
}

void FavoritesStore::SetFilingKeys(Favorite* record, const Keys& keys) {
    record->folderKey_ = keys.folder;
    record->namesKey_ = keys.names;
    record->urlKey_ = keys.url;
}

// Has to give the same value as the folder key in KeysOf, because groups are filed under that key
// and looked up with this one.
uint32_t FavoritesStore::FolderHash(const char* folder, size_t length) {
    return IndexHash(FoldedHash(folder, length));
}

// Hashes the address alone and never reads the record, so a pointer of unknown state can be looked
// up.
uint32_t FavoritesStore::PointerHash(const Favorite* favorite) {
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(favorite));
    return IndexHash(CombineHashes(bits, 0));
}

// ---- Folder groups

FavoritesStore::FolderGroup* FavoritesStore::FindGroup(const char* folder, size_t length,
                                                       uint32_t hash) const {
    // Group numbers start at 1, hence the n - 1. The hash only narrows the search; the name
    // comparison decides. The cast is there to call Find, and nothing is changed through it.
    uint32_t* number = const_cast<HashIndex&>(folderIndex_).Find(hash, [&](uint32_t n) {
        return Equal(groups_[n - 1]->name, folder, length);
    });
    if (number == nullptr) {
        return nullptr;
    }
    return groups_[*number - 1].get();
}

const FavoritesStore::FolderGroup* FavoritesStore::Group(const char* folder) const {
    // Null and an empty store both give no group, and neither touches lastGroup_.
    if (folder == nullptr || count_ == 0) {
        return nullptr;
    }
    const size_t length = std::strlen(folder);
    // Walks ask for the same folder step after step.
    if (lastGroup_ != nullptr && Equal(lastGroup_->name, folder, length)) {
        return lastGroup_;
    }
    const FolderGroup* group = FindGroup(folder, length, FolderHash(folder, length));
    // A failed lookup leaves the remembered group in place, so one question about an unknown
    // folder does not slow down a walk in progress.
    if (group != nullptr) {
        lastGroup_ = group;
    }
    return group;
}

const char* FavoritesStore::ExistingSpelling(const char* folder) const {
    const FolderGroup* group = Group(folder);
    return group == nullptr ? nullptr : group->name.Text();
}

// The record must have its id already, since the id decides its place. A caller that has looked
// the group up passes it to save a second search; null makes this method search for it.
void FavoritesStore::AddToGroup(Favorite* record, uint32_t hash, FolderGroup* group) {
    const SharedString& folder = record->folder;
    if (group == nullptr) {
        group = FindGroup(folder.Text(), static_cast<size_t>(folder.Length()), hash);
    }
    if (group == nullptr) {
        uint32_t number;
        // Numbers of emptied groups are used again before groups_ grows. Groups are held by
        // pointer, so lastGroup_ and hint_ stay valid when the vector reallocates.
        if (freeGroups_.empty()) {
            groups_.push_back(std::make_unique<FolderGroup>());
            number = static_cast<uint32_t>(groups_.size());
        } else {
            number = freeGroups_.back();
            freeGroups_.pop_back();
        }
        group = groups_[number - 1].get();
        group->hash = hash;
        group->number = number;
        // A reused group may still carry the flag from its earlier folder.
        group->mixedSpellings = false;
        folderIndex_.Insert(hash, number);
    } else if (group->name.Text() == folder.Text() ||
               std::strcmp(group->name.Text(), folder.Text()) == 0) {
        record->folder.Assign(group->name);  // share the text
    } else {
        // The flag is not lowered when the odd spelling leaves. It means that spellings may
        // differ, and FirstOfEachSpelling then compares them.
        group->mixedSpellings = true;
    }
    // New records come last; a refiled one goes back to its place in store order.
    const DWORD id = record->recordId_;
    // With ids 3, 7, 9, a new id 12 goes to the end without a search, and a refiled 8 goes to
    // index 2. ids and records run in parallel, so both get their entry at the same index.
    const auto at = group->ids.empty() || group->ids.back() < id
                        ? group->ids.end()
                        : std::lower_bound(group->ids.begin(), group->ids.end(), id);
    const ptrdiff_t index = at - group->ids.begin();
    group->ids.insert(at, id);
    group->records.insert(group->records.begin() + index, record);
    // A group is named after its first record. A new group has no ids yet, so it always gets its
    // name here.
    if (index == 0) {
        group->name = record->folder;
    }
}

// Searches with the filed key and the current folder text, so it is quickest when called before
// the folder is changed.
void FavoritesStore::RemoveFromGroup(Favorite* record) {
    const SharedString& folder = record->folder;
    FolderGroup* group =
        FindGroup(folder.Text(), static_cast<size_t>(folder.Length()), record->folderKey_);
    auto take = [&](FolderGroup& g) {
        // The id gives the place, and the pointer comparison confirms that this group really holds
        // the record. If not, take changes nothing and returns false.
        const auto id = std::lower_bound(g.ids.begin(), g.ids.end(), record->recordId_);
        const ptrdiff_t index = id - g.ids.begin();
        if (id == g.ids.end() || g.records[index] != record) {
            return false;
        }
        g.ids.erase(id);
        g.records.erase(g.records.begin() + index);
        // When the first record leaves, the spelling of the next one becomes the group's name.
        if (index == 0 && !g.records.empty()) {
            g.name = g.records.front()->folder;
        }
        return true;
    };
    if (group == nullptr || !take(*group)) {
        // Its folder was changed behind the store's back: find the group that holds it.
        group = nullptr;
        for (const auto& g : groups_) {
            if (!g->records.empty() && take(*g)) {
                group = g.get();
                break;
            }
        }
        if (group == nullptr) {
            return;
        }
    }
    // An emptied group leaves the index but stays in groups_ with its number free for reuse, so
    // other groups keep their numbers. Assigning new vectors gives the memory back. lastGroup_ is
    // dropped so that Group cannot answer with a group that holds no records.
    if (group->records.empty()) {
        folderIndex_.Erase(group->hash, group->number);
        group->records = std::vector<Favorite*>();
        group->ids = std::vector<DWORD>();
        group->name.Clear();
        freeGroups_.push_back(group->number);
        lastGroup_ = nullptr;
    }
}

// ---- Names

void FavoritesStore::ChainByName(Favorite* record, uint32_t namesHash) const {
    // The index holds one id per pair of title and folder, and that record leads to the others.
    // Chaining ids 4, 9 and 15 in turn leaves 15 in the index and the links 15, 9, 4. A refiled
    // record also goes to the front, so chains are not strictly in id order.
    const DWORD id = record->recordId_;
    uint32_t* newest = duplicates_.FindOrInsert(
        namesHash, id, [&](uint32_t n) { return SameNames(*Record(n), *record); });
    if (newest != nullptr) {
        record->nextSameName_ = Record(*newest);
        *newest = id;
    } else if (record->nextSameName_ != nullptr) {
        // Most records start a chain of their own and hold null already: writing it again would
        // only make their memory dirty.
        record->nextSameName_ = nullptr;
    }
}

void FavoritesStore::UnchainByName(Favorite* record, uint32_t namesHash) {
    Favorite* Favorite::*const next = &Favorite::nextSameName_;
    const DWORD id = record->recordId_;
    Unchained result = Unchained::kNotThere;
    if (uint32_t* newest = duplicates_.Find(
            namesHash, [&](uint32_t n) { return SameNames(*Record(n), *record); })) {
        // Ids are stored in the index, not pointers, so Unchain works on this local head and the
        // result is written back as an id.
        Favorite* head = Record(*newest);
        result = Unchain(head, record, next);
        if (result == Unchained::kChainEmpty) {
            duplicates_.Erase(namesHash, id);
        } else {
            *newest = head->recordId_;
        }
    }
    if (result == Unchained::kNotThere) {
        // Its title or folder was changed behind the store's back: look through every chain,
        // so that no entry outlives the record.
        duplicates_.ForEachValue([&](uint32_t& newest) {
            // ForEachValue visits the remaining entries too, so the test makes them do nothing
            // once the record is found.
            if (result == Unchained::kNotThere) {
                Favorite* head = Record(newest);
                result = Unchain(head, record, next);
                if (result == Unchained::kUnlinked) {
                    newest = head->recordId_;
                }
            }
        });
        // The entry is erased after the walk, so that the index does not change while it is being
        // visited. Its value is this record's id, since the record was alone in its chain.
        if (result == Unchained::kChainEmpty) {
            duplicates_.EraseValue(id);
        }
    }
    record->nextSameName_ = nullptr;
}

void FavoritesStore::ChainAllByName() const {
    // From here on AttachNames and DetachNames keep the chains current, so this work is not
    // repeated until the store is emptied.
    if (namesChained_) {
        return;
    }
    namesChained_ = true;
    // Made once, with room for records to come: the lookups that need the chains are those of
    // adding and merging.
    duplicates_.Reserve(static_cast<size_t>(count_) * 2);
    // The records in id order are the records in store order; the table of records by id gives
    // them without reading their list links. Each record lands in a slot anywhere in the index:
    // fetch the slots a few records ahead.
    const size_t size = byId_.size();
    // ahead is a second cursor over byId_ that skips the empty slots of removed records. It starts
    // eight records in front and moves one record for each one chained, so the distance holds.
    size_t ahead = 0;
    auto fetchAhead = [&] {
        for (; ahead < size; ++ahead) {
            if (const Favorite* record = byId_[ahead]) {
                duplicates_.Prefetch(record->namesKey_);
                ++ahead;
                return;
            }
        }
    };
    for (ptrdiff_t i = 0; i < kLookAhead; ++i) {
        fetchAhead();
    }
    for (Favorite* record : byId_) {
        if (record != nullptr) {
            fetchAhead();
            ChainByName(record, record->namesKey_);
        }
    }
}

// While the chains are not built only the URL index is fed; ChainAllByName later picks up the
// record through its stored names key.
void FavoritesStore::AttachNames(Favorite* record, const Keys& keys) {
    if (namesChained_) {
        ChainByName(record, keys.names);
    }
    urlDuplicates_.Insert(keys.url, record->recordId_);
}

void FavoritesStore::DetachNames(Favorite* record) {
    const Keys keys = FilingKeys(record);
    if (namesChained_) {
        UnchainByName(record, keys.names);
    }
    // If no entry is found under the filed key, the index is searched by value, so that no id of a
    // removed record stays behind.
    if (!urlDuplicates_.Erase(keys.url, record->recordId_)) {
        urlDuplicates_.EraseValue(record->recordId_);
    }
}

// ---- Pointers

void FavoritesStore::IndexAllPointers() const {
    // Built from the list on the first call to Contains. Afterwards Index and Unindex add and
    // erase single entries.
    if (pointersIndexed_) {
        return;
    }
    pointersIndexed_ = true;
    pointers_.Reserve(static_cast<size_t>(count_));
    for (PtrListNode* node = head_; node != nullptr; node = node->next) {
        const Favorite* record = static_cast<const Favorite*>(node->value);
        pointers_.Insert(PointerHash(record), record->recordId_);
    }
}

// ---- Records

void FavoritesStore::ShareImage(Favorite* record) {
    // Only texts of one to eight bytes are shared, because they fit in one 64-bit key and can be
    // told apart by key and length.
    const int length = record->image.Length();
    if (length == 0 || length > 8) {
        return;
    }
    const char* text = record->image.Text();
    const uint64_t key = length == 8 ? folded_text::Load(text)
                                     : folded_text::LoadTail(text, static_cast<size_t>(length));
    // The shift by 59 leaves the top five bits of the product, a slot from 0 to 31. Two images
    // that land in one slot replace each other there, which costs a missed sharing but never gives
    // a wrong text.
    ImageSlot& slot = images_[(key * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot.key == key && slot.text.Length() == length) {
        record->image.Assign(slot.text);
    } else {
        slot.key = key;
        slot.text = record->image;
    }
}

void FavoritesStore::Index(Favorite* record, const Keys& keys, FolderGroup* group) {
    // The id comes first because the group and the indexes store it. The id and the push to byId_
    // must go together: a record is found at recordId_ - firstId_, so with firstId_ 101 the record
    // 105 sits at index 4.
    record->recordId_ = ++lastId_;
    record->store_ = this;
    SetFilingKeys(record, keys);
    ++version_;
    byId_.push_back(record);
    AddToGroup(record, keys.folder, group);
    AttachNames(record, keys);
    if (pointersIndexed_) {
        pointers_.Insert(PointerHash(record), record->recordId_);
    }
    ++count_;
}

// Appending raises only version_; removing and refiling raise reshapes_ as well.
void FavoritesStore::Unindex(Favorite* record) {
    ++version_;
    ++reshapes_;
    RemoveFromGroup(record);
    DetachNames(record);
    if (pointersIndexed_) {
        pointers_.Erase(PointerHash(record), record->recordId_);
    }
    // The slot is cleared rather than erased, so later records keep their index. This comes after
    // the detaching, which looks records up by id.
    byId_[record->recordId_ - firstId_] = nullptr;
    record->store_ = nullptr;
    --count_;
}

// To be called before a record's title, folder or URL changes, with AttachKeys after it. The
// record stays in the list, in byId_ and in the pointer index and keeps its id.
void FavoritesStore::DetachKeys(Favorite* record) {
    ++version_;
    ++reshapes_;
    RemoveFromGroup(record);
    DetachNames(record);
}

void FavoritesStore::AttachKeys(Favorite* record) {
    ++version_;
    ++reshapes_;
    // The keys are computed from the changed texts. The id is unchanged, so AddToGroup puts the
    // record back at its place in store order, even in another folder.
    const Keys keys = KeysOf(record);
    SetFilingKeys(record, keys);
    AddToGroup(record, keys.folder, nullptr);
    AttachNames(record, keys);
}

// The list node is part of the record, so linking allocates nothing. Linking at the tail while
// taking the next id is what keeps list order and id order the same.
Favorite* FavoritesStore::AppendRecord(Favorite* record, const Keys& keys, FolderGroup* group) {
    Index(record, keys, group);
    PtrListNode& node = record->listNode_;
    node.value = record;
    node.next = nullptr;
    node.prev = tail_;
    if (tail_ != nullptr) {
        tail_->next = &node;
    } else {
        head_ = &node;
    }
    tail_ = &node;
    return record;
}

Favorite* FavoritesStore::Append(const Favorite& favorite) {
    Favorite* record = new (pool_.Take()) Favorite(favorite);
    // Cutting comes before KeysOf, so that the keys match the texts as they are kept. No duplicate
    // is looked for here.
    record->CutToLimits();
    ShareImage(record);
    return AppendRecord(record, KeysOf(record), nullptr);
}

void FavoritesStore::Free(Favorite* record) {
    // The record was built in pool memory, so its destructor is called by hand before the block
    // goes back. It has to be unlinked first.
    record->~Favorite();
    pool_.Give(record);
}

Favorite* FavoritesStore::Unlink(Favorite* record) {
    // Unindex needs the id, so the id is zeroed only at the end. The record stays alive, and the
    // caller must free it.
    Unindex(record);
    PtrListNode& node = record->listNode_;
    (node.prev != nullptr ? node.prev->next : head_) = node.next;
    (node.next != nullptr ? node.next->prev : tail_) = node.prev;
    node = PtrListNode{nullptr, nullptr, nullptr};
    record->recordId_ = 0;
    return record;
}

void FavoritesStore::Delete(Favorite* favorite) {
    // Null and pointers that are not in this store are ignored.
    if (Contains(favorite)) {
        Free(Unlink(favorite));
    }
}

void FavoritesStore::RemoveAll() {
    // The records live in the pool, so their destructors must run before its memory is released.
    DestroyAllRecords();
    pool_.Clear();
}

void FavoritesStore::RemoveAllAtEnd() {
    // A large store hands its list and its pool to a teardown thread. If the thread starts, head_
    // is cleared so that RemoveAll below destroys no record a second time; if not, the pool comes
    // back and the records are destroyed here.
    if (count_ >= kRecordsTornDownAside) {
        auto records = std::make_unique<RecordTeardown>();
        records->head = head_;
        pool_.MoveTo(records->pool);
        if (StartRecordTeardown(records)) {
            head_ = nullptr;  // the thread destroys them now
        } else {
            records->pool.MoveTo(pool_);
        }
    }
    RemoveAll();
}

void FavoritesStore::DestroyAllRecords() {
    for (PtrListNode* node = head_; node != nullptr;) {
        Favorite* record = static_cast<Favorite*>(node->value);
        // The node lies inside the record, so the next one is read before the destructor runs.
        node = node->next;
        record->~Favorite();
    }
    head_ = nullptr;
    tail_ = nullptr;
    ++version_;
    ++reshapes_;
    count_ = 0;
    groups_.clear();
    freeGroups_.clear();
    folderIndex_.Clear();
    lastGroup_ = nullptr;
    duplicates_.Clear();
    namesChained_ = false;
    urlDuplicates_.Clear();
    pointers_.Clear();
    pointersIndexed_ = false;
    byId_.clear();
    byId_.shrink_to_fit();
    // Ids go on counting and are not given out again. If the last was 40, firstId_ becomes 41, and
    // FindById gives null for the old ones.
    firstId_ = lastId_ + 1;
    sortedNames_.clear();
    for (ImageSlot& slot : images_) {
        slot = ImageSlot{};
    }
}

void FavoritesStore::Reserve(int records) {
    // records is a number to add to what is there, not a total. Zero and negative counts are
    // ignored.
    if (records <= 0) {
        return;
    }
    byId_.reserve(byId_.size() + static_cast<size_t>(records));
    urlDuplicates_.Reserve(urlDuplicates_.Size() + static_cast<size_t>(records));
    if (namesChained_) {
        duplicates_.Reserve(duplicates_.Size() + static_cast<size_t>(records));
    }
}

// ---- The store's operations

int FavoritesStore::AddRecord(Favorite* favorite, FolderMarker isFolderMarker, Silent silent,
                              DryRun dryRun, bool taking) {
    // What the preset reader hands over is clean already.
    if (!taking) {
        favorite->CleanForPresetFile();
    }
    // A folder marker may have empty texts; any other favorite needs URL, folder and title.
    if (!isFolderMarker && (favorite->url.Length() == 0 || favorite->folder.Length() == 0 ||
                            favorite->title.Length() == 0)) {
        return 0;
    }
    // The folder's hash ignores letter case, so taking the existing spelling keeps the keys.
    const Keys keys = KeysOf(favorite);
    // Asked for early so that the slot is on its way during the folder search that comes before
    // FindDuplicate.
    urlDuplicates_.Prefetch(keys.url);
    FolderGroup* group =
        count_ == 0 ? nullptr
                    : FindGroup(favorite->folder.Text(),
                                static_cast<size_t>(favorite->folder.Length()), keys.folder);
    if (group != nullptr) {
        const char* spelling = group->name.Text();
        if (std::strcmp(spelling, favorite->folder.Text()) != 0) {
            // The caller's own favorite takes the spelling the store has, also in a dry run or
            // when it turns out to be a duplicate.
            favorite->SetFolder(spelling);
        }
    }
    // The folder is remembered before the duplicate test, so adding something already present
    // still sets the current folder.
    if (!isFolderMarker && !silent && owner_ != nullptr) {
        owner_->RememberCurrentFolder(favorite->folder.Text());
    }
    if (FindDuplicate(favorite, keys, kCompareUrl, kAnyImage) != nullptr) {
        return 0;
    }
    if (!dryRun) {
        Favorite* record;
        if (taking) {
            // Moving avoids copying the texts and leaves favorite without them. It happens only
            // after the checks, so a refused favorite keeps its texts.
            record = new (pool_.Take()) Favorite;
            record->title = std::move(favorite->title);
            record->folder = std::move(favorite->folder);
            record->image = std::move(favorite->image);
            record->url = std::move(favorite->url);
            record->startAt = std::move(favorite->startAt);
            record->deleteRequested = favorite->deleteRequested;
            record->dbcs = favorite->dbcs;
            record->clipNumber = favorite->clipNumber;
        } else {
            record = new (pool_.Take()) Favorite(*favorite);
            ShareImage(record);
        }
        // The group found above is still right, since nothing in between has changed the groups.
        // The keys are still right too, as only the folder's letter case can have changed.
        AppendRecord(record, keys, group);
        if (!silent && owner_ != nullptr) {
            owner_->NotifyChanged();
        }
    }
    // A dry run also returns 1, meaning that the favorite would have been added.
    return 1;
}

int FavoritesStore::Add(Favorite* favorite, FolderMarker isFolderMarker, Silent silent,
                        DryRun dryRun) {
    return AddRecord(favorite, isFolderMarker, silent, dryRun, false);
}

int FavoritesStore::AddTaking(Favorite* favorite, FolderMarker isFolderMarker, Silent silent) {
    return AddRecord(favorite, isFolderMarker, silent, kForReal, true);
}

int FavoritesStore::Remove(Favorite* favorite, Silent silent) {
    if (!Contains(favorite)) {
        return 0;
    }
    // Unlinking first makes FolderExists tell whether other records remain in the folder.
    Unlink(favorite);
    if (!FolderExists(favorite->folder.Text())) {
        // This was the folder's last record, so its emptied form is added back as a marker and the
        // folder stays. Removing a lone marker therefore puts a new one in its place, while Delete
        // lets the folder go.
        favorite->SetTitle("");
        favorite->SetImage("");
        favorite->url.Clear();
        Add(favorite, kFolderMarker, silent, kForReal);
    }
    // Add has made its own copy, so the record can be freed only now, after its folder text was
    // used.
    Free(favorite);
    if (!silent && owner_ != nullptr) {
        owner_->NotifyChanged();
    }
    return 1;
}

FavoritesStore::Keys FavoritesStore::LookupKeys(const Favorite* favorite, CompareUrl compareUrl) {
    // A record of any store carries the keys it is filed under, which are its texts' keys.
    if (favorite->store_ != nullptr) {
        return FilingKeys(favorite);
    }
    return compareUrl ? KeysOf(favorite) : NameKeysOf(favorite);
}

Favorite* FavoritesStore::FindDuplicate(const Favorite* favorite, CompareUrl compareUrl,
                                        CompareImage compareImage) const {
    return FindDuplicate(favorite, LookupKeys(favorite, compareUrl), compareUrl, compareImage);
}

Favorite* FavoritesStore::FindDuplicateExcept(const Favorite* favorite, const Favorite* except,
                                              CompareUrl compareUrl,
                                              CompareImage compareImage) const {
    // Passing the favorite's own record as except finds a duplicate other than itself.
    return FindDuplicate(favorite, LookupKeys(favorite, compareUrl), compareUrl, compareImage,
                         except);
}

Favorite* FavoritesStore::FindDuplicate(const Favorite* favorite, const Keys& keys,
                                        CompareUrl compareUrl, CompareImage compareImage,
                                        const Favorite* except) const {
    // Ids grow in store order, so the first equal record is the one with the lowest id.
    Favorite* first = nullptr;
    // Equal hashes do not prove equal texts, so candidates are compared in full. Names already
    // compared by the index lookup are not compared again.
    auto consider = [&](Favorite* r, bool namesChecked) {
        if (r != except && (first == nullptr || r->recordId_ < first->recordId_) &&
            (namesChecked || SameNames(*r, *favorite)) &&
            (!compareImage || Equal(r->image, favorite->image)) && SameStart(*r, *favorite) &&
            (!compareUrl || Equal(r->url, favorite->url))) {
            first = r;
        }
    };
    if (compareUrl) {
        // Returning true keeps the walk going through all entries with this key, because a later
        // one may have a lower id.
        urlDuplicates_.ForEach(keys.url, [&](uint32_t id) {
            consider(Record(id), false);
            return true;
        });
        return first;
    }
    ChainAllByName();
    if (const uint32_t* newest = duplicates_.Find(
            keys.names, [&](uint32_t n) { return SameNames(*Record(n), *favorite); })) {
        // The lookup has compared the newest record's names already.
        Favorite* newestRecord = Record(*newest);
        // The whole chain is walked because a refiled record can stand before an older or a newer
        // one.
        for (Favorite* r = newestRecord; r != nullptr; r = r->nextSameName_) {
            consider(r, r == newestRecord);
        }
    }
    return first;
}

Favorite* FavoritesStore::FindDuplicateOrAddClean(const Favorite* favorite, bool* added,
                                                  bool knownClean) {
    *added = false;
    // For a favorite outside any store these keys have no url part, which is why they are computed
    // anew before filing.
    const Keys lookup = LookupKeys(favorite, kAnyUrl);
    Favorite* existing = FindDuplicate(favorite, lookup, kAnyUrl, kAnyImage);
    // A null result with added still false means the favorite was refused as incomplete or not
    // clean, so callers have to look at added. knownClean skips these tests.
    if (existing != nullptr ||
        (!knownClean && (favorite->title.Length() == 0 || favorite->url.Length() == 0 ||
                         favorite->folder.Length() == 0 || !favorite->IsClean()))) {
        return existing;
    }
    // A record of another store carries its texts' keys, the lookup's among them. The folder's
    // hash ignores letter case, so taking the existing spelling keeps the keys.
    const Keys keys = favorite->store_ != nullptr ? lookup : KeysOf(favorite);
    FolderGroup* group =
        count_ == 0 ? nullptr
                    : FindGroup(favorite->folder.Text(),
                                static_cast<size_t>(favorite->folder.Length()), keys.folder);
    // The copy shares favorite's texts and the group's spelling of the folder. Each text shared
    // is a count changed in place, so the folder is shared once, from where it ends up.
    Favorite* record = new (pool_.Take()) Favorite;
    record->title.Assign(favorite->title);
    record->folder.Assign(group != nullptr ? group->name : favorite->folder);
    record->image.Assign(favorite->image);
    record->url.Assign(favorite->url);
    record->startAt.Assign(favorite->startAt);
    record->deleteRequested = favorite->deleteRequested;
    record->dbcs = favorite->dbcs;
    record->clipNumber = favorite->clipNumber;
    AppendRecord(record, keys, group);
    *added = true;
    return nullptr;
}

void FavoritesStore::PrefetchDuplicate(const Favorite* favorite) const {
    // Reading the filed keys needs a record that is in a store. Without them, or before the chains
    // exist, only the texts are fetched. This affects speed, never results.
    if (namesChained_ && favorite->store_ != nullptr) {
        duplicates_.Prefetch(favorite->namesKey_);
        urlDuplicates_.Prefetch(favorite->urlKey_);
    }
    // Its title and URL are read next, both to compare and to copy.
    Prefetch(SharedText::Of(favorite->title.Text()));
    Prefetch(SharedText::Of(favorite->url.Text()));
}

bool FavoritesStore::Contains(const Favorite* favorite) const {
    if (favorite == nullptr) {
        return false;
    }
    // The pointer is compared but not read, so even the address of a freed record may be asked
    // about.
    IndexAllPointers();
    bool found = false;
    pointers_.ForEach(PointerHash(favorite), [&](uint32_t id) {
        // Different addresses can share a hash, so the search goes on until the pointer itself
        // matches.
        found = Record(id) == favorite;
        return !found;
    });
    return found;
}

bool FavoritesStore::FolderExists(const char* folder) const {
    return Group(folder) != nullptr;
}

std::vector<std::pair<DWORD, const Favorite*>> FavoritesStore::FirstOfEachSpelling() const {
    std::vector<std::pair<DWORD, const Favorite*>> firsts;
    for (const auto& owned : groups_) {
        const FolderGroup& group = *owned;
        if (group.records.empty()) {
            continue;
        }
        // With a single spelling the first record stands for the whole folder.
        if (!group.mixedSpellings) {
            firsts.emplace_back(group.records.front()->recordId_, group.records.front());
            continue;
        }
        const char* last = nullptr;
        std::vector<const char*> seen;
        for (const Favorite* r : group.records) {
            const char* text = r->folder.Text();
            // Runs of one spelling are skipped cheaply before seen is searched. For "Jazz",
            // "jazz", "Jazz" the first two records are returned.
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
    // Groups come in the order of their numbers, which are reused, so the result is sorted by id
    // into store order.
    std::sort(firsts.begin(), firsts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return firsts;
}

const std::vector<SharedString>& FavoritesStore::SortedFolderNames() const {
    // The list is rebuilt only after a change. The returned reference keeps its contents until the
    // next call that follows one.
    if (sortedNamesVersion_ == version_) {
        return sortedNames_;
    }
    std::vector<std::pair<DWORD, const Favorite*>> firsts = FirstOfEachSpelling();
    // Inserting each name after every name that is not greater is a stable sort.
    std::stable_sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) {
        return _stricmp(a.second->folder.Text(), b.second->folder.Text()) < 0;
    });
    sortedNames_.clear();
    for (const auto& [id, r] : firsts) {
        sortedNames_.push_back(r->folder);
    }
    sortedNamesVersion_ = version_;
    return sortedNames_;
}

void FavoritesStore::GetFolderNames(PtrList* names) {
    if (count_ == 0 && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    // An empty list takes the sorted names as they are. A list that has entries already gets only
    // the names it lacks, each inserted at its sorted place.
    if (names->HeadPosition() == nullptr) {
        for (const SharedString& name : SortedFolderNames()) {
            names->AddString(name.Text());
        }
        return;
    }
    for (const auto& [id, r] : FirstOfEachSpelling()) {
        if (names->FindString(r->folder.Text(), nullptr, 1) == nullptr) {
            names->InsertStringSorted(r->folder.Text());
        }
    }
}

ListPosition FavoritesStore::GetFirstPosition() {
    // An empty store asks its owner to load first. The result is null if it is still empty
    // afterwards.
    if (count_ == 0 && owner_ != nullptr) {
        owner_->LoadFavorites();
    }
    return head_;
}

Favorite* FavoritesStore::Next(ListPosition* position) const {
    // position must not be null. It moves on before the record is returned, so the caller may
    // remove that record and continue.
    Favorite* record = static_cast<Favorite*>((*position)->value);
    *position = (*position)->next;
    return record;
}

std::vector<Favorite*>::const_iterator FavoritesStore::GroupFrom(const FolderGroup& group,
                                                                 ListPosition position) const {
    if (position == nullptr) {
        return group.records.end();
    }
    const DWORD id = static_cast<Favorite*>(position->value)->recordId_;
    // Finds the first record of the group at or after position, which may belong to another
    // folder. With group ids 3, 7, 9 and a position at id 5, this gives the record with id 7.
    const auto found = std::lower_bound(group.ids.begin(), group.ids.end(), id);
    return group.records.begin() + (found - group.ids.begin());
}

Favorite* FavoritesStore::FindInFolder(ListPosition* position, const char* folder,
                                       IncludeMarkers includeMarkers) const {
    const FolderGroup* group = Group(folder);
    if (group != nullptr) {
        // The hint holds only if the store is unchanged, the folder is the same and the caller
        // continues exactly where the last step ended. The walk then goes on at the next index;
        // otherwise GroupFrom searches.
        const bool goOn = hint_.version == version_ && hint_.group == group &&
                          hint_.next == *position && *position != nullptr;
        auto it = goOn ? group->records.begin() + static_cast<ptrdiff_t>(hint_.index) + 1
                       : GroupFrom(*group, *position);
        const auto end = group->records.end();
        if (!goOn) {
            // A walk that starts here has fetched nothing ahead yet: fetch what the steps below
            // would have fetched, all at once, so that the misses overlap.
            for (auto ahead = it; ahead != end && ahead - it < kRecordAhead; ++ahead) {
                Prefetch(*ahead);
            }
            for (auto ahead = it; ahead != end && ahead - it < kTitleAhead; ++ahead) {
                Prefetch(SharedText::Of((*ahead)->title.Text()));
            }
        }
        for (; it != end; ++it) {
            Favorite* r = *it;
            if (includeMarkers || !r->IsFolderMarker()) {
                // A walk takes the records of a folder one after another, scattered over the
                // store: fetch those a few steps ahead (the first 64 bytes of each record, which
                // hold all the walk reads of it, then the title texts the walk hands out, once
                // their records are there).
                if (end - it > kRecordAhead) {
                    Prefetch(it[kRecordAhead]);
                }
                if (end - it > kTitleAhead) {
                    Prefetch(SharedText::Of(it[kTitleAhead]->title.Text()));
                }
                *position = r->listNode_.next;
                // The position handed out is the next node of the whole list, not of the folder.
                // The hint keeps the index within the group, so the next step needs no search.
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
    // A null or empty folder means all folders, walked through the list itself. Markers are
    // skipped either way.
    if (folder != nullptr && folder[0] != '\0') {
        found = FindInFolder(position, folder, kFavoritesOnly);
    } else {
        while (*position != nullptr && found == nullptr) {
            Favorite* r = Next(position);
            if (!r->IsFolderMarker()) {
                found = r;
            }
        }
    }
    // At the end 0 is returned and title and favorite are left untouched. Both are optional.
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
    // Copying a store to itself would destroy the records before they could be read.
    if (&other == this) {
        return;
    }
    // The copies are built where the records were, so that copying into a store again and again
    // does not give its memory back and take it anew each time.
    DestroyAllRecords();
    pool_.Recycle();
    for (ListPosition pos = other.head_; pos != nullptr;) {
        // The copies get new ids from this store, in the order of the other one.
        Append(*other.Next(&pos));
    }
}

Favorite* FavoritesStore::FindById(DWORD id) const {
    // The first test also keeps the subtraction from wrapping round. A removed record's id passes
    // both tests and gives null from its cleared slot.
    if (id < firstId_ || id - firstId_ >= byId_.size()) {
        return nullptr;
    }
    return byId_[id - firstId_];
}
