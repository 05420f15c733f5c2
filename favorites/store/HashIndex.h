// An open-addressing hash table from 32-bit hashes to 32-bit values (record ids, group numbers),
// allowing several values under one hash. The store keeps its lookups in such tables beside the
// ordered records: eight bytes a slot, and a lookup that misses touches nothing but the table.
// Values 0 and kErasedValue are reserved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class HashIndex {
public:
    static constexpr uint32_t kErasedValue = 0xFFFFFFFF;

    void Insert(uint32_t hash, uint32_t value);
    // Room for count entries without growing.
    void Reserve(size_t count);
    // Removes the entry of exactly this hash and value; false when there is none.
    bool Erase(uint32_t hash, uint32_t value);
    // Removes every entry of value, whatever its hash: for a record whose texts were changed
    // behind the store's back, so that no entry outlives the record.
    void EraseValue(uint32_t value);
    // The value of the first entry under hash that match accepts, for reading or replacing; null
    // when there is none.
    template <class Match>
    uint32_t* Find(uint32_t hash, Match match) {
        if (slots_.empty()) {
            return nullptr;
        }
        for (size_t i = Home(hash);; i = Following(i)) {
            Slot& slot = slots_[i];
            if (slot.value == 0) {
                return nullptr;
            }
            if (slot.hash == hash && slot.value != kErasedValue && match(slot.value)) {
                return &slot.value;
            }
        }
    }
    // Find, and when it finds nothing, Insert(hash, value), with one walk over the slots.
    template <class Match>
    uint32_t* FindOrInsert(uint32_t hash, uint32_t value, Match match) {
        if (slots_.empty()) {
            Insert(hash, value);
            return nullptr;
        }
        size_t free = slots_.size();  // where Insert would put it: the first slot not in use
        size_t i = Home(hash);
        for (;; i = Following(i)) {
            Slot& slot = slots_[i];
            if (slot.value == 0) {
                break;
            }
            if (slot.value == kErasedValue) {
                if (free == slots_.size()) {
                    free = i;
                }
            } else if (slot.hash == hash && match(slot.value)) {
                return &slot.value;
            }
        }
        if (FullForOneMore()) {
            Insert(hash, value);  // grows the table first
            return nullptr;
        }
        if (free == slots_.size()) {
            free = i;
            ++used_;
        }
        slots_[free] = Slot{hash, value};
        ++live_;
        return nullptr;
    }
    // Calls visit(value) for every value under hash, in no particular order, until it returns
    // false.
    template <class Visit>
    void ForEach(uint32_t hash, Visit visit) const {
        if (slots_.empty()) {
            return;
        }
        for (size_t i = Home(hash);; i = Following(i)) {
            const Slot& slot = slots_[i];
            if (slot.value == 0) {
                return;
            }
            if (slot.hash == hash && slot.value != kErasedValue && !visit(slot.value)) {
                return;
            }
        }
    }
    // Calls visit(value) for every value, with the value replaceable.
    template <class Visit>
    void ForEachValue(Visit visit) {
        for (Slot& slot : slots_) {
            if (slot.value != 0 && slot.value != kErasedValue) {
                visit(slot.value);
            }
        }
    }
    // Starts fetching the slot where a lookup of hash begins, for a lookup a little later.
    void Prefetch(uint32_t hash) const {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[Home(hash)]);
        }
    }
    void Clear();
    size_t Size() const { return live_; }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t value = 0;  // 0: never used
    };

    // The first slot to try for hash, and the slot after i (wrapping around).
    size_t Home(uint32_t hash) const {
        return static_cast<size_t>((static_cast<uint64_t>(hash) * slots_.size()) >> 32);
    }
    size_t Following(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    // Whether one more entry would fill the table beyond four fifths, where it grows.
    bool FullForOneMore() const { return (used_ + 1) * 5 > slots_.size() * 4; }
    void Rehash(size_t capacity);

    std::vector<Slot> slots_;
    size_t live_ = 0;
    size_t used_ = 0;  // live entries and erased markers
};

// ---- Texts compared and hashed with the ASCII letters folded to lower case, as names are
// compared (equal texts in any letter case hash alike), eight bytes at a time.

namespace folded_text {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Every byte of w that is an ASCII capital letter turned into its small letter.
inline uint64_t FoldWord(uint64_t w) {
    const uint64_t low = w & ~kHighBits;
    const uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    const uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
    const uint64_t capitals = atLeastA & ~aboveZ & ~w & kHighBits;
    return w | (capitals >> 2);
}

inline uint64_t Load(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The length (below 8) bytes at p, zero-padded, read without touching a byte beyond them.
inline uint64_t LoadTail(const char* p, size_t length) {
    uint64_t w = 0;
    for (size_t i = length; i > 0; --i) {
        w = (w << 8) | static_cast<unsigned char>(p[i - 1]);
    }
    return w;
}

inline uint64_t Mix(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h;
}

// The hash of the length bytes at text. With kBytesBefore the 8 bytes before text may be read
// too (a SharedString's text has its block header there), so that a short text's bytes come in
// one load; the hash is the same either way.
template <bool kBytesBefore>
inline uint64_t Hash(const char* text, size_t length, uint64_t seed) {
    uint64_t h = seed ^ (length * 0x9E3779B97F4A7C15ull);
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        h = (h ^ FoldWord(Load(text + i))) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    const size_t rest = length - i;
    if (rest != 0) {
        const uint64_t tail = kBytesBefore || length >= 8
                                  ? Load(text + length - 8) >> (8 * (8 - rest))
                                  : LoadTail(text + i, rest);
        h = (h ^ FoldWord(tail)) * 0xc4ceb9fe1a85ec53ull;
    }
    return Mix(h);
}

}  // namespace folded_text

inline uint64_t FoldedHash(const char* text, size_t length, uint64_t seed = 0) {
    return folded_text::Hash<false>(text, length, seed);
}
// Two hashes made one.
inline uint64_t CombineHashes(uint64_t a, uint64_t b) {
    return folded_text::Mix(a ^ (b * 0x9E3779B97F4A7C15ull) ^ 0x632BE59BD9B4E019ull);
}
// The 32 bits a HashIndex keeps of a hash.
inline uint32_t IndexHash(uint64_t hash) {
    return static_cast<uint32_t>(hash >> 32);
}
// Whether the length bytes of a and b are equal with the ASCII letters compared without case.
inline bool FoldedEqual(const char* a, const char* b, size_t length) {
    using namespace folded_text;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const uint64_t x = Load(a + i);
        const uint64_t y = Load(b + i);
        if (x != y && FoldWord(x) != FoldWord(y)) {
            return false;
        }
    }
    return i == length ||
           FoldWord(LoadTail(a + i, length - i)) == FoldWord(LoadTail(b + i, length - i));
}
