#include "RecordPool.h"

void* RecordPool::Take() {
    if (free_ != nullptr) {
        Slot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    if (usedInLastBlock_ == lastBlockSize_) {
        // Blocks grow with the store, so that a small store stays small.
        const size_t size = lastBlockSize_ == 0              ? kFirstBlock
                            : lastBlockSize_ < kLargestBlock ? lastBlockSize_ * 2
                                                             : kLargestBlock;
        blocks_.push_back(std::make_unique<Slot[]>(size));
        lastBlockSize_ = size;
        usedInLastBlock_ = 0;
    }
    return &blocks_.back()[usedInLastBlock_++];
}

void RecordPool::Give(void* slot) {
    Slot* freed = static_cast<Slot*>(slot);
    freed->next = free_;
    free_ = freed;
}

void RecordPool::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    lastBlockSize_ = 0;
    usedInLastBlock_ = 0;
    free_ = nullptr;
}
