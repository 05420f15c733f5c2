/*
 * Tests a reference-counted string that copies its block before a change when others hold it too.
 * Equal Text() addresses show that two strings share a block, and SharedText::Of finds the block's
 * holder count from that address. Many tests save the address before an operation and compare it
 * afterwards, to tell a change in place from a move to a new block. Strings without text of their
 * own point to one common empty representation, whose count and length must stay as they are.
 */
#include "favorites/SharedString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Comparing with this address tells more than a length of 0: a string emptied by Assign may keep
// its own block and still have no text.
const char* EmptyRepresentation() {
    return EmptyString.Text();
}

TEST(SharedStringConstruction, EmptyFormsShareTheOneEmptyRepresentation) {
    SharedString byDefault;
    SharedString fromNull(static_cast<const char*>(nullptr));
    SharedString fromEmpty("");
    for (const SharedString* s : {&byDefault, &fromNull, &fromEmpty}) {
        EXPECT_EQ(s->Length(), 0);
        ASSERT_NE(s->Text(), nullptr);
        EXPECT_STREQ(s->Text(), "");
        EXPECT_EQ(s->Text(), EmptyRepresentation());
    }
    EXPECT_EQ(SharedText::Of(EmptyRepresentation())->count, kEmptyTextCount);
}

TEST(SharedStringConstruction, CopyingFromEmptyNeverCountsTheEmptyRepresentation) {
    {
        // The inner scope closes before the count is read, so the destructors are tested along
        // with copying, assigning and clearing.
        SharedString a;
        SharedString b(a);
        SharedString c;
        c = b;
        c.Clear();
    }
    EXPECT_EQ(SharedText::Of(EmptyRepresentation())->count, kEmptyTextCount);
}

TEST(SharedStringConstruction, SlackSizesFromText) {
    struct Case {
        int length;
        int capacity;
    };
    // Below 2048 bytes the capacity is twice the length but at least 32: 1 and 16 give 32, 17
    // gives 34, 2047 gives 4094. From 2048 on it is the length plus 16, so 2048 gives 2064.
    for (Case c : {Case{1, 32}, Case{16, 32}, Case{17, 34}, Case{2047, 4094}, Case{2048, 2064},
                   Case{5000, 5016}}) {
        std::string text(static_cast<size_t>(c.length), 'x');
        SharedString s(text.c_str());
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(s.Capacity(), c.capacity) << "length " << c.length;
    }
}

TEST(SharedStringCopy, CopiesShareOneBlock) {
    SharedString a("title");
    SharedString b(a);
    SharedString c;
    c = a;
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(a.Text(), c.Text());
    EXPECT_EQ(SharedText::Of(a.Text())->count, 3);
    // Clear gives up b's hold, and the block lives on for a and c.
    b.Clear();
    EXPECT_EQ(SharedText::Of(a.Text())->count, 2);
}

// Each change made to a copy must leave the original's text alone.
TEST(SharedStringCopy, ChangingACopyLeavesTheOriginal) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(SharedString&);
        const char* expected;
    };
    const Case cases[] = {
        {"append text", [](SharedString& s) { s.Append("!"); }, " Mixed Case !"},
        {"append char", [](SharedString& s) { s.Append('!'); }, " Mixed Case !"},
        {"upper", [](SharedString& s) { s.ToUpper(); }, " MIXED CASE "},
        {"lower", [](SharedString& s) { s.ToLower(); }, " mixed case "},
        {"trim left", [](SharedString& s) { s.TrimLeft(); }, "Mixed Case "},
        {"trim right", [](SharedString& s) { s.TrimRight(); }, " Mixed Case"},
        {"replace", [](SharedString& s) { s.Replace("Case", "Box", 1); }, " Mixed Box "},
        {"assign text", [](SharedString& s) { s.Assign("other"); }, "other"},
        {"open buffer",
         [](SharedString& s) {
             char* p = s.OpenBuffer(4);
             std::memcpy(p, "XY", 3);
             // Until this call the length is still that of the old text, 12; -1 recounts it up to
             // the NUL copied above, giving 2.
             s.CloseBuffer(-1);
         },
         "XY"},
        {"open buffer with length",
         [](SharedString& s) {
             // The length is 2 and the NUL is in place as soon as the buffer opens, so no
             // CloseBuffer has to follow.
             char* p = s.OpenBufferWithLength(2);
             p[0] = 'o';
             p[1] = 'k';
         },
         "ok"},
    };
    for (const Case& c : cases) {
        SharedString original(" Mixed Case ");
        // The copy raises the holder count to 2, which is what forces the change to leave the
        // original's block.
        SharedString copy(original);
        c.change(copy);
        EXPECT_STREQ(copy.Text(), c.expected) << c.name;
        EXPECT_EQ(copy.Length(), static_cast<int>(std::strlen(c.expected))) << c.name;
        EXPECT_STREQ(original.Text(), " Mixed Case ") << c.name;
        EXPECT_EQ(original.Length(), 12) << c.name;
        EXPECT_NE(original.Text(), copy.Text()) << c.name;
    }
}

TEST(SharedStringCopy, CopyOnWriteMakesAnExactCopy) {
    SharedString a("abc");
    SharedString b(a);
    b.ToUpper();
    // The original was built with slack, capacity 32, but the copy made for a change has just the
    // 3 bytes it needs, so appending to it needs a larger block.
    EXPECT_EQ(b.Capacity(), 3);
    EXPECT_EQ(SharedText::Of(a.Text())->count, 1);
    EXPECT_EQ(SharedText::Of(b.Text())->count, 1);
}

TEST(SharedStringCopy, TwoThreadsCopyAndReleaseOneBlock) {
    SharedString shared("shared between threads");
    // Each pass takes two holds on one block and drops them again, in both threads at once. Were
    // the count not updated atomically, updates could be lost, and the block could be freed early
    // or never return to a count of 1.
    auto churn = [&shared] {
        for (int i = 0; i < 100000; ++i) {
            SharedString copy(shared);
            SharedString again(copy);
        }
    };
    std::thread a(churn);
    std::thread b(churn);
    // Both joins come before the count is read, and before shared, which the lambda holds by
    // reference, goes out of scope.
    a.join();
    b.join();
    EXPECT_EQ(SharedText::Of(shared.Text())->count, 1);
}

TEST(SharedStringFind, CharactersAndTexts) {
    SharedString s("a\\b\\c");
    EXPECT_EQ(s.Find('\\'), 1);
    EXPECT_EQ(s.FindLast('\\'), 3);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.FindLast('z'), -1);
    EXPECT_EQ(s.FindText("b\\c"), 2);
    EXPECT_EQ(s.FindText("bc"), -1);

    SharedString empty;
    EXPECT_EQ(empty.Find('a'), -1);
    EXPECT_EQ(empty.FindLast('a'), -1);
    EXPECT_EQ(empty.FindText("a"), -1);
}

TEST(SharedStringPieces, MidLeftRightClampToTheText) {
    SharedString s("abcdef");
    struct Case {
        SharedString got;
        const char* expected;
    };
    // A start at or past the end gives an empty piece, and a count is cut to what is left: Mid(2,
    // 100) has just 4 bytes to take.
    const Case cases[] = {
        {s.Mid(2), "cdef"},     {s.Mid(6), ""},    {s.Mid(9), ""},     {s.Mid(2, 100), "cdef"},
        {s.Mid(1, 2), "bc"},    {s.Mid(7, 1), ""}, {s.Mid(0, 0), ""},  {s.Left(3), "abc"},
        {s.Left(10), "abcdef"}, {s.Left(0), ""},   {s.Right(2), "ef"}, {s.Right(10), "abcdef"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.got.Text(), c.expected);
        EXPECT_EQ(c.got.Length(), static_cast<int>(std::strlen(c.expected)));
    }
    // An empty piece takes no block of its own.
    EXPECT_EQ(s.Mid(6).Text(), EmptyRepresentation());
}

TEST(SharedStringPieces, PiecesAreNewBlocksWithSlack) {
    SharedString s("abcdef");
    // Left(10) covers the whole text and still copies it rather than sharing the block; 6 bytes
    // get the minimum capacity of 32.
    SharedString left = s.Left(10);
    EXPECT_NE(left.Text(), s.Text());
    EXPECT_EQ(left.Capacity(), 32);
}

TEST(SharedStringConcat, JoinsStringsAndTexts) {
    SharedString a("ab");
    SharedString b("cd");
    EXPECT_STREQ(SharedString::Concat(a, b).Text(), "abcd");
    EXPECT_STREQ(SharedString::Concat(a, "xyz").Text(), "abxyz");
    EXPECT_STREQ(SharedString::Concat(a, static_cast<const char*>(nullptr)).Text(), "ab");
    EXPECT_EQ(SharedString::Concat(SharedString(), "").Text(), EmptyRepresentation());
    std::string long_(20, 'q');
    // 2 + 20 = 22 bytes, doubled to 44.
    EXPECT_EQ(SharedString::Concat(a, long_.c_str()).Capacity(), 44);
}

TEST(SharedStringAssign, SharesAnotherString) {
    SharedString a("one");
    SharedString b("two");
    b.Assign(a);
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(SharedText::Of(a.Text())->count, 2);
    b.Assign(a);  // same block: nothing changes
    EXPECT_EQ(SharedText::Of(a.Text())->count, 2);
}

TEST(SharedStringAssign, AssigningEmptyKeepsAPrivateBlock) {
    SharedString a("private");
    const char* block = a.Text();
    // No one else holds this block, so it is kept and cut to length 0, ready for reuse.
    a.Assign(SharedString());
    EXPECT_EQ(a.Text(), block);
    EXPECT_EQ(a.Length(), 0);
    EXPECT_STREQ(a.Text(), "");

    SharedString shared("shared");
    SharedString other(shared);
    // Cutting this block would empty the other holder's text as well, so the string lets go of it
    // and takes the empty representation.
    other.Assign(SharedString());
    EXPECT_EQ(other.Text(), EmptyRepresentation());
    EXPECT_STREQ(shared.Text(), "shared");
}

TEST(SharedStringAssign, TextReusesAPrivateBlockThatFits) {
    SharedString s("a fairly long text");  // capacity 36
    const char* block = s.Text();
    // 5 bytes fit into the private block of 36, so the text is written over the old one.
    s.Assign("short");
    EXPECT_EQ(s.Text(), block);
    EXPECT_STREQ(s.Text(), "short");
    EXPECT_EQ(s.Capacity(), 36);

    std::string longer(40, 'z');
    s.Assign(longer.c_str());
    // Assign sizes a new block exactly, where the constructor would have given 80.
    EXPECT_EQ(s.Capacity(), 40);  // exact
    EXPECT_STREQ(s.Text(), longer.c_str());

    s.Assign(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.Text(), "");
}

TEST(SharedStringAssign, TextFromInsideItself) {
    SharedString s("prefix-rest");
    // The source lies inside the block being written: skipping the 7 bytes of "prefix-" leaves
    // "rest", which has to be moved to the front unharmed.
    s.Assign(s.Text() + 7);
    EXPECT_STREQ(s.Text(), "rest");

    SharedString shared("prefix-rest");
    SharedString holder(shared);
    // With a second holder the block may not be written, so "rest" goes into another block and the
    // holder keeps the full text.
    shared.Assign(shared.Text() + 7);
    EXPECT_STREQ(shared.Text(), "rest");
    EXPECT_STREQ(holder.Text(), "prefix-rest");
}

TEST(SharedStringAppend, InPlaceWhileItFitsThenIntoALargerBlock) {
    SharedString s("0123456789");  // capacity 32
    const char* block = s.Text();
    s.Append("0123456789");
    s.Append(SharedString("0123456789"));
    s.Append('x');
    s.Append('y');
    EXPECT_EQ(s.Text(), block);
    // Capacity does not count the NUL: 10 + 10 + 10 + 1 + 1 = 32 bytes fill the block without a
    // move.
    EXPECT_EQ(s.Length(), 32);

    // The 33rd byte no longer fits, and the new block is sized with slack, 2 * 33 = 66.
    s.Append('z');
    EXPECT_NE(s.Text(), block);
    EXPECT_EQ(s.Length(), 33);
    EXPECT_EQ(s.Capacity(), 66);
    EXPECT_EQ(std::string(s.Text()), "012345678901234567890123456789xyz");
}

TEST(SharedStringAppend, NothingToAppend) {
    SharedString s("abc");
    const char* block = s.Text();
    s.Append(static_cast<const char*>(nullptr));
    s.Append("");
    s.Append(SharedString());
    EXPECT_EQ(s.Text(), block);
    EXPECT_STREQ(s.Text(), "abc");

    SharedString empty;
    // Appending nothing must neither allocate nor write to the common empty block.
    empty.Append("");
    EXPECT_EQ(empty.Text(), EmptyRepresentation());
}

TEST(SharedStringAppend, ToAnEmptyStringUsesSlack) {
    SharedString s;
    s.Append("ab");
    EXPECT_STREQ(s.Text(), "ab");
    EXPECT_EQ(s.Capacity(), 32);
}

TEST(SharedStringAppend, ItsOwnTextEvenWhenItMoves) {
    SharedString s("abcdefghijklmnop");  // 16 bytes, capacity 32
    // 16 + 16 bytes exactly fill the capacity, so this happens in place. The first byte appended
    // overwrites the NUL that ended the source, so the length has to be known before copying
    // starts.
    s.Append(s);
    EXPECT_STREQ(s.Text(), "abcdefghijklmnopabcdefghijklmnop");
    // The source sits in the block being replaced, so that block must stay alive until its bytes
    // have been copied.
    s.Append(s.Text());  // 64 bytes: no longer fits
    EXPECT_EQ(s.Length(), 64);
    const std::string twice = "abcdefghijklmnopabcdefghijklmnop";
    EXPECT_EQ(std::string(s.Text()), twice + twice);
}

TEST(SharedStringTrim, Cases) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
    };
    // Space, tab, CR, LF, vertical tab and form feed are trimmed, at the one end asked for; blanks
    // inside the text stay.
    const Case cases[] = {
        {"  ", "", ""},           {"\t x ", "x ", "\t x"},
        {"x \t", "x \t", "x"},    {"\r\n\v\fa b\r\n\v\f", "a b\r\n\v\f", "\r\n\v\fa b"},
        {"a  b", "a  b", "a  b"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        SharedString left(c.text);
        left.TrimLeft();
        EXPECT_STREQ(left.Text(), c.left) << '"' << c.text << '"';
        EXPECT_EQ(left.Length(), static_cast<int>(std::strlen(c.left)));
        SharedString right(c.text);
        right.TrimRight();
        EXPECT_STREQ(right.Text(), c.right) << '"' << c.text << '"';
        EXPECT_EQ(right.Length(), static_cast<int>(std::strlen(c.right)));
    }
}

TEST(SharedStringCase, UpperAndLowerFoldAsciiLetters) {
    SharedString s("Hello, World 42");
    s.ToUpper();
    EXPECT_STREQ(s.Text(), "HELLO, WORLD 42");
    s.ToLower();
    EXPECT_STREQ(s.Text(), "hello, world 42");
    SharedString empty;
    // There is nothing to fold, so the string must not take a block of its own.
    empty.ToUpper();
    EXPECT_EQ(empty.Text(), EmptyRepresentation());
}

TEST(SharedStringReplace, Cases) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        // 0 replaces the first match and stops; 1 replaces every match.
        int all;
        // Tells whether anything was replaced, not how often: "aaa" with three replacements still
        // gives 1.
        int result;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", 1, 1, "aaaaaa"},  // inserted text is not searched again
        {"aaa", "a", "aa", 0, 1, "aaaa"},
        {"a.b.c", ".", "\\", 1, 1, "a\\b\\c"},
        {"a.b.c", ".", "", 1, 1, "abc"},
        {"a.b.c", "a.b.c", "", 1, 1, ""},
        {"abcabc", "bc", "X", 0, 1, "aXabc"},
        {"abc", "zz", "y", 1, 0, "abc"},
        {"", "a", "b", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SharedString s(c.text);
        EXPECT_EQ(s.Replace(c.what, c.with, c.all), c.result) << c.text << " " << c.what;
        EXPECT_STREQ(s.Text(), c.expected) << c.text << " " << c.what;
        EXPECT_EQ(s.Length(), static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(SharedStringReplace, NullArgumentsChangeNothing) {
    SharedString s("abc");
    EXPECT_EQ(s.Replace(nullptr, "x", 1), 0);
    EXPECT_EQ(s.Replace("a", nullptr, 1), 0);
    // An empty search text counts as no match, whereas an empty replacement is valid and deletes
    // what was found, as "a.b.c" to "abc" shows above.
    EXPECT_EQ(s.Replace("", "x", 1), 0);
    EXPECT_STREQ(s.Text(), "abc");
}

TEST(SharedStringReplace, LeavesOtherHoldersAlone) {
    SharedString s("a-b");
    SharedString other(s);
    // The new text is as long as the old, but the block is shared, so it still has to be copied
    // first.
    EXPECT_EQ(s.Replace("-", "+", 1), 1);
    EXPECT_STREQ(s.Text(), "a+b");
    EXPECT_STREQ(other.Text(), "a-b");
}

TEST(SharedStringBuffer, CloseWithMinusOneCountsUpToTheNul) {
    SharedString s;
    char* p = s.OpenBuffer(10);
    EXPECT_GE(s.Capacity(), 10);
    EXPECT_EQ(s.Length(), 0);
    // The fourth byte is the NUL that CloseBuffer(-1) looks for.
    std::memcpy(p, "abc", 4);
    s.CloseBuffer(-1);
    EXPECT_EQ(s.Length(), 3);
    EXPECT_STREQ(s.Text(), "abc");
}

TEST(SharedStringBuffer, CloseWithALengthCutsTheText) {
    SharedString s("abcdef");
    s.OpenBuffer(6);
    // No byte was written; the given length alone cuts the text and puts a NUL after "ab".
    s.CloseBuffer(2);
    EXPECT_STREQ(s.Text(), "ab");
    EXPECT_EQ(s.Length(), 2);
}

TEST(SharedStringBuffer, OpeningASharedStringGivesAPrivateCopy) {
    SharedString a("shared");
    SharedString b(a);
    char* p = b.OpenBuffer(3);
    EXPECT_NE(p, a.Text());
    EXPECT_EQ(b.Capacity(), 6);  // max(n, length)
    EXPECT_STREQ(p, "shared");   // old text and its NUL copied
    p[0] = 'S';
    b.CloseBuffer(-1);
    EXPECT_STREQ(a.Text(), "shared");
    EXPECT_STREQ(b.Text(), "Shared");
}

TEST(SharedStringBuffer, PrivateBlockLargeEnoughStaysPut) {
    SharedString s("abc");  // capacity 32
    const char* block = s.Text();
    EXPECT_EQ(s.OpenBuffer(20), block);
    EXPECT_EQ(s.Length(), 3);
    // 100 exceeds the capacity of 32, so the text moves to a block of exactly that size, and the
    // pointer saved in block must not be used from here on.
    char* grown = s.OpenBuffer(100);
    EXPECT_EQ(s.Capacity(), 100);
    EXPECT_STREQ(grown, "abc");
}

TEST(SharedStringBuffer, OpenWithLengthSetsTheLengthAtOnce) {
    SharedString s;
    // The five bytes count as text before they are written, so the caller has to fill them all;
    // the NUL behind them is already set, which is why the memcpy leaves it out.
    char* p = s.OpenBufferWithLength(5);
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(p[5], '\0');
    std::memcpy(p, "hello", 5);
    EXPECT_STREQ(s.Text(), "hello");
}

TEST(SharedStringBuffer, CloseNeverRunsPastTheBlock) {
    SharedString s;
    char* p = s.OpenBuffer(4);
    std::memset(p, 'x', 4);  // no NUL within the room opened
    // The count stops at the capacity of 4 when no NUL turns up before it, and a length of 50 is
    // cut to the same limit below.
    s.CloseBuffer(-1);
    EXPECT_EQ(s.Length(), 4);
    s.OpenBuffer(4);
    s.CloseBuffer(50);
    EXPECT_EQ(s.Length(), 4);
    EXPECT_STREQ(s.Text(), "xxxx");
}

TEST(SharedStringBuffer, EmptyBuffersLeaveTheEmptyRepresentationAlone) {
    SharedString s;
    // With no room asked for, the pointer may be that of the common empty block: its NUL can be
    // read, but nothing may be written there.
    char* p = s.OpenBuffer(0);
    EXPECT_EQ(p[0], '\0');
    s.CloseBuffer(-1);
    s.OpenBufferWithLength(0);
    EXPECT_EQ(s.Text(), EmptyRepresentation());
    EXPECT_EQ(SharedText::Of(EmptyRepresentation())->length, 0);
    EXPECT_EQ(SharedText::Of(EmptyRepresentation())->count, kEmptyTextCount);
}

TEST(SharedStringLifetime, MovingLeavesTheSourceEmpty) {
    SharedString a("moved");
    const char* block = a.Text();
    // The block changes hands without a second hold, so its count stays 1, and the source is left
    // as a valid empty string.
    SharedString b(std::move(a));
    EXPECT_EQ(b.Text(), block);
    EXPECT_EQ(a.Text(), EmptyRepresentation());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(SharedText::Of(block)->count, 1);
}

}  // namespace
