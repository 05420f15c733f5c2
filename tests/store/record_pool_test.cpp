#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "store/RecordPool.h"

namespace {

std::vector<void*> TakeSlots(RecordPool& pool, int count) {
    std::vector<void*> slots;
    for (int i = 0; i < count; ++i) {
        slots.push_back(pool.Take());
    }
    return slots;
}

// Enough slots to fill several blocks, the last of them only in part.
constexpr int kSeveralBlocks = 3000;

TEST(RecordPoolTest, RecycledPoolHandsOutItsSlotsAgainInOrderThenGrows) {
    RecordPool pool;
    const std::vector<void*> first = TakeSlots(pool, kSeveralBlocks);
    EXPECT_EQ(first.size(), std::set<void*>(first.begin(), first.end()).size());

    pool.Recycle();
    EXPECT_EQ(first, TakeSlots(pool, kSeveralBlocks));
    // Past the kept room the pool takes new blocks.
    const std::set<void*> kept(first.begin(), first.end());
    for (void* slot : TakeSlots(pool, 2000)) {
        EXPECT_EQ(0u, kept.count(slot));
    }
}

// A slot given back before the pool was emptied must not come out a second time.
TEST(RecordPoolTest, RecycleAndClearForgetSlotsGivenBack) {
    for (const bool clear : {false, true}) {
        RecordPool pool;
        const std::vector<void*> taken = TakeSlots(pool, 100);
        pool.Give(taken[10]);
        pool.Give(taken[20]);
        clear ? pool.Clear() : pool.Recycle();
        const std::vector<void*> again = TakeSlots(pool, kSeveralBlocks);
        EXPECT_EQ(again.size(), std::set<void*>(again.begin(), again.end()).size())
            << (clear ? "Clear" : "Recycle");
    }
}

}  // namespace
