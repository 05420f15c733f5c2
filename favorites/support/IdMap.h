// 32-bit unsigned keys to pointer-sized values, so that a value can hold a pointer. The key is
// its own hash.
#pragma once

#include "support/MapCore.h"

typedef uintptr_t IdMapValue;

class IdMap : public MapCore<UINT, IdMapValue> {
public:
    IdMap() = default;
    ~IdMap() = default;

    // The value of key; a missing key gets a new entry with value 0.
    IdMapValue& Slot(UINT key);
    // 1 and the value when key is present; 0 and value unchanged when not.
    int Lookup(UINT key, IdMapValue& value) const;
    // 1 if an entry was removed, 0 if key was absent.
    int Remove(UINT key);
    // The entry at pos; pos moves on (null after the last). pos must not be null.
    void Next(MapPosition& pos, UINT& key, IdMapValue& value) const;
    void RemoveAll();
};
