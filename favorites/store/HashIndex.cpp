#include "store/HashIndex.h"

#include <cstring>

void HashIndex::Rehash(size_t capacity) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    // A home grows with its hash, so the old table's entries, taken in its order, come mostly in
    // the order of their new homes and fill runs of slots one after another. While an entry's
    // home lies in the run filled last, the slot after the run is the first free one from its
    // home, without walking the run.
    size_t runStart = 0;
    size_t runEnd = 0;  // the slots from runStart to before runEnd are in use
    for (const Slot& slot : old) {
        if (slot.value == 0 || slot.value == kErasedValue) {
            continue;
        }
        const size_t home = Home(slot.hash);
        size_t i;
        if (home >= runStart && home <= runEnd && runEnd < slots_.size() &&
            slots_[runEnd].value == 0) {
            i = runEnd;
        } else {
            i = home;
            while (slots_[i].value != 0) {
                i = Following(i);
            }
            runStart = i;
        }
        slots_[i] = slot;
        runEnd = i + 1;
    }
    used_ = live_;
}

void HashIndex::Insert(uint32_t hash, uint32_t value) {
    // Kept between half and four fifths full.
    if (FullForOneMore()) {
        // Sized by live entries alone: 15 live give 48 slots, however many markers there were.
        Rehash(16 + (live_ + 1) * 2);
    }
    size_t i = Home(hash);
    while (slots_[i].value != 0 && slots_[i].value != kErasedValue) {
        i = Following(i);
    }
    if (slots_[i].value == 0) {
        ++used_;
    }
    slots_[i] = Slot{hash, value};
    ++live_;
}

void HashIndex::Reserve(size_t count) {
    // Four fifths full at count, where growing would start.
    if ((count + 1) * 5 > slots_.size() * 4) {
        Rehash(16 + count * 5 / 4);
    }
}

bool HashIndex::Erase(uint32_t hash, uint32_t value) {
    if (slots_.empty()) {
        return false;
    }
    for (size_t i = Home(hash); slots_[i].value != 0; i = Following(i)) {
        if (slots_[i].hash == hash && slots_[i].value == value) {
            // A zero here would cut walks short and hide entries placed further on.
            slots_[i].value = kErasedValue;
            --live_;
            return true;
        }
    }
    return false;
}

void HashIndex::EraseValue(uint32_t value) {
    for (Slot& slot : slots_) {
        // value must not be a reserved one, or live_ would drop for slots without entries.
        if (slot.value == value) {
            slot.value = kErasedValue;
            --live_;
        }
    }
}

void HashIndex::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    live_ = 0;
    used_ = 0;
}
