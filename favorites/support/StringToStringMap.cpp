/*
 * Maps text to text, with TextHash choosing the hash and strcmp deciding equality for both key
 * forms. Slot creates missing entries and hands out the stored string for changing; Lookup,
 * ValueOf and Next only read.
 */
#include "support/StringToStringMap.h"

#include <cstring>

#include "support/TextHash.h"

StringToStringMap::Entry* StringToStringMap::Find(const char* key, UINT hash) const {
    return FindEntry(hash,
                     [key](const SharedString& k) { return std::strcmp(k.Text(), key) == 0; });
}

SharedString& StringToStringMap::Slot(const char* key) {
    const char* text = key == nullptr ? "" : key;
    const UINT hash = TextHash(text);
    Entry* entry = Find(text, hash);
    if (entry == nullptr) {
        entry = AddEntry(hash);
        entry->key.Assign(text);
    }
    return entry->value;
}

SharedString& StringToStringMap::Slot(const SharedString& key) {
    const UINT hash = TextHash(key.Text());
    Entry* entry = Find(key.Text(), hash);
    if (entry == nullptr) {
        entry = AddEntry(hash);
        entry->key.Assign(key);
    }
    return entry->value;
}

int StringToStringMap::Lookup(const char* key, SharedString& value) const {
    if (IsEmpty()) {
        return 0;
    }
    const char* text = key == nullptr ? "" : key;
    const Entry* entry = Find(text, TextHash(text));
    if (entry == nullptr) {
        return 0;
    }
    // A non-empty value is shared, not copied; a later change to either string gives it a block of
    // its own.
    value.Assign(entry->value);
    return 1;
}

// An absent key looks the same as a stored empty value; Lookup tells them apart. Unlike Slot, this
// adds no entry.
const SharedString& StringToStringMap::ValueOf(const char* key) const {
    if (IsEmpty()) {
        return EmptyString;
    }
    const char* text = key == nullptr ? "" : key;
    const Entry* entry = Find(text, TextHash(text));
    return entry == nullptr ? EmptyString : entry->value;
}

void StringToStringMap::Next(MapPosition& pos, SharedString& key, SharedString& value) const {
    const Entry* entry = NextEntry(pos);
    // Both strings hold their own reference to the text, so they outlast the entry.
    key.Assign(entry->key);
    value.Assign(entry->value);
}

void StringToStringMap::RemoveAll() {
    FreeAll();
}
