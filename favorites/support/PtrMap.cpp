/*
 * Adds pointer-sized keys to MapCore's entry handling: each keyed operation passes it a hash from
 * HashKey and a test built on CompareKeys. Both are virtual, so an override must keep equal keys
 * hashing alike, or stored entries will not be found.
 */
#include "support/PtrMap.h"

UINT PtrMap::HashKey(PtrMapKey key) const {
    // Keys 0x1230 and 0x1238 both hash to 0x123 and are told apart by CompareKeys; bits beyond the
    // width of UINT are dropped.
    return static_cast<UINT>(key >> 4);
}

// Only equality matters to the map; a plain difference of two pointer-sized keys would lose its
// high bits in an int.
int PtrMap::CompareKeys(PtrMapKey a, PtrMapKey b) const {
    if (a == b) {
        return 0;
    }
    return a < b ? -1 : 1;
}

PtrMap::~PtrMap() = default;

void PtrMap::Set(PtrMapKey key, void* value) {
    const UINT hash = HashKey(key);
    Entry* entry = FindEntry(hash, [&](PtrMapKey k) { return CompareKeys(k, key) == 0; });
    if (entry == nullptr) {
        entry = AddEntry(hash);
        entry->key = key;
    }
    entry->value = value;
}

int PtrMap::Lookup(PtrMapKey key, void*& value) const {
    if (IsEmpty()) {
        return 0;
    }
    const Entry* entry =
        FindEntry(HashKey(key), [&](PtrMapKey k) { return CompareKeys(k, key) == 0; });
    if (entry == nullptr) {
        return 0;
    }
    value = entry->value;
    return 1;
}

int PtrMap::Remove(PtrMapKey key) {
    return RemoveEntry(HashKey(key), [&](PtrMapKey k) { return CompareKeys(k, key) == 0; }) ? 1 : 0;
}

void PtrMap::Next(MapPosition& pos, PtrMapKey& key, void*& value) const {
    const Entry* entry = NextEntry(pos);
    key = entry->key;
    value = entry->value;
}

void PtrMap::RemoveAll() {
    FreeAll();
}
