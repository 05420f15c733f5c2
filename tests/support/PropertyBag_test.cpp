/*
 * Checks a property bag that stores numbers, texts and buffers by name in three separate tables.
 * Names match without regard to case, and a walk with First and Next follows the hash of the
 * lower-cased name. The bag holds a reference to every buffer it stores, and each successful Get,
 * First or Next hands the caller another one to release. The tests read these counts directly, so
 * each reference a test takes has to be dropped again before it ends.
 */
#include "support/PropertyBag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "support/ByteBuffer.h"

namespace {

// A bag and buffers held for the length of a test.
class PropertyBagTest : public ::testing::Test {
protected:
    // Create returns a bag with a count of zero, so this reference is what keeps it alive until
    // the destructor drops it.
    PropertyBagTest() : bag(PropertyBag::Create()) { bag->AddRef(); }
    ~PropertyBagTest() override { bag->Release(); }

    // A new buffer holding text, with one reference for the caller.
    static IDataBuffer* Text(const char* text) {
        // The length comes from strlen, so the closing NUL is not stored and contents with a NUL
        // inside would be cut there.
        ByteBuffer* b = ByteBuffer::Create(text, static_cast<ULONG>(std::strlen(text)));
        b->AddRef();
        return b;
    }
    static std::string Bytes(IDataBuffer* b) {
        // The buffer has no closing NUL, so the string is built from pointer and size.
        return std::string(reinterpret_cast<const char*>(b->Data()), b->Size());
    }
    // The count of b, read by adding and dropping a reference.
    static ULONG CountOf(IDataBuffer* b) {
        // Release returns the count after the drop, which is the count before the call. The caller
        // must already hold a reference, since otherwise this Release would destroy the buffer.
        b->AddRef();
        return b->Release();
    }

    PropertyBag* bag;
};

TEST_F(PropertyBagTest, UnsignedNamesIgnoreCaseAndKeepTheLastSpelling) {
    EXPECT_EQ(bag->SetUInt("Title", 1), S_OK);
    ULONG value = 0;
    EXPECT_EQ(bag->GetUInt("TITLE", &value), S_OK);
    EXPECT_EQ(value, 1u);

    // Setting an existing name in another case replaces the whole record, spelling included,
    // rather than only its number.
    EXPECT_EQ(bag->SetUInt("TITLE", 2), S_OK);
    const char* name = nullptr;
    EXPECT_EQ(bag->FirstUInt(&name, &value), S_OK);
    EXPECT_STREQ(name, "TITLE");
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(bag->NextUInt(&name, &value), E_FAIL);  // the replaced record is gone
}

TEST_F(PropertyBagTest, AbsentNamesFailAndLeaveTheOutputAlone) {
    ULONG value = 42;
    EXPECT_EQ(bag->GetUInt("missing", &value), E_FAIL);
    EXPECT_EQ(value, 42u);
    IDataBuffer* buffer = Text("x");
    // Starting from a real buffer shows that the failed calls neither clear nor replace the
    // output.
    IDataBuffer* out = buffer;
    EXPECT_EQ(bag->GetBufferValue("missing", &out), E_FAIL);
    EXPECT_EQ(bag->GetText("missing", &out), E_FAIL);
    EXPECT_EQ(out, buffer);
    buffer->Release();
}

TEST_F(PropertyBagTest, EnumerationFailsBeforeFirstAndOnAnEmptyKind) {
    const char* name = nullptr;
    IDataBuffer* buffer = nullptr;
    ULONG value = 0;
    bag->SetUInt("n", 1);
    EXPECT_EQ(bag->NextText(&name, &buffer), E_FAIL);
    // There is a number to find, but Next fails until First has started the walk for that kind.
    EXPECT_EQ(bag->NextUInt(&name, &value), E_FAIL);
    EXPECT_EQ(bag->FirstBufferValue(&name, &buffer), E_FAIL);
    EXPECT_EQ(bag->FirstText(&name, &buffer), E_FAIL);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(PropertyBagTest, GetHandsOutAReferenceTheCallerReleases) {
    IDataBuffer* url = Text("http://example.invalid/clip");
    EXPECT_EQ(bag->SetBufferValue("URL", url), S_OK);
    EXPECT_EQ(CountOf(url), 2u);  // ours and the bag's

    IDataBuffer* got = nullptr;
    EXPECT_EQ(bag->GetBufferValue("url", &got), S_OK);
    EXPECT_EQ(got, url);
    EXPECT_EQ(CountOf(url), 3u);
    got->Release();
    // This drops the test's own reference. From here on the bag's reference alone keeps the buffer
    // alive, and the next Get has to work from it.
    url->Release();
    EXPECT_EQ(bag->GetBufferValue("Url", &got), S_OK);  // the bag still holds it
    EXPECT_EQ(Bytes(got), "http://example.invalid/clip");
    got->Release();
}

TEST_F(PropertyBagTest, ReplacingABufferReleasesTheOldOne) {
    IDataBuffer* first = Text("first");
    IDataBuffer* second = Text("second");
    bag->SetText("t", first);
    // "T" names the same record as "t", so the bag lets go of the first buffer, leaving only the
    // test's reference.
    bag->SetText("T", second);
    EXPECT_EQ(CountOf(first), 1u);
    EXPECT_EQ(CountOf(second), 2u);
    // Storing the buffer that is already there must not add up: the bag still holds one reference
    // and the test the other.
    bag->SetText("t", second);  // the same buffer again
    EXPECT_EQ(CountOf(second), 2u);
    first->Release();
    second->Release();
}

TEST_F(PropertyBagTest, ANullBufferIsRefusedAndKeepsTheEarlierValue) {
    IDataBuffer* kept = Text("kept");
    bag->SetBufferValue("b", kept);
    bag->SetText("t", kept);
    EXPECT_EQ(bag->SetBufferValue("b", nullptr), MJ_E_NOT_ALLOWED);
    EXPECT_EQ(bag->SetText("t", nullptr), MJ_E_NOT_ALLOWED);
    // A refused name that was not there before must not leave an empty record behind, which the
    // lookup of "new" below confirms.
    EXPECT_EQ(bag->SetBufferValue("new", nullptr), MJ_E_NOT_ALLOWED);
    IDataBuffer* got = nullptr;
    EXPECT_EQ(bag->GetBufferValue("b", &got), S_OK);
    EXPECT_EQ(got, kept);
    got->Release();
    EXPECT_EQ(bag->GetBufferValue("new", &got), E_FAIL);
    kept->Release();
}

TEST_F(PropertyBagTest, TheThreeKindsAreSeparateTables) {
    IDataBuffer* text = Text("Song");
    IDataBuffer* bytes = Text("\x01\x02");
    // The three spellings differ only in case and would collide in a single table. Each value
    // coming back intact shows that the kinds do not overwrite one another.
    bag->SetUInt("title", 7);
    bag->SetText("Title", text);
    bag->SetBufferValue("TITLE", bytes);
    ULONG value = 0;
    EXPECT_EQ(bag->GetUInt("title", &value), S_OK);
    EXPECT_EQ(value, 7u);
    IDataBuffer* got = nullptr;
    EXPECT_EQ(bag->GetText("title", &got), S_OK);
    EXPECT_EQ(Bytes(got), "Song");
    got->Release();
    EXPECT_EQ(bag->GetBufferValue("title", &got), S_OK);
    EXPECT_EQ(got, bytes);
    got->Release();
    text->Release();
    bytes->Release();
}

TEST_F(PropertyBagTest, EnumerationFollowsTheHashOfTheLowerCasedNames) {
    // Lower-cased, "a" and "r" share bucket 12 (newest first); "b" is in bucket 13.
    bag->SetUInt("B", 2);
    bag->SetUInt("A", 1);
    bag->SetUInt("R", 3);
    std::string order;
    const char* name = nullptr;
    ULONG value = 0;
    // The walk ends with the first result other than S_OK. "R" was set after "A" and so comes
    // before it in their bucket, giving R3, A1, B2.
    for (HRESULT hr = bag->FirstUInt(&name, &value); hr == S_OK;
         hr = bag->NextUInt(&name, &value)) {
        order += name;
        order += std::to_string(value);
    }
    EXPECT_EQ(order, "R3A1B2");

    // First restarts the enumeration.
    EXPECT_EQ(bag->FirstUInt(&name, &value), S_OK);
    EXPECT_STREQ(name, "R");
}

TEST_F(PropertyBagTest, EnumeratedBuffersCarryAReference) {
    IDataBuffer* one = Text("1");
    IDataBuffer* two = Text("2");
    bag->SetText("one", one);
    bag->SetText("two", two);
    // A sorted map is compared because this test is about references, not about the order of the
    // walk.
    std::map<std::string, std::string> seen;
    const char* name = nullptr;
    IDataBuffer* got = nullptr;
    for (HRESULT hr = bag->FirstText(&name, &got); hr == S_OK; hr = bag->NextText(&name, &got)) {
        EXPECT_EQ(CountOf(got), 3u);  // ours, the bag's and the enumeration's
        seen[name] = Bytes(got);
        // Each step hands out its own reference, so it has to be released before Next overwrites
        // the pointer.
        got->Release();
    }
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"one", "1"}, {"two", "2"}}));
    one->Release();
    two->Release();
}

TEST_F(PropertyBagTest, DestroyingTheBagReleasesItsBuffers) {
    IDataBuffer* held = Text("held");
    // A second bag is needed because the fixture's bag is destroyed only after the test body, too
    // late to check the counts.
    PropertyBag* other = PropertyBag::Create();
    other->AddRef();
    other->SetBufferValue("a", held);
    other->SetText("b", held);
    // One reference is the test's, and the bag holds one for each of the two tables the buffer is
    // stored in.
    EXPECT_EQ(CountOf(held), 3u);
    EXPECT_EQ(other->Release(), 0u);
    EXPECT_EQ(CountOf(held), 1u);
    held->Release();
}

TEST_F(PropertyBagTest, QueryInterfaceAnswersIUnknownAndIPropertySet) {
    void* out = nullptr;
    EXPECT_EQ(bag->QueryInterface(IID_IPropertySet, &out), S_OK);
    EXPECT_EQ(out, static_cast<IPropertySet*>(bag));
    EXPECT_EQ(bag->QueryInterface(IID_IUnknown, &out), S_OK);
    // The constructor took one reference and the two queries added one each, so the count falls
    // from three to two and then to one.
    EXPECT_EQ(bag->Release(), 2u);
    EXPECT_EQ(bag->Release(), 1u);
    EXPECT_EQ(bag->QueryInterface(IID_IDataBuffer, &out), E_NOINTERFACE);
    // The output still held the bag from the query before, so null here shows that a refused query
    // clears it.
    EXPECT_EQ(out, nullptr);
}

}  // namespace
