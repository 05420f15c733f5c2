/*
 * Exercises the doubly linked PtrList through its positions, which are node pointers that the
 * helpers also follow directly by next and prev. The plain tests store addresses of four ints and
 * check order, links and the reuse of freed nodes. The string tests store strings the list has
 * copied, and call DeleteStrings before they end. Two subclasses replace the node operations, one
 * to count them and one to make them fail.
 */
#include "favorites/PtrList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favorites/SharedString.h"

namespace {

int a, b, c, d;

std::vector<void*> Values(const PtrList& list) {
    std::vector<void*> out;
    // GetNext returns the value at pos and moves pos to the next node, null after the last, so the
    // loop needs no step of its own.
    for (ListPosition pos = list.HeadPosition(); pos != nullptr;) {
        out.push_back(list.GetNext(pos));
    }
    return out;
}

std::vector<std::string> Strings(const PtrList& list) {
    std::vector<std::string> out;
    for (ListPosition pos = list.HeadPosition(); pos != nullptr; pos = pos->next) {
        out.push_back(PtrList::StringAt(pos)->Text());
    }
    return out;
}

// The links of every node agree with their neighbours and with head, tail and count.
void ExpectWellLinked(const PtrList& list) {
    // A fatal assert in a helper leaves only the helper; the calling test runs on.
    ASSERT_TRUE(list.IsConsistent());
    int n = 0;
    ListPosition prev = nullptr;
    for (ListPosition pos = list.HeadPosition(); pos != nullptr; pos = pos->next) {
        // The first node must have a null prev. In an empty list the loop is skipped, so prev
        // stays null and has to equal the tail, with a count of 0.
        EXPECT_EQ(pos->prev, prev);
        prev = pos;
        ++n;
    }
    EXPECT_EQ(prev, list.TailPosition());
    EXPECT_EQ(n, list.Count());
}

TEST(PtrList, AddAndInsertKeepOrder) {
    PtrList list;
    EXPECT_EQ(list.HeadPosition(), nullptr);
    ListPosition pb = list.AddTail(&b);
    list.AddHead(&a);
    list.AddTail(&d);
    list.InsertAfter(pb, &c);
    EXPECT_EQ(Values(list), (std::vector<void*>{&a, &b, &c, &d}));
    ExpectWellLinked(list);

    // Inserting outside the ends has to move head and tail: a b c d becomes d a b c d a here, and
    // the two null positions then add c in front and b behind.
    list.InsertBefore(list.HeadPosition(), &d);
    list.InsertAfter(list.TailPosition(), &a);
    list.InsertBefore(nullptr, &c);  // at the head
    list.InsertAfter(nullptr, &b);   // at the tail
    EXPECT_EQ(Values(list), (std::vector<void*>{&c, &d, &a, &b, &c, &d, &a, &b}));
    ExpectWellLinked(list);
}

TEST(PtrList, GetNextAndGetAtHandOutWritableValues) {
    PtrList list;
    ListPosition pos = list.AddTail(&a);
    list.GetAt(pos) = &b;
    ListPosition walk = list.HeadPosition();
    // The returned reference belongs to the node just left, although walk has already moved on to
    // null, so &c lands in the list's single node.
    list.GetNext(walk) = &c;
    EXPECT_EQ(walk, nullptr);
    EXPECT_EQ(list.GetAt(pos), &c);
}

TEST(PtrList, RemoveAtReturnsTheFollowingOrThePrecedingPosition) {
    PtrList list;
    ListPosition pa = list.AddTail(&a);
    ListPosition pb = list.AddTail(&b);
    ListPosition pc = list.AddTail(&c);

    EXPECT_EQ(list.RemoveAt(pb), pc);  // middle: the following node
    ExpectWellLinked(list);
    // A non-null result does not mean that nodes lie ahead: removing the tail hands back a node
    // that a forward walk has already passed.
    EXPECT_EQ(list.RemoveAt(pc), pa);  // last: the node before it
    ExpectWellLinked(list);
    EXPECT_EQ(list.TailPosition(), pa);
    EXPECT_EQ(list.RemoveAt(pa), nullptr);  // only node
    EXPECT_EQ(list.HeadPosition(), nullptr);
    EXPECT_EQ(list.TailPosition(), nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PtrList, RemoveHeadReturnsItsValue) {
    PtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    EXPECT_EQ(list.RemoveHead(), &a);
    ExpectWellLinked(list);
    EXPECT_EQ(list.RemoveHead(), &b);
    EXPECT_TRUE(list.IsEmpty());
    ExpectWellLinked(list);
}

TEST(PtrList, FreedNodesAreReusedNewestFirst) {
    PtrList list;
    ListPosition pa = list.AddTail(&a);
    ListPosition pb = list.AddTail(&b);
    list.RemoveAt(pa);
    list.RemoveAt(pb);
    // pb was freed last, so it is handed out first. The old positions are compared as addresses
    // here, not followed.
    EXPECT_EQ(list.AddTail(&c), pb);
    EXPECT_EQ(list.AddTail(&d), pa);
    // The list is now pb, pa. pb is freed first and pa second, which leaves pa as the next node to
    // be reused.
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.AddHead(&a), pa);  // RemoveAll frees head first: pa is on top of the free list
}

TEST(PtrList, FindStartsAfterTheGivenPosition) {
    PtrList list;
    ListPosition first = list.AddTail(&a);
    list.AddTail(&b);
    ListPosition second = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), first);
    // The given position is left out of the search, so passing the last match finds the next one.
    EXPECT_EQ(list.Find(&a, first), second);
    EXPECT_EQ(list.Find(&a, second), nullptr);
    EXPECT_EQ(list.Find(&d), nullptr);
}

TEST(PtrList, FindIndex) {
    PtrList list;
    EXPECT_EQ(list.FindIndex(0), nullptr);
    ListPosition p0 = list.AddTail(&a);
    ListPosition p1 = list.AddTail(&b);
    EXPECT_EQ(list.FindIndex(0), p0);
    EXPECT_EQ(list.FindIndex(1), p1);
    // An index equal to the count is already out of range; it gives null, as a negative one does.
    EXPECT_EQ(list.FindIndex(2), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(PtrList, ConsistencyOfHeadTailAndCount) {
    PtrList list;
    EXPECT_TRUE(list.IsConsistent());
    list.AddTail(&a);
    EXPECT_TRUE(list.IsConsistent());
    list.AddTail(&b);
    EXPECT_TRUE(list.IsConsistent());
}

// A list that counts the node operations it is asked for: the list's own operations go through
// the overridable NewNode and FreeNode.
class CountingList : public PtrList {
public:
    PtrListNode* NewNode(PtrListNode* before, PtrListNode* next) override {
        // Counts requests before the base class acts, so a failed allocation would be counted too.
        ++created;
        return PtrList::NewNode(before, next);
    }
    void FreeNode(PtrListNode* node) override {
        ++freed;
        PtrList::FreeNode(node);
    }
    int created = 0;
    int freed = 0;
};

TEST(PtrList, NodeStorageGoesThroughTheOverridableOperations) {
    CountingList list;
    list.AddTail(&a);
    list.AddHead(&b);
    list.InsertAfter(list.HeadPosition(), &c);
    list.RemoveAt(list.HeadPosition());
    // Emptying the list here matters: by the time the base destructor runs, the CountingList part
    // is gone and its FreeNode is no longer reached.
    list.RemoveAll();
    EXPECT_EQ(list.created, 3);
    EXPECT_EQ(list.freed, 3);
}

// A list whose NewNode fails: insertions report it with a null position.
class FullList : public PtrList {
public:
    // An insertion has to check for this null before it stores a value or changes a link, or head,
    // tail and count would no longer agree.
    PtrListNode* NewNode(PtrListNode*, PtrListNode*) override { return nullptr; }
};

TEST(PtrList, AFailedAllocationGivesANullPosition) {
    FullList list;
    EXPECT_EQ(list.AddHead(&a), nullptr);
    EXPECT_EQ(list.AddTail(&a), nullptr);
    EXPECT_EQ(list.AddString("x"), nullptr);  // the string is not leaked (sanitizer build)
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.IsConsistent());
}

TEST(PtrListStrings, InsertSortedIgnoresCaseAndGoesAfterEqualItems) {
    PtrList list;
    list.AddString("al");
    ListPosition upper = list.AddString("BOB");
    list.AddString("cy");
    // InsertStringSorted relies on a list already in order, which the three AddString calls build
    // by appending. "bob" equals "BOB" without case and goes behind it, so equal items keep their
    // order of arrival.
    ListPosition added = list.InsertStringSorted("bob");
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"al", "BOB", "bob", "cy"}));
    EXPECT_EQ(upper->next, added);
    // These two reach both ends: "zed" sorts after every item and becomes the tail, "Aardvark"
    // sorts before "al" and becomes the head.
    list.InsertStringSorted("zed");
    list.InsertStringSorted("Aardvark");
    EXPECT_EQ(Strings(list),
              (std::vector<std::string>{"Aardvark", "al", "BOB", "bob", "cy", "zed"}));
    ExpectWellLinked(list);
    list.DeleteStrings();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(PtrListStrings, InsertSortedIntoAnEmptyList) {
    PtrList list;
    ListPosition only = list.InsertStringSorted("bob");
    EXPECT_EQ(list.HeadPosition(), only);
    EXPECT_EQ(list.TailPosition(), only);
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"bob"}));
    list.DeleteStrings();
}

TEST(PtrListStrings, FindStringFromAPositionInclusive) {
    PtrList list;
    ListPosition first = list.AddString("Music");
    ListPosition second = list.AddString("music");
    // The last argument chooses the comparison: 0 ignores case, so "Music" matches first; 1 wants
    // the exact bytes and goes on to the second node.
    EXPECT_EQ(list.FindString("music", nullptr, 0), first);
    EXPECT_EQ(list.FindString("music", nullptr, 1), second);
    // Unlike Find, the search includes its start, so finding a further match means passing the
    // node after the last one. A null start means the head, so a loop must stop by itself at the
    // end of the list.
    EXPECT_EQ(list.FindString("MUSIC", first, 0), first);  // the start itself may match
    EXPECT_EQ(list.FindString("MUSIC", second, 0), second);
    EXPECT_EQ(list.FindString("MUSIC", nullptr, 1), nullptr);
    EXPECT_EQ(list.FindString("news", nullptr, 0), nullptr);
    list.DeleteStrings();
}

TEST(PtrListStrings, ItemsAreOwnedCopies) {
    PtrList list;
    char text[] = "copy";
    list.AddString(text);
    // Changing the caller's buffer afterwards shows that the list holds its own bytes.
    text[0] = 'X';
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"copy"}));
    list.DeleteStrings();
}

}  // namespace
