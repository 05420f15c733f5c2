/*
 * Exercises letting go of a whole store at once. RemoveAllAtEnd must leave the store empty and
 * usable immediately, even while the old records are still being freed, and WaitForRecordTeardowns
 * returns once that work is done. Texts shared with other holders must survive it, and blocks
 * moved between pools must keep a single owner.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "store/RecordTeardown.h"

namespace {

std::string TitleOf(int i) {
    return "Clip " + std::to_string(i) + " with a title too long to be kept in place";
}

void Fill(FavoritesStore& store, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string title = TitleOf(i);
        const std::string url = "http://clips/" + std::to_string(i);
        store.Append(MakeFavorite({title.c_str(), i % 2 == 0 ? "Even" : "Odd", url.c_str()}));
    }
}

TEST(RecordTeardownTest, ALargeStoreLetGoIsEmptyAtOnceAndTextsHeldElsewhereOutliveIt) {
    FavoritesStore store;
    // Above kRecordsTornDownAside, so the store counts as a large one.
    Fill(store, kRecordsTornDownAside + 5);
    std::vector<SharedString> held;  // copies share the records' texts
    for (ListPosition position = store.HeadPosition(); position != nullptr;) {
        const Favorite* record = store.Next(&position);
        // Keeps title and folder of the first three records, and of the last, which is the one
        // that leaves position null. That makes 8 texts, with the last record's at 6 and 7.
        if (held.size() < 6 || position == nullptr) {
            held.push_back(record->title);
            held.push_back(record->folder);
        }
    }

    store.RemoveAllAtEnd();
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(nullptr, store.HeadPosition());
    EXPECT_FALSE(store.FolderExists("Even"));
    // The store is whole again while the old records are still being freed.
    Fill(store, 3);
    EXPECT_EQ((std::vector<std::string>{TitleOf(0) + "|Even|http://clips/0",
                                        TitleOf(1) + "|Odd|http://clips/1",
                                        TitleOf(2) + "|Even|http://clips/2"}),
              Records(store));

    WaitForRecordTeardowns();
    ASSERT_EQ(8u, held.size());
    EXPECT_STREQ(TitleOf(0).c_str(), held[0].Text());
    EXPECT_STREQ("Even", held[1].Text());
    EXPECT_STREQ(TitleOf(kRecordsTornDownAside + 4).c_str(), held[6].Text());
    EXPECT_STREQ("Even", held[7].Text());
}

TEST(RecordTeardownTest, TeardownsOneAfterAnotherAndASmallStoreAllEnd) {
    // One count at the limit, one just above it and one far below, started without waiting in
    // between.
    for (const int count : {kRecordsTornDownAside, kRecordsTornDownAside + 1, 10}) {
        FavoritesStore store;
        Fill(store, count);
        store.RemoveAllAtEnd();
        EXPECT_TRUE(store.IsEmpty()) << count;
    }
    WaitForRecordTeardowns();
    WaitForRecordTeardowns();  // with none under way it returns at once
}

TEST(RecordTeardownTest, APoolMovedOnKeepsItsSlotsAndTheEmptiedPoolTakesNewBlocks) {
    RecordPool pool;
    std::set<void*> moved;
    for (int i = 0; i < 1000; ++i) {
        moved.insert(pool.Take());
    }
    RecordPool other;
    pool.MoveTo(other);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(0u, moved.count(pool.Take())) << "a slot of the blocks handed over";
    }
    // The blocks handed over are other's: freed slots come back from there.
    void* slot = *moved.begin();
    // Only other may take this slot back, since its block now belongs there.
    other.Give(slot);
    EXPECT_EQ(slot, other.Take());
}

}  // namespace
