// The records of a large store that goes away, destroyed and their memory freed on a thread of
// their own, so that whoever lets the store go need not wait for it (at the player's quit,
// 100,000 records take milliseconds to free). The thread touches nothing but those records and
// their texts. One teardown runs at a time: the next one waits for it, and so does the library
// before it is unloaded or the process ends.
#pragma once

#include <memory>

#include "favorites/Favorite.h"
#include "store/RecordPool.h"

struct RecordTeardown {
    PtrListNode* head = nullptr;  // the records, linked through their list nodes
    RecordPool pool;              // the blocks they were built in
};

// From this many records on, a store's end is torn down aside; a small store is freed at once.
inline constexpr int kRecordsTornDownAside = 20000;

// Starts destroying the records and takes them (records left null); false, with records left
// to the caller, when no thread can be had.
bool StartRecordTeardown(std::unique_ptr<RecordTeardown>& records);
// Returns once no teardown runs.
void WaitForRecordTeardowns();
