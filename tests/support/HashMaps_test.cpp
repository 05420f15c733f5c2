/*
 * Checks four hash maps that share one way of storing and walking entries, keyed by number,
 * pointer or string. A key's hash modulo 17 picks its bucket, a new entry goes to the front of its
 * bucket, and a walk takes the buckets in ascending order. The expected key orders in these tests
 * follow from those rules alone. The helpers at the top turn a walk into a vector, and the tests
 * then cover what differs between the maps: key comparison, overridable hashing, copied keys and
 * shared string values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/IdMap.h"
#include "support/PtrMap.h"
#include "support/StringMap.h"
#include "support/StringToStringMap.h"
#include "support/TextHash.h"

namespace {

// Only the addresses matter: they give the tests distinct non-null pointers to store and compare.
// The integers themselves are never read.
int x, y, z;

std::vector<UINT> IdKeys(const IdMap& map) {
    std::vector<UINT> keys;
    // Next fills key and value from the current entry and moves pos to the following one, setting
    // it to null after the last. That is why the loop has no step of its own, and an empty map
    // never enters it.
    for (MapPosition pos = map.StartPosition(); pos != nullptr;) {
        UINT key;
        IdMapValue value;
        map.Next(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

std::vector<PtrMapKey> PtrKeys(const PtrMap& map) {
    std::vector<PtrMapKey> keys;
    for (MapPosition pos = map.StartPosition(); pos != nullptr;) {
        PtrMapKey key;
        void* value;
        map.Next(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> StringKeys(const StringMap& map) {
    std::vector<std::string> keys;
    for (MapPosition pos = map.StartPosition(); pos != nullptr;) {
        const char* key;
        void* value;
        map.Next(pos, key, value);
        // The characters are copied into a std::string here, so the result does not depend on the
        // map keeping its keys.
        keys.push_back(key);
    }
    return keys;
}

// ---- The shared core, seen through IdMap, whose keys are their own hash.

TEST(MapCore, EmptyMapsHaveNoStartPositionAndFindNothing) {
    IdMap ids;
    PtrMap ptrs;
    StringMap strings;
    StringToStringMap texts;
    EXPECT_EQ(ids.StartPosition(), nullptr);
    EXPECT_EQ(ptrs.StartPosition(), nullptr);
    EXPECT_EQ(strings.StartPosition(), nullptr);
    EXPECT_EQ(texts.StartPosition(), nullptr);
    // The 7 shows that a failed lookup leaves the output as it was.
    IdMapValue v = 7;
    EXPECT_EQ(ids.Lookup(1, v), 0);
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(ids.Remove(1), 0);
}

TEST(MapCore, IterationVisitsBucketsInOrderNewestFirst) {
    IdMap map;
    // Buckets: 20 -> 3, 3 -> 3, 16 -> 16, 17 -> 0, 0 -> 0, 37 -> 3.
    for (UINT key : {20u, 3u, 16u, 17u, 0u, 37u}) {
        map.Slot(key) = key + 1000;
    }
    // A map with entries starts at the fixed value MapStartPosition(), which is the same whatever
    // the entries are.
    EXPECT_EQ(map.StartPosition(), MapStartPosition());
    // Bucket 0 got 17 and then 0, so it reads 0, 17. Bucket 3 got 20, 3 and 37, so it reads 37, 3,
    // 20. Key 16 sits alone in the last bucket.
    EXPECT_EQ(IdKeys(map), (std::vector<UINT>{0, 17, 37, 3, 20, 16}));
}

TEST(MapCore, PositionsStepThroughEveryEntryOnce) {
    IdMap map;
    for (UINT key = 0; key < 45; ++key) {  // several blocks of entries
        map.Slot(key * 7) = key;
    }
    std::vector<UINT> keys = IdKeys(map);
    ASSERT_EQ(keys.size(), 45u);
    for (size_t i = 1; i < keys.size(); ++i) {
        // Bucket numbers may repeat, since 45 keys share 17 buckets, but they must not go down:
        // the walk never returns to an earlier bucket.
        EXPECT_LE(keys[i - 1] % 17, keys[i] % 17);
    }
}

TEST(MapCore, RemovedEntriesAreRecycled) {
    IdMap map;
    // The later rounds fill a map that has already been emptied entry by entry, so they run on
    // entries given back by Remove.
    for (int round = 0; round < 3; ++round) {
        for (UINT key = 0; key < 25; ++key) {
            map.Slot(key) = key;
        }
        for (UINT key = 0; key < 25; ++key) {
            EXPECT_EQ(map.Remove(key), 1);
        }
        EXPECT_EQ(map.Count(), 0);
        EXPECT_EQ(map.StartPosition(), nullptr);
    }
}

TEST(MapCore, RemoveAllEmptiesAndTheMapStaysUsable) {
    IdMap map;
    map.Slot(1) = 1;
    map.Slot(2) = 2;
    map.RemoveAll();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.StartPosition(), nullptr);
    IdMapValue v;
    EXPECT_EQ(map.Lookup(1, v), 0);
    // Storing again after RemoveAll shows that the map can rebuild whatever storage it gave up.
    map.Slot(3) = 30;
    EXPECT_EQ(map.Lookup(3, v), 1);
    EXPECT_EQ(v, 30u);
}

// ---- IdMap

TEST(IdMap, SlotCreatesZeroValuesAndIsWritable) {
    IdMap map;
    // Merely reading through Slot creates the entry. The count is still 1 at the end because the
    // second call finds the same key.
    EXPECT_EQ(map.Slot(5), 0u);
    map.Slot(5) = reinterpret_cast<IdMapValue>(&x);  // values are pointer-sized
    IdMapValue v = 0;
    EXPECT_EQ(map.Lookup(5, v), 1);
    EXPECT_EQ(reinterpret_cast<int*>(v), &x);
    EXPECT_EQ(map.Count(), 1);
}

TEST(IdMap, CollidingKeysAreKeptApart) {
    IdMap map;
    // 1, 18 and 35 all leave 1 when divided by 17, so they form a single chain.
    map.Slot(1) = 10;
    map.Slot(18) = 180;  // same bucket
    map.Slot(35) = 350;
    EXPECT_EQ(IdKeys(map), (std::vector<UINT>{35, 18, 1}));
    // Key 18 lies between 35 and 1 in the chain, so removing it has to link its neighbours
    // together. The lookups below would miss key 1 if that link were lost.
    EXPECT_EQ(map.Remove(18), 1);
    EXPECT_EQ(map.Remove(18), 0);
    IdMapValue v;
    EXPECT_EQ(map.Lookup(35, v), 1);
    EXPECT_EQ(v, 350u);
    EXPECT_EQ(map.Lookup(1, v), 1);
    EXPECT_EQ(v, 10u);
    EXPECT_EQ(IdKeys(map), (std::vector<UINT>{35, 1}));
}

// ---- PtrMap

TEST(PtrMap, SetReplacesTheValueOfAKey) {
    PtrMap map;
    map.Set(&x, &y);
    map.Set(&x, &z);
    EXPECT_EQ(map.Count(), 1);
    void* v = nullptr;
    EXPECT_EQ(map.Lookup(&x, v), 1);
    EXPECT_EQ(v, &z);
}

TEST(PtrMap, PointerKeysAreNotTruncated) {
    PtrMap map;
    const PtrMapKey low = 0x10;
    // The two keys differ only in bit 32, so they stay apart only if the comparison uses the full
    // pointer width.
    const PtrMapKey high = (PtrMapKey{1} << 32) | 0x10;  // same 32-bit hash as low
    map.Set(low, &x);
    map.Set(high, &y);
    EXPECT_EQ(map.Count(), 2);
    void* v = nullptr;
    EXPECT_EQ(map.Lookup(low, v), 1);
    EXPECT_EQ(v, &x);
    EXPECT_EQ(map.Lookup(high, v), 1);
    EXPECT_EQ(v, &y);
    EXPECT_EQ(map.Remove(high), 1);
    EXPECT_EQ(map.Lookup(high, v), 0);
    EXPECT_EQ(map.Lookup(low, v), 1);
}

TEST(PtrMap, HashIsTheKeyShiftedByFour) {
    PtrMap map;
    EXPECT_EQ(map.HashKey(0x1230), 0x123u);
    // 0x10 and 0x120 hash to 1 and 18: one bucket, newest first; 0x00 is alone in bucket 0.
    map.Set(0x10, &x);
    map.Set(0x120, &y);
    map.Set(PtrMapKey{0}, &z);
    EXPECT_EQ(PtrKeys(map), (std::vector<PtrMapKey>{0x00, 0x120, 0x10}));
}

// A map whose hashing and comparison are overridden: keys compare by their low byte.
class LowByteMap : public PtrMap {
public:
    // Hash and comparison must agree: keys that compare equal need the same hash, or a lookup
    // would search the wrong bucket. Here both use the low byte alone.
    UINT HashKey(PtrMapKey key) const override { return static_cast<UINT>(key & 0xFF); }
    int CompareKeys(PtrMapKey a, PtrMapKey b) const override {
        return static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    }
};

TEST(PtrMap, UsesTheOverriddenHashAndComparison) {
    LowByteMap map;
    // 0x101, 0x201, 0x301 and 0x001 all have the low byte 1, so this map treats them as one key in
    // Set, Lookup and Remove.
    map.Set(0x101, &x);
    map.Set(0x201, &y);  // the same key for this map
    EXPECT_EQ(map.Count(), 1);
    void* v = nullptr;
    EXPECT_EQ(map.Lookup(0x301, v), 1);
    EXPECT_EQ(v, &y);
    EXPECT_EQ(map.Remove(0x001), 1);
    EXPECT_TRUE(map.IsEmpty());
}

// A map that counts the hashes it is asked for.
class CountingHashMap : public PtrMap {
public:
    UINT HashKey(PtrMapKey key) const override {
        ++hashes;
        return PtrMap::HashKey(key);
    }
    // Mutable because HashKey is const and still has to count its calls.
    mutable int hashes = 0;
};

TEST(PtrMap, LookupOnAnEmptyMapDoesNotHash) {
    CountingHashMap map;
    void* v = &x;
    EXPECT_EQ(map.Lookup(&y, v), 0);
    EXPECT_EQ(v, &x);
    EXPECT_EQ(map.hashes, 0);
    map.Set(&y, &z);
    map.Remove(&y);
    // Set and Remove may have hashed the key, so the counter restarts before the lookup under
    // test.
    map.hashes = 0;
    EXPECT_EQ(map.Lookup(&y, v), 0);  // empty again
    EXPECT_EQ(map.hashes, 0);
}

// ---- StringMap

TEST(StringMap, KeysCompareByteForByte) {
    StringMap map;
    map.Slot("Title") = &x;
    map.Slot("title") = &y;
    EXPECT_EQ(map.Count(), 2);
    void* v = nullptr;
    EXPECT_EQ(map.Lookup("Title", v), 1);
    EXPECT_EQ(v, &x);
    EXPECT_EQ(map.Lookup("title", v), 1);
    EXPECT_EQ(v, &y);
    EXPECT_EQ(map.Lookup("TITLE", v), 0);
}

TEST(StringMap, SlotOfANewKeyIsNullAndCopiesTheKey) {
    StringMap map;
    char key[] = "name";
    EXPECT_EQ(map.Slot(key), nullptr);
    // Changing the caller's array after the insertion shows that the map kept its own copy of the
    // key.
    key[0] = 'g';
    EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"name"}));
    // A SharedString with the same characters must reach the existing entry, so the count stays at
    // 1.
    map.Slot(SharedString("name")) = &x;
    EXPECT_EQ(map.Count(), 1);
}

TEST(StringMap, IterationFollowsTheTextHash) {
    StringMap map;
    // "a" (97) and "r" (114) share bucket 12; "b" (98) is in bucket 13; "" in bucket 0.
    ASSERT_EQ(TextHash("a") % 17, TextHash("r") % 17);
    // "a" goes in before "r", so the walk gives "r" first within their shared bucket, although "b"
    // was inserted before both.
    for (const char* key : {"b", "a", "r", ""}) {
        map.Slot(key) = &x;
    }
    EXPECT_EQ(StringKeys(map), (std::vector<std::string>{"", "r", "a", "b"}));

    SharedString key;
    void* value = nullptr;
    MapPosition pos = map.StartPosition();
    map.Next(pos, key, value);
    EXPECT_STREQ(key.Text(), "");
    EXPECT_EQ(value, &x);
    map.Next(pos, key, value);
    EXPECT_STREQ(key.Text(), "r");
}

TEST(StringMap, RemoveAllLeavesValuesToTheirOwner) {
    StringMap map;
    // The map holds this object only as a plain pointer. RemoveAll must not delete it, so it is
    // still readable afterwards and the test deletes it itself.
    SharedString* owned = new SharedString("value");
    map.Slot("k") = owned;
    map.RemoveAll();
    EXPECT_STREQ(owned->Text(), "value");
    delete owned;
    EXPECT_EQ(map.StartPosition(), nullptr);
}

// ---- StringToStringMap

TEST(StringToStringMap, SlotLookupAndValueOf) {
    StringToStringMap map;
    // For an absent key ValueOf returns a reference to EmptyString itself, so comparing addresses
    // tells an absent key from a key with an empty value.
    EXPECT_EQ(&map.ValueOf("Plugins"), &EmptyString);
    map.Slot("Plugins") = "/opt/player/plugins/";
    // Slot returns the stored string by reference, so the Append works directly on the value of
    // the entry just created.
    map.Slot("Codecs").Append("/opt/codecs/");
    SharedString got("unchanged");
    EXPECT_EQ(map.Lookup("Missing", got), 0);
    EXPECT_STREQ(got.Text(), "unchanged");
    EXPECT_EQ(map.Lookup("Plugins", got), 1);
    EXPECT_STREQ(got.Text(), "/opt/player/plugins/");
    // Equal text pointers show that Lookup handed out another reference to the same characters.
    EXPECT_EQ(got.Text(), map.ValueOf("Plugins").Text());  // shared, not copied
    EXPECT_STREQ(map.ValueOf("Codecs").Text(), "/opt/codecs/");
    EXPECT_EQ(&map.ValueOf("plugins"), &EmptyString);
}

TEST(StringToStringMap, SlotOfAnExistingKeyReplacesInPlace) {
    StringToStringMap map;
    map.Slot("k") = "first";
    map.Slot(SharedString("k")) = "second";
    EXPECT_EQ(map.Count(), 1);
    EXPECT_STREQ(map.ValueOf("k").Text(), "second");
}

TEST(StringToStringMap, NextHandsOutKeysAndValues) {
    StringToStringMap map;
    map.Slot("a") = "1";
    map.Slot("r") = "2";
    std::vector<std::pair<std::string, std::string>> seen;
    for (MapPosition pos = map.StartPosition(); pos != nullptr;) {
        SharedString key, value;
        map.Next(pos, key, value);
        seen.emplace_back(key.Text(), value.Text());
    }
    // Both keys fall into bucket 12, so "r", added last, comes first.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"r", "2"}, {"a", "1"}}));
}

TEST(StringToStringMap, RemoveAllReleasesKeysAndValues) {
    StringToStringMap map;
    SharedString value("kept by the caller too");
    for (int i = 0; i < 30; ++i) {
        map.Slot(std::to_string(i).c_str()) = value;
    }
    // Thirty entries and the local variable share one text, which makes 31 references. After
    // RemoveAll only the local one is left.
    EXPECT_EQ(SharedText::Of(value.Text())->count, 31);
    map.RemoveAll();
    EXPECT_EQ(SharedText::Of(value.Text())->count, 1);
    EXPECT_EQ(map.Count(), 0);
}

}  // namespace
