// Memory for the records of one store, handed out from blocks of many records: records of a
// store lie together and cost no heap allocation each. Freed slots are used again; the blocks go
// back to the heap when the pool is cleared or destroyed, and are filled again from the first
// when it is recycled.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "favorites/Favorite.h"

class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // Room for one record, to be built there with placement new.
    void* Take();
    // The room of a record already destroyed.
    void Give(void* slot);
    // Every block freed; every record built in the pool must have been destroyed.
    void Clear();
    // Every slot free again, the blocks kept and handed out again in their order: for a store
    // emptied only to be filled again. Every record built in the pool must have been destroyed.
    void Recycle();
    // Hands every block (and the records built in them) over to other, which must be empty;
    // this pool is left empty.
    void MoveTo(RecordPool& other);

private:
    // A record starts on a cache line, so that its first 64 bytes come in one fetch.
    union alignas(64) Slot {
        Slot* next;
        alignas(Favorite) unsigned char bytes[sizeof(Favorite)];
    };
    static constexpr size_t kFirstBlock = 16;
    // 32 KiB of records at most: blocks small enough for the heap to keep them among its own,
    // so that freeing a large store's blocks is no unmapping of each.
    static constexpr size_t kLargestBlock = 256;
    // How many slots ahead of the one handed out Take fetches.
    static constexpr size_t kFetchAhead = 4;

    struct Block {
        std::unique_ptr<Slot[]> slots;
        size_t size;
    };

    std::vector<Block> blocks_;
    size_t current_ = 0;  // the block slots are handed out from, once there is one
    size_t usedInCurrent_ = 0;
    Slot* free_ = nullptr;
};
