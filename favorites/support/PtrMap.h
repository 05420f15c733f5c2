// Pointer-sized keys to pointers, with overridable hashing and comparison. Keys are pointer-sized
// so that a key holding a pointer is never truncated.
#pragma once

#include "support/MapCore.h"

typedef uintptr_t PtrMapKey;

class PtrMap : public MapCore<PtrMapKey, void*> {
public:
    PtrMap() = default;

    // The key shifted right by four bits.
    virtual UINT HashKey(PtrMapKey key) const;
    // 0 when the keys are equal, negative when a is below b, positive when above.
    virtual int CompareKeys(PtrMapKey a, PtrMapKey b) const;
    virtual ~PtrMap();

    // Stores value under key, replacing an existing value.
    void Set(PtrMapKey key, void* value);
    // 1 and the value when key is present; 0 and value unchanged when not.
    int Lookup(PtrMapKey key, void*& value) const;
    // 1 if an entry was removed, 0 if key was absent.
    int Remove(PtrMapKey key);
    // The entry at pos; pos moves on (null after the last). pos must not be null.
    void Next(MapPosition& pos, PtrMapKey& key, void*& value) const;
    void RemoveAll();

    // Pointer keys without casts at the call site.
    void Set(const void* key, void* value) { Set(reinterpret_cast<PtrMapKey>(key), value); }
    int Lookup(const void* key, void*& value) const {
        return Lookup(reinterpret_cast<PtrMapKey>(key), value);
    }
    int Remove(const void* key) { return Remove(reinterpret_cast<PtrMapKey>(key)); }
};
