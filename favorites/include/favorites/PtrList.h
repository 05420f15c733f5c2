// An ordered, doubly linked list of untyped pointers. The list does not own what its values point
// at, except through the string operations, whose values are SharedString objects the list owns.
#pragma once

#include "favorites/InterfaceBase.h"

class SharedString;

struct PtrListNode {
    PtrListNode* next;
    PtrListNode* prev;
    void* value;
};

class PtrList {
public:
    PtrList() = default;
    PtrList(const PtrList&) = delete;
    PtrList& operator=(const PtrList&) = delete;

    // Overridable operations, in this order.
    virtual ~PtrList();
    // Whether head, tail and count agree.
    virtual bool IsConsistent() const;
    // Frees every node (when the list is consistent) and leaves the list empty. Values are not
    // touched.
    virtual void RemoveAll();
    // Unlinks the node at pos; returns the following position, or the preceding one when pos was
    // the last.
    virtual ListPosition RemoveAt(ListPosition pos);
    // A null pos inserts at the head (InsertBefore) or the tail (InsertAfter).
    virtual ListPosition InsertBefore(ListPosition pos, void* value);
    virtual ListPosition InsertAfter(ListPosition pos, void* value);
    // The first node holding exactly value after start (from the head when start is null).
    virtual ListPosition Find(void* value, ListPosition start = nullptr) const;
    // Takes a node from the free list or the heap, with its links set to before and next and a
    // null value, and counts it. Null when no node can be allocated.
    virtual PtrListNode* NewNode(PtrListNode* before, PtrListNode* next);
    // Puts a node on the free list and uncounts it.
    virtual void FreeNode(PtrListNode* node);

    ListPosition HeadPosition() const { return head_; }
    ListPosition TailPosition() const { return tail_; }
    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    // Null when no node could be allocated.
    ListPosition AddHead(void* value);
    ListPosition AddTail(void* value);
    // The list must not be empty.
    void* RemoveHead();

    // The value at pos; pos moves to the following node (null after the last) or the preceding
    // one (null before the first).
    void*& GetNext(ListPosition& pos);
    void* GetNext(ListPosition& pos) const;
    void*& GetPrev(ListPosition& pos);
    void* GetPrev(ListPosition& pos) const;
    void*& GetAt(ListPosition pos) { return pos->value; }
    void* GetAt(ListPosition pos) const { return pos->value; }

    // The node n steps from the head; null when n is outside the list.
    ListPosition FindIndex(int n) const;

    // ---- Lists of owned SharedString values
    // The item at pos as a string (null for an item that could not be allocated).
    static SharedString* StringAt(ListPosition pos) {
        return static_cast<SharedString*>(pos->value);
    }
    // Appends a copy of text; the value is null when the string cannot be allocated.
    ListPosition AddString(const char* text);
    // Inserts a copy of text before the first item greater than text ignoring case, after any
    // equal items; appends when there is none.
    ListPosition InsertStringSorted(const char* text);
    // The first item from start inclusive (the head when start is null) equal to text: byte for
    // byte when exact is non-zero, ignoring case otherwise. Null if none.
    ListPosition FindString(const char* text, ListPosition start, int exact) const;
    // Destroys every item, then RemoveAll.
    void DeleteStrings();

private:
    ListPosition LinkString(ListPosition pos, const char* text);

    PtrListNode* head_ = nullptr;
    PtrListNode* tail_ = nullptr;
    PtrListNode* free_ = nullptr;
    int count_ = 0;
};
