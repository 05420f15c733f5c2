/*
 * Keeps all resizing of the block in SetSize: SetAtGrow goes through it, and RemoveAt only closes
 * the gap and leaves the capacity alone. The pointers are not owned; only the block holding them
 * is freed.
 */
#include "support/PtrArray.h"

#include <cstring>

PtrArray::~PtrArray() {
    delete[] elements_;
}

void PtrArray::SetSize(int n, int step) {
    if (step != -1) {
        growthStep_ = step;
    }
    if (n <= 0) {
        delete[] elements_;
        elements_ = nullptr;
        size_ = 0;
        capacity_ = 0;
        return;
    }
    if (elements_ == nullptr) {
        elements_ = new void*[n]();
        size_ = n;
        capacity_ = n;
        return;
    }
    if (n <= capacity_) {
        // Slots past size_ can still hold old pointers after a shrink or RemoveAt, so they are
        // nulled as they come back into use.
        for (int i = size_; i < n; ++i) {
            elements_[i] = nullptr;
        }
        size_ = n;
        return;
    }
    int grow = growthStep_;
    if (grow == 0) {
        grow = size_ / 8;
        grow = grow < 4 ? 4 : (grow > 1024 ? 1024 : grow);
    }
    // With step 0, a full array of 100 asked for 101 gets 112 slots (100 / 8 = 12 more).
    const int capacity = capacity_ + grow > n ? capacity_ + grow : n;
    void** elements = new void*[capacity]();
    std::memcpy(elements, elements_, sizeof(void*) * static_cast<size_t>(size_));
    delete[] elements_;
    elements_ = elements;
    size_ = n;
    capacity_ = capacity;
}

void PtrArray::SetAtGrow(int index, void* value) {
    if (index >= size_) {
        SetSize(index + 1, -1);
    }
    elements_[index] = value;
}

void PtrArray::RemoveAt(int index, int n) {
    const int after = size_ - (index + n);
    if (after > 0) {
        std::memmove(elements_ + index, elements_ + index + n,
                     sizeof(void*) * static_cast<size_t>(after));
    }
    size_ -= n;
}
