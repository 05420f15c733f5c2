// Text keys to text values. Keys compare byte for byte.
#pragma once

#include "favorites/SharedString.h"
#include "support/MapCore.h"

class StringToStringMap : public MapCore<SharedString, SharedString> {
public:
    StringToStringMap() = default;
    ~StringToStringMap() = default;

    // The value of key; a missing key gets a new entry holding a copy of the key and an empty
    // value.
    SharedString& Slot(const char* key);
    SharedString& Slot(const SharedString& key);
    // 1 with the value assigned to value when key is present; 0 and value unchanged when not.
    int Lookup(const char* key, SharedString& value) const;
    // The stored value of key, or EmptyString when key is absent. Valid until the entry changes.
    const SharedString& ValueOf(const char* key) const;
    // The entry at pos; pos moves on (null after the last). pos must not be null.
    void Next(MapPosition& pos, SharedString& key, SharedString& value) const;
    void RemoveAll();

private:
    Entry* Find(const char* key, UINT hash) const;
};
