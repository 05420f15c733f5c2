/*
 * Maps integer keys to values on top of MapCore, passing a key both as its own hash and inside a
 * comparison that picks the matching entry.
 */
#include "support/IdMap.h"

namespace {

auto KeyEquals(UINT key) {
    return [key](UINT k) { return k == key; };
}

}  // namespace

IdMapValue& IdMap::Slot(UINT key) {
    Entry* entry = FindEntry(key, KeyEquals(key));
    if (entry == nullptr) {
        entry = AddEntry(key);
        // This is the field lookups compare; left unset, the new entry would not be found again
        // under its key.
        entry->key = key;
    }
    return entry->value;
}

int IdMap::Lookup(UINT key, IdMapValue& value) const {
    if (IsEmpty()) {
        return 0;
    }
    const Entry* entry = FindEntry(key, KeyEquals(key));
    if (entry == nullptr) {
        return 0;
    }
    value = entry->value;
    return 1;
}

int IdMap::Remove(UINT key) {
    return RemoveEntry(key, KeyEquals(key)) ? 1 : 0;
}

void IdMap::Next(MapPosition& pos, UINT& key, IdMapValue& value) const {
    const Entry* entry = NextEntry(pos);
    key = entry->key;
    value = entry->value;
}

void IdMap::RemoveAll() {
    FreeAll();
}
