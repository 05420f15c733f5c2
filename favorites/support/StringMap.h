// Text keys to pointers. Keys compare byte for byte: Title and title are two keys.
#pragma once

#include "favorites/SharedString.h"
#include "support/MapCore.h"

class StringMap : public MapCore<SharedString, void*> {
public:
    StringMap() = default;
    ~StringMap() = default;

    // The value of key; a missing key gets a new entry holding a copy of the key and a null
    // value.
    void*& Slot(const char* key);
    void*& Slot(const SharedString& key);
    // 1 and the value when key is present; 0 and value unchanged when not.
    int Lookup(const char* key, void*& value) const;
    // The entry at pos; pos moves on (null after the last). pos must not be null. The text form of
    // the key points into the map and stays valid while the entry exists.
    void Next(MapPosition& pos, SharedString& key, void*& value) const;
    void Next(MapPosition& pos, const char*& key, void*& value) const;
    // Empties the map. The values are not touched: their owner releases them first.
    void RemoveAll();

private:
    Entry* Find(const char* key, UINT hash) const;
};
