/*
 * Checks a reference-counted byte buffer: where it keeps its contents, when it may be changed and
 * when it is destroyed. Up to 16 bytes set on a new buffer stay inside the object, while larger
 * contents get a heap block of exactly their size, which is then kept for anything that fits.
 * Changes are allowed only while there is a single holder, so most tests go through a small guard
 * that owns exactly one reference. The tests of counting and QueryInterface follow the returned
 * counts step by step.
 */
#include "support/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Holds the first reference of a new buffer for the length of a test.
struct HeldBuffer {
    // Create hands out a buffer with a count of zero, so this AddRef makes the guard its only
    // holder. The Release in the destructor then brings the count back to zero and destroys it.
    HeldBuffer() : buffer(ByteBuffer::Create()) { buffer->AddRef(); }
    ~HeldBuffer() { buffer->Release(); }
    ByteBuffer* operator->() const { return buffer; }
    ByteBuffer* buffer;
};

// Seventeen characters, one more than fits inline. The tests pass the length 17 themselves, so the
// closing NUL is not part of the contents.
const char kSeventeen[] = "0123456789abcdefg";

TEST(ByteBuffer, NewBufferIsEmptyWithoutStorage) {
    HeldBuffer b;
    EXPECT_EQ(b->Size(), 0u);
    EXPECT_EQ(b->Data(), nullptr);
    // Both outputs start with values that are neither null nor zero, so the checks show that
    // GetData really writes them.
    BYTE* data = reinterpret_cast<BYTE*>(&b);
    ULONG size = 99;
    EXPECT_EQ(b->GetData(&data, &size), S_OK);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ByteBuffer, SmallContentsLiveInline) {
    HeldBuffer b;
    ASSERT_EQ(b->SetData("0123456789abcdef", 16), S_OK);
    EXPECT_TRUE(b->UsesInlineStorage());
    EXPECT_EQ(b->Size(), 16u);
    EXPECT_EQ(std::memcmp(b->Data(), "0123456789abcdef", 16), 0);
}

TEST(ByteBuffer, LargeContentsTakeAnExactHeapBlockThatIsReused) {
    HeldBuffer b;
    ASSERT_EQ(b->SetData(kSeventeen, 17), S_OK);
    EXPECT_FALSE(b->UsesInlineStorage());
    EXPECT_EQ(b->Capacity(), 17u);
    BYTE* block = b->Data();

    // Ten bytes would fit inline, yet they go into the existing block: the pointer and the
    // capacity of 17 stay as they were.
    ASSERT_EQ(b->SetData("short text", 10), S_OK);
    EXPECT_EQ(b->Data(), block);
    EXPECT_EQ(b->Size(), 10u);
    EXPECT_EQ(b->Capacity(), 17u);
    EXPECT_EQ(std::memcmp(b->Data(), "short text", 10), 0);

    std::string big(40, 'B');
    ASSERT_EQ(b->SetData(big.data(), 40), S_OK);
    EXPECT_EQ(b->Capacity(), 40u);
    EXPECT_EQ(std::memcmp(b->Data(), big.data(), 40), 0);
}

TEST(ByteBuffer, InlineContentsMoveToTheHeapWhenTheyGrow) {
    HeldBuffer b;
    b->SetData("tiny", 4);
    ASSERT_EQ(b->SetData(kSeventeen, 17), S_OK);
    EXPECT_FALSE(b->UsesInlineStorage());
    EXPECT_EQ(std::memcmp(b->Data(), kSeventeen, 17), 0);
}

TEST(ByteBuffer, SetDataFromItsOwnBytes) {
    HeldBuffer b;
    b->SetData("abcdefghijklmnopqrstuvwxyz", 26);
    // Source and target overlap: bytes 3 to 22 move to 0 to 19 of the same storage. The copy must
    // neither free the block first nor overwrite bytes it has still to read.
    ASSERT_EQ(b->SetData(b->Data() + 3, 20), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b->Data()), 20), "defghijklmnopqrstuvw");
}

TEST(ByteBuffer, ResizeKeepsTheContents) {
    HeldBuffer b;
    b->SetData("abcd", 4);
    // The four inline bytes have to be carried over to the new heap block. Nothing is checked
    // about the 36 bytes added after them.
    ASSERT_EQ(b->Resize(40), S_OK);
    EXPECT_EQ(b->Size(), 40u);
    EXPECT_EQ(b->Capacity(), 40u);
    EXPECT_FALSE(b->UsesInlineStorage());
    EXPECT_EQ(std::memcmp(b->Data(), "abcd", 4), 0);

    BYTE* block = b->Data();
    ASSERT_EQ(b->Resize(2), S_OK);  // shrinking keeps the storage
    EXPECT_EQ(b->Size(), 2u);
    EXPECT_EQ(b->Data(), block);
}

TEST(ByteBuffer, ResizeOfANewBufferUsesInlineStorage) {
    HeldBuffer b;
    ASSERT_EQ(b->Resize(8), S_OK);
    EXPECT_TRUE(b->UsesInlineStorage());
    EXPECT_EQ(b->Size(), 8u);
}

TEST(ByteBuffer, ABufferWithTwoHoldersCannotChange) {
    HeldBuffer b;
    b->SetData("keep", 4);
    // This second reference makes the buffer shared, so both SetData and Resize must refuse and
    // leave size and bytes untouched.
    b->AddRef();
    EXPECT_EQ(b->SetData("lose", 4), MJ_E_NOT_ALLOWED);
    EXPECT_EQ(b->Resize(100), MJ_E_NOT_ALLOWED);
    EXPECT_EQ(b->Size(), 4u);
    EXPECT_EQ(std::memcmp(b->Data(), "keep", 4), 0);
    b->Release();
    EXPECT_EQ(b->SetData("free", 4), S_OK);
}

TEST(ByteBuffer, CountsStartAtZeroAndReleaseDestroysAtZero) {
    // No guard here, because its own reference would shift every count checked below.
    ByteBuffer* b = ByteBuffer::Create(kSeventeen, 17);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Size(), 17u);
    EXPECT_EQ(b->AddRef(), 1u);
    EXPECT_EQ(b->AddRef(), 2u);
    EXPECT_EQ(b->Release(), 1u);
    EXPECT_EQ(b->Release(), 0u);  // destroyed; the sanitizer build checks that nothing leaks
}

TEST(ByteBuffer, QueryInterfaceAnswersIUnknownAndIDataBuffer) {
    HeldBuffer b;
    void* out = nullptr;
    EXPECT_EQ(b->QueryInterface(IID_IDataBuffer, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDataBuffer*>(b.buffer));
    EXPECT_EQ(b->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(b.buffer));
    // The guard holds one reference and each successful query added one, making three before this
    // call.
    EXPECT_EQ(b->Release(), 2u);  // the two references the queries added
    EXPECT_EQ(b->Release(), 1u);
    // A non-null start value shows that a refused query clears the output.
    out = &out;
    EXPECT_EQ(b->QueryInterface(IID_IPropertySet, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(b->QueryInterface(IID_IDataBuffer, nullptr), E_POINTER);
}

}  // namespace
