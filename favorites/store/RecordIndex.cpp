/*
 * Keeps record pointers in one slot array with linear probing: a search starts at the key's home
 * slot and walks on until it meets an empty one. Erased slots stay as markers so that these walks
 * go past them, and used_ counts them together with the live entries until a rehash drops them.
 * Insert keeps some slots empty, without which the walks would not end.
 */
#include "RecordIndex.h"

// Home takes the high bits of a product, so small keys left unmixed would all start at slot 0.
uint64_t RecordIndex::Mix(uint64_t key) {
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    return key;
}

void RecordIndex::Rehash(size_t capacity) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old) {
        if (slot.key == kEmpty || slot.key == kErased) {
            continue;
        }
        size_t i = Home(slot.key);
        while (slots_[i].key != kEmpty) {
            i = Following(i);
        }
        slots_[i] = slot;
    }
    used_ = live_;
}

void RecordIndex::Insert(uint64_t key, Favorite* value) {
    // Kept between half and four fifths full: two words per slot stay cheap for big stores.
    if ((used_ + 1) * 5 > slots_.size() * 4) {
        // The first insert makes 16 + 1 * 2 = 18 slots; with nothing erased, the fifteenth finds
        // 15 * 5 > 18 * 4 and makes 46. Slots move here, so pointers from Find no longer hold.
        Rehash(16 + (live_ + 1) * 2);
    }
    key = Normalize(key);
    size_t i = Home(key);
    while (slots_[i].key != kEmpty && slots_[i].key != kErased) {
        i = Following(i);
    }
    // A reused erased marker is already counted in used_.
    if (slots_[i].key == kEmpty) {
        ++used_;
    }
    slots_[i] = Slot{key, value};
    ++live_;
}

bool RecordIndex::Erase(uint64_t key, const Favorite* value) {
    if (slots_.empty()) {
        return false;
    }
    key = Normalize(key);
    for (size_t i = Home(key); slots_[i].key != kEmpty; i = Following(i)) {
        if (slots_[i].key == key && slots_[i].value == value) {
            slots_[i] = Slot{kErased, nullptr};
            --live_;
            return true;
        }
    }
    return false;
}

void RecordIndex::EraseValue(const Favorite* value) {
    // The old key is unknown and the value may sit under several, so the whole table is scanned.
    for (Slot& slot : slots_) {
        if (slot.key != kEmpty && slot.key != kErased && slot.value == value) {
            slot = Slot{kErased, nullptr};
            --live_;
        }
    }
}

bool RecordIndex::Has(uint64_t key, const Favorite* value) const {
    bool found = false;
    ForEach(key, [&](Favorite* candidate) {
        found = candidate == value;
        return !found;
    });
    return found;
}

void RecordIndex::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    live_ = 0;
    used_ = 0;
}

uint64_t FoldedHash(const char* text, uint64_t seed) {
    uint64_t h = seed;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        unsigned char c = *p;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        }
        // Passing one text's hash as the seed continues it over a second text, with no separator
        // between them.
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}
