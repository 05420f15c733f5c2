// An open-addressing hash table from 64-bit keys to records, allowing several records under one
// key. The store keeps its lookups in it beside the ordered record list: it costs two words per
// slot, far less than a node-based map for stores of many thousands of records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Favorite;

class RecordIndex {
public:
    void Insert(uint64_t key, Favorite* value);
    // Removes the entry of exactly this key and value; false when there is none.
    bool Erase(uint64_t key, const Favorite* value);
    // Removes every entry of value, whatever its key: for a record whose key texts were changed
    // behind the store's back, so that no entry outlives its record.
    void EraseValue(const Favorite* value);
    // The value of the first entry under key that match accepts, for reading or replacing; null
    // when there is none.
    template <class Match>
    Favorite** Find(uint64_t key, Match match) {
        if (slots_.empty()) {
            return nullptr;
        }
        key = Normalize(key);
        for (size_t i = Home(key);; i = Following(i)) {
            Slot& slot = slots_[i];
            if (slot.key == kEmpty) {
                return nullptr;
            }
            if (slot.key == key && match(slot.value)) {
                return &slot.value;
            }
        }
    }
    // Calls visit(value) for every entry, with the value replaceable.
    template <class Visit>
    void ForEachValue(Visit visit) {
        for (Slot& slot : slots_) {
            if (slot.key != kEmpty && slot.key != kErased) {
                visit(slot.value);
            }
        }
    }
    bool Has(uint64_t key, const Favorite* value) const;
    // Calls visit(record) for every record under key, in no particular order, until it
    // returns false.
    template <class Visit>
    void ForEach(uint64_t key, Visit visit) const {
        if (slots_.empty()) {
            return;
        }
        key = Normalize(key);
        for (size_t i = Home(key);; i = Following(i)) {
            const Slot& slot = slots_[i];
            if (slot.key == kEmpty) {
                return;
            }
            if (slot.key == key && !visit(slot.value)) {
                return;
            }
        }
    }
    void Clear();

private:
    static constexpr uint64_t kEmpty = 0;
    static constexpr uint64_t kErased = 1;
    struct Slot {
        uint64_t key = kEmpty;
        Favorite* value = nullptr;
    };

    static uint64_t Normalize(uint64_t key) { return key < 2 ? key + 2 : key; }
    static uint64_t Mix(uint64_t key);
    // The first slot to try for key, and the slot after i (wrapping around).
    size_t Home(uint64_t key) const {
        return static_cast<size_t>((static_cast<unsigned __int128>(Mix(key)) * slots_.size()) >>
                                   64);
    }
    size_t Following(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    void Rehash(size_t capacity);

    std::vector<Slot> slots_;
    size_t live_ = 0;
    size_t used_ = 0;  // live entries and erased markers
};

// FNV-1a over the bytes with ASCII letters folded to lower case, matching the case-insensitive
// comparison of names.
uint64_t FoldedHash(const char* text, uint64_t seed = 14695981039346656037ull);
