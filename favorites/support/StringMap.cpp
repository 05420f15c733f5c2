/*
 * Finds entries by TextHash and a strcmp of the text, the same way for both key forms, so a key
 * stored through one is found through the other. Slot adds a missing key, while Lookup leaves the
 * map as it is.
 */
#include "support/StringMap.h"

#include <cstring>

#include "support/TextHash.h"

StringMap::Entry* StringMap::Find(const char* key, UINT hash) const {
    return FindEntry(hash,
                     [key](const SharedString& k) { return std::strcmp(k.Text(), key) == 0; });
}

void*& StringMap::Slot(const char* key) {
    // A null key is the same key as the empty text, here and in Lookup.
    const char* text = key == nullptr ? "" : key;
    const UINT hash = TextHash(text);
    Entry* entry = Find(text, hash);
    if (entry == nullptr) {
        entry = AddEntry(hash);
        entry->key.Assign(text);
    }
    return entry->value;
}

void*& StringMap::Slot(const SharedString& key) {
    const UINT hash = TextHash(key.Text());
    Entry* entry = Find(key.Text(), hash);
    if (entry == nullptr) {
        entry = AddEntry(hash);
        // A non-empty key shares its text block with the new entry instead of having its bytes
        // copied.
        entry->key.Assign(key);
    }
    return entry->value;
}

int StringMap::Lookup(const char* key, void*& value) const {
    if (IsEmpty()) {
        return 0;
    }
    const char* text = key == nullptr ? "" : key;
    const Entry* entry = Find(text, TextHash(text));
    if (entry == nullptr) {
        return 0;
    }
    value = entry->value;
    return 1;
}

void StringMap::Next(MapPosition& pos, SharedString& key, void*& value) const {
    const Entry* entry = NextEntry(pos);
    key = entry->key;
    value = entry->value;
}

void StringMap::Next(MapPosition& pos, const char*& key, void*& value) const {
    const Entry* entry = NextEntry(pos);
    key = entry->key.Text();
    value = entry->value;
}

void StringMap::RemoveAll() {
    FreeAll();
}
