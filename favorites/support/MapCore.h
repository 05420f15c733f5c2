// The design the library's hash maps share: 17 chains that are never resized, entries taken from
// blocks of ten and recycled through a free list, new entries at the front of their chain, and
// iteration by position in bucket order, newest first within a bucket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "mjplatform/types.h"

// A map position: null for none, MapStartPosition() before the first entry, else an entry.
struct MapPositionTag;
typedef MapPositionTag* MapPosition;
inline MapPosition MapStartPosition() {
    return reinterpret_cast<MapPosition>(~uintptr_t{0});
}

// One heap allocation of entries, chained to the blocks allocated before it.
struct EntryBlock {
    EntryBlock* next;
    UINT entryCount;
    UINT reserved;
};

template <class Key, class Value>
class MapCore {
public:
    static constexpr UINT kBucketCount = 17;
    static constexpr UINT kBlockSize = 10;

    struct Entry {
        Entry* next = nullptr;
        UINT bucket = 0;
        Key key{};
        Value value{};
    };

    MapCore(const MapCore&) = delete;
    MapCore& operator=(const MapCore&) = delete;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Null for an empty map, else the start marker.
    MapPosition StartPosition() const { return count_ == 0 ? nullptr : MapStartPosition(); }

protected:
    MapCore() = default;
    ~MapCore() { FreeAll(); }

    // The first entry of the chain of hash for which equal(entry.key) holds, or null.
    template <class Equal>
    Entry* FindEntry(UINT hash, Equal equal) const {
        if (buckets_ == nullptr) {
            return nullptr;
        }
        for (Entry* e = buckets_[hash % kBucketCount]; e != nullptr; e = e->next) {
            if (equal(e->key)) {
                return e;
            }
        }
        return nullptr;
    }

    // A new entry with an empty key and value, linked at the front of the chain of hash.
    Entry* AddEntry(UINT hash) {
        if (buckets_ == nullptr) {
            buckets_ = new Entry*[kBucketCount]();
        }
        if (free_ == nullptr) {
            AddBlock();
        }
        Entry* e = free_;
        free_ = e->next;
        ++count_;
        Clear(e);
        e->bucket = hash % kBucketCount;
        e->next = buckets_[e->bucket];
        buckets_[e->bucket] = e;
        return e;
    }

    // Unlinks the first entry of the chain of hash for which equal(entry.key) holds and recycles
    // it. Returns whether there was one.
    template <class Equal>
    bool RemoveEntry(UINT hash, Equal equal) {
        if (buckets_ == nullptr) {
            return false;
        }
        for (Entry** link = &buckets_[hash % kBucketCount]; *link != nullptr;
             link = &(*link)->next) {
            Entry* e = *link;
            if (equal(e->key)) {
                *link = e->next;
                Clear(e);
                e->next = free_;
                free_ = e;
                --count_;
                return true;
            }
        }
        return false;
    }

    // The entry at pos; pos moves on to the following entry, or null after the last.
    Entry* NextEntry(MapPosition& pos) const {
        Entry* e =
            pos == MapStartPosition() ? FirstInBucketsFrom(0) : reinterpret_cast<Entry*>(pos);
        Entry* following = e->next != nullptr ? e->next : FirstInBucketsFrom(e->bucket + 1);
        pos = reinterpret_cast<MapPosition>(following);
        return e;
    }

    // Empties every key and value, then frees the chains and every block.
    void FreeAll() {
        delete[] buckets_;
        buckets_ = nullptr;
        count_ = 0;
        free_ = nullptr;
        while (blocks_ != nullptr) {
            EntryBlock* block = blocks_;
            blocks_ = block->next;
            Entry* entries = EntriesOf(block);
            for (UINT i = 0; i < block->entryCount; ++i) {
                entries[i].~Entry();
            }
            block->~EntryBlock();
            ::operator delete(block);
        }
    }

private:
    static constexpr size_t kEntriesOffset =
        (sizeof(EntryBlock) + alignof(Entry) - 1) / alignof(Entry) * alignof(Entry);

    static Entry* EntriesOf(EntryBlock* block) {
        return reinterpret_cast<Entry*>(reinterpret_cast<char*>(block) + kEntriesOffset);
    }

    // Destroys and rebuilds key and value, so that a recycled text key holds no block.
    static void Clear(Entry* e) {
        e->key.~Key();
        new (&e->key) Key();
        e->value.~Value();
        new (&e->value) Value();
    }

    Entry* FirstInBucketsFrom(UINT bucket) const {
        for (; bucket < kBucketCount; ++bucket) {
            if (buckets_[bucket] != nullptr) {
                return buckets_[bucket];
            }
        }
        return nullptr;
    }

    // Links a new block at the front of the chain and pushes its entries onto the free list from
    // the last to the first, so that the first entry is handed out first.
    void AddBlock() {
        static_assert(alignof(Entry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        void* memory = ::operator new(kEntriesOffset + kBlockSize * sizeof(Entry));
        EntryBlock* block = new (memory) EntryBlock{blocks_, kBlockSize, 0};
        blocks_ = block;
        Entry* entries = EntriesOf(block);
        for (UINT i = 0; i < kBlockSize; ++i) {
            new (&entries[i]) Entry();
        }
        for (UINT i = kBlockSize; i-- > 0;) {
            entries[i].next = free_;
            free_ = &entries[i];
        }
    }

    Entry** buckets_ = nullptr;
    int count_ = 0;
    Entry* free_ = nullptr;
    EntryBlock* blocks_ = nullptr;
};
