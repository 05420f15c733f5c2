/*
 * Links pointers into a doubly linked list and keeps removed nodes on a free chain for reuse; only
 * the destructor deletes them. NewNode and FreeNode maintain count_ and that chain, while their
 * callers mend the neighbours, head_ and tail_. When no node can be had, the adding methods return
 * null and leave the list as it was. The list methods treat values as opaque and never release
 * them; the string methods store SharedString objects, which DeleteStrings frees.
 */
#include "favorites/PtrList.h"

#include <cstring>
#include <new>

#include "favorites/SharedString.h"
#include "mjplatform/crt.h"

PtrList::~PtrList() {
    RemoveAll();
    while (free_ != nullptr) {
        PtrListNode* node = free_;
        free_ = node->next;
        delete node;
    }
}

// Compares only the two ends with the count and does not walk the nodes: an empty list has no
// ends, a single node is both, and more nodes have distinct ends.
bool PtrList::IsConsistent() const {
    if (count_ == 0) {
        return head_ == nullptr && tail_ == nullptr;
    }
    if (head_ == nullptr || tail_ == nullptr) {
        return false;
    }
    return count_ == 1 ? head_ == tail_ : head_ != tail_;
}

void PtrList::RemoveAll() {
    if (IsConsistent()) {
        PtrListNode* node = head_;
        while (node != nullptr) {
            // FreeNode overwrites next with the free chain, so the successor is read first.
            PtrListNode* next = node->next;
            FreeNode(node);
            node = next;
        }
    }
    head_ = nullptr;
    tail_ = nullptr;
    count_ = 0;
}

// Returns the following node or, when the tail goes, the one before it; null means the list is now
// empty. With A, B, C, removing B gives C, and removing C then gives A, so a forward loop can meet
// a node it has already visited.
ListPosition PtrList::RemoveAt(ListPosition pos) {
    PtrListNode* before = pos->prev;
    PtrListNode* after = pos->next;
    if (before != nullptr) {
        before->next = after;
    } else {
        head_ = after;
    }
    if (after != nullptr) {
        after->prev = before;
    } else {
        tail_ = before;
    }
    FreeNode(pos);
    return after != nullptr ? after : before;
}

// A null pos inserts at the head here, but at the tail in InsertAfter.
ListPosition PtrList::InsertBefore(ListPosition pos, void* value) {
    if (pos == nullptr) {
        return AddHead(value);
    }
    PtrListNode* node = NewNode(pos->prev, pos);
    if (node == nullptr) {
        return nullptr;
    }
    node->value = value;
    if (pos->prev != nullptr) {
        pos->prev->next = node;
    } else {
        head_ = node;
    }
    pos->prev = node;
    return node;
}

ListPosition PtrList::InsertAfter(ListPosition pos, void* value) {
    if (pos == nullptr) {
        return AddTail(value);
    }
    PtrListNode* node = NewNode(pos, pos->next);
    if (node == nullptr) {
        return nullptr;
    }
    node->value = value;
    if (pos->next != nullptr) {
        pos->next->prev = node;
    } else {
        tail_ = node;
    }
    pos->next = node;
    return node;
}

// The search begins after start, so passing the last hit finds the next one.
ListPosition PtrList::Find(void* value, ListPosition start) const {
    for (PtrListNode* node = start != nullptr ? start->next : head_; node != nullptr;
         node = node->next) {
        if (node->value == value) {
            return node;
        }
    }
    return nullptr;
}

// Sets only the new node's own links and already counts it; the caller must hook it into the list
// afterwards.
PtrListNode* PtrList::NewNode(PtrListNode* before, PtrListNode* next) {
    PtrListNode* node = free_;
    if (node != nullptr) {
        free_ = node->next;
    } else {
        node = new (std::nothrow) PtrListNode;
        if (node == nullptr) {
            return nullptr;
        }
    }
    node->prev = before;
    node->next = next;
    node->value = nullptr;
    ++count_;
    return node;
}

void PtrList::FreeNode(PtrListNode* node) {
    node->next = free_;
    free_ = node;
    --count_;
}

ListPosition PtrList::AddHead(void* value) {
    PtrListNode* node = NewNode(nullptr, head_);
    if (node == nullptr) {
        return nullptr;
    }
    node->value = value;
    if (head_ != nullptr) {
        head_->prev = node;
    } else {
        tail_ = node;
    }
    head_ = node;
    return node;
}

ListPosition PtrList::AddTail(void* value) {
    PtrListNode* node = NewNode(tail_, nullptr);
    if (node == nullptr) {
        return nullptr;
    }
    node->value = value;
    if (tail_ != nullptr) {
        tail_->next = node;
    } else {
        head_ = node;
    }
    tail_ = node;
    return node;
}

// The list must not be empty, as head_ is read unchecked. The value passes to the caller and is
// not released.
void* PtrList::RemoveHead() {
    PtrListNode* node = head_;
    void* value = node->value;
    head_ = node->next;
    if (head_ != nullptr) {
        head_->prev = nullptr;
    } else {
        tail_ = nullptr;
    }
    FreeNode(node);
    return value;
}

// pos must not be null; it moves on before the return. The reference is to the node's own value,
// so assigning to it replaces the stored pointer.
void*& PtrList::GetNext(ListPosition& pos) {
    PtrListNode* node = pos;
    pos = node->next;
    return node->value;
}

void* PtrList::GetNext(ListPosition& pos) const {
    PtrListNode* node = pos;
    pos = node->next;
    return node->value;
}

void*& PtrList::GetPrev(ListPosition& pos) {
    PtrListNode* node = pos;
    pos = node->prev;
    return node->value;
}

void* PtrList::GetPrev(ListPosition& pos) const {
    PtrListNode* node = pos;
    pos = node->prev;
    return node->value;
}

// Counts from 0 by walking from the head, so the cost grows with n; an index outside the list
// gives null.
ListPosition PtrList::FindIndex(int n) const {
    if (n < 0 || n >= count_) {
        return nullptr;
    }
    PtrListNode* node = head_;
    while (n-- > 0) {
        node = node->next;
    }
    return node;
}

// ---- Lists of owned SharedString values

namespace {

// An item that could not be allocated reads as the empty text.
const char* ItemText(ListPosition pos) {
    const SharedString* item = PtrList::StringAt(pos);
    return item == nullptr ? "" : item->Text();
}

}  // namespace

// Links a new string copy of text before pos (at the tail when pos is null); the string is freed
// again when no node can be had for it.
ListPosition PtrList::LinkString(ListPosition pos, const char* text) {
    // If the string object itself cannot be allocated, a node with a null value is still linked,
    // and ItemText reads it as empty.
    SharedString* item = new (std::nothrow) SharedString(text);
    ListPosition added = pos != nullptr ? InsertBefore(pos, item) : AddTail(item);
    if (added == nullptr) {
        delete item;
    }
    return added;
}

ListPosition PtrList::AddString(const char* text) {
    return LinkString(nullptr, text);
}

// Inserts before the first greater item, ignoring case, so equal texts keep their order of
// arrival: b added to a, B, c gives a, B, b, c. The list must already be in this order.
ListPosition PtrList::InsertStringSorted(const char* text) {
    const char* key = text == nullptr ? "" : text;
    for (PtrListNode* node = head_; node != nullptr; node = node->next) {
        if (_stricmp(ItemText(node), key) > 0) {
            return LinkString(node, text);
        }
    }
    return AddString(text);
}

// Unlike Find, this tests start itself, so a continued search passes the node after the last hit.
ListPosition PtrList::FindString(const char* text, ListPosition start, int exact) const {
    const char* key = text == nullptr ? "" : text;
    for (PtrListNode* node = start != nullptr ? start : head_; node != nullptr; node = node->next) {
        const char* item = ItemText(node);
        if (exact != 0 ? std::strcmp(item, key) == 0 : _stricmp(item, key) == 0) {
            return node;
        }
    }
    return nullptr;
}

// Every value must be null or a SharedString made with new that nothing else will delete.
void PtrList::DeleteStrings() {
    for (PtrListNode* node = head_; node != nullptr; node = node->next) {
        delete StringAt(node);
        node->value = nullptr;
    }
    RemoveAll();
}
