#include "store/RecordPool.h"

void* RecordPool::Take() {
    if (free_ != nullptr) {
        Slot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    if (blocks_.empty() || usedInCurrent_ == blocks_[current_].size) {
        if (current_ + 1 < blocks_.size()) {
            ++current_;  // a block kept by Recycle
        } else {
            // Blocks grow with the store, so that a small store stays small.
            const size_t last = blocks_.empty() ? 0 : blocks_.back().size;
            const size_t size = last == 0              ? kFirstBlock
                                : last < kLargestBlock ? last * 2
                                                       : kLargestBlock;
            // Default-initialised: the slots need no zeroing before records are built in them.
            blocks_.push_back(Block{std::unique_ptr<Slot[]>(new Slot[size]), size});
            current_ = blocks_.size() - 1;
        }
        usedInCurrent_ = 0;
    }
    // The record built in a slot is written at once, and a record whose texts are shared
    // changes their counts in place, which waits for those writes: fetch the slots a few
    // records ahead, ready to be written.
    const Block& block = blocks_[current_];
    if (usedInCurrent_ + kFetchAhead < block.size) {
        __builtin_prefetch(&block.slots[usedInCurrent_ + kFetchAhead], 1);
    }
    return &block.slots[usedInCurrent_++];
}

void RecordPool::Give(void* slot) {
    Slot* freed = static_cast<Slot*>(slot);
    freed->next = free_;
    free_ = freed;
}

void RecordPool::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    Recycle();
}

void RecordPool::MoveTo(RecordPool& other) {
    other.blocks_ = std::move(blocks_);
    other.current_ = current_;
    other.usedInCurrent_ = usedInCurrent_;
    other.free_ = free_;
    blocks_.clear();
    Recycle();
}

void RecordPool::Recycle() {
    current_ = 0;
    usedInCurrent_ = 0;
    free_ = nullptr;
}
