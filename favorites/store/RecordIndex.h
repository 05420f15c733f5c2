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
    // Removes the entry of exactly this key and value, if there is one.
    void Erase(uint64_t key, const Favorite* value);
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
