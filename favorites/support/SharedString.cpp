#include "favorites/SharedString.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "mjplatform/windows.h"
#include "support/DbcsText.h"

EmptySharedText g_emptySharedText = {{kEmptyTextCount, 0, 0}, {'\0'}};

// The constexpr constructor sets this up before any dynamic initialisation, so other static
// objects can already refer to it.
const SharedString EmptyString;

namespace {

char* EmptyText() {
    return g_emptySharedText.text;
}

// Room for short texts to grow: 32 bytes up to 16, double up to 2047, then 16 bytes more.
int SlackCapacity(int length) {
    // Length 16 gives 32, 17 gives 34, 2047 gives 4094 and 2048 gives 2064.
    if (length <= 16) {
        return 32;
    }
    if (length < 2048) {
        return 2 * length;
    }
    return length + 16;
}

// A block of the given capacity holding an empty text, counted once; capacity 0 gives the empty
// representation.
char* AllocateText(int capacity) {
    if (capacity <= 0) {
        return EmptyText();
    }
    void* memory = std::malloc(sizeof(SharedText) + static_cast<size_t>(capacity) + 1);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    SharedText* block = static_cast<SharedText*>(memory);
    block->count = 1;
    block->length = 0;
    block->capacity = capacity;
    block->Text()[0] = '\0';
    return block->Text();
}

// A block of the given capacity holding a copy of length bytes of text.
char* AllocateCopy(const char* text, int length, int capacity) {
    // The capacity must be at least length. With both 0 the result is the shared empty text, which
    // must not be written to.
    char* copy = AllocateText(capacity);
    if (length > 0) {
        std::memcpy(copy, text, static_cast<size_t>(length));
        SharedText::Of(copy)->length = length;
        copy[length] = '\0';
    }
    return copy;
}

// The count changes in place, as the interlocked calls change it, without a call into the
// platform library: copies of strings are the commonest thing the library does.
LONG AddToCount(SharedText* block, LONG delta) {
    // fetch_add returns the count before the change; adding delta again gives the count after it,
    // which Release tests for zero.
    return std::atomic_ref<LONG>(block->count).fetch_add(delta, std::memory_order_acq_rel) + delta;
}

// The chunks of a SharedTextRun lie on a multiple of their size, so that a block finds its chunk
// from its own address. A chunk starts with the count of its blocks still held; while a run
// carves from it, the count holds as many as the chunk could ever have, and the run takes back
// the ones it did not make when it moves on, so that making a block changes no shared count.
// Small enough that the heap hands chunks out of its own memory instead of mapping each, which
// would make letting go of them an unmapping each.
constexpr size_t kChunkBytes = 32 * 1024;
constexpr LONG kMostBlocksInChunk = static_cast<LONG>(kChunkBytes);
struct TextChunk {
    LONG held;
};
constexpr size_t kChunkHeaderBytes = 16;
static_assert(sizeof(TextChunk) <= kChunkHeaderBytes);

void ReleaseChunk(TextChunk* chunk, LONG blocks) {
    if (std::atomic_ref<LONG>(chunk->held).fetch_sub(blocks, std::memory_order_acq_rel) == blocks) {
        std::free(chunk);
    }
}

TextChunk* ChunkOf(SharedText* block) {
    return reinterpret_cast<TextChunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkBytes - 1));
}

void Release(char* text) {
    SharedText* block = SharedText::Of(text);
    if (text == g_emptySharedText.text || block->count == kEmptyTextCount) {
        return;
    }
    const LONG left = AddToCount(block, -1);
    if (left <= 0) {
        std::free(block);
    } else if (left == kChunkTextCount) {
        ReleaseChunk(ChunkOf(block), 1);
    }
}

char* Share(char* text) {
    SharedText* block = SharedText::Of(text);
    if (block->count != kEmptyTextCount) {
        AddToCount(block, 1);
    }
    return text;
}

int ClampedLength(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

}  // namespace

SharedString::SharedString(const char* text) : text_(EmptyText()) {
    const int length = ClampedLength(text);
    if (length > 0) {
        // The block gets slack at once, so later short appends can stay in place: a 5-byte text
        // gets room for 32.
        text_ = AllocateCopy(text, length, SlackCapacity(length));
    }
}

SharedString::SharedString(const SharedString& other) noexcept : text_(Share(other.text_)) {}

SharedString::SharedString(SharedString&& other) noexcept : text_(other.text_) {
    // The reference moves over without a change to the count, and the source stays usable as an
    // empty string.
    other.text_ = EmptyText();
}

SharedString::~SharedString() {
    Release(text_);
}

SharedString& SharedString::operator=(SharedString&& other) noexcept {
    // Without this test a self-move would release the block and leave the string empty.
    if (this != &other) {
        Release(text_);
        text_ = other.text_;
        other.text_ = EmptyText();
    }
    return *this;
}

// ---- Reading

int SharedString::Find(char ch) const {
    const char* found = DbcsFindChar(text_, ch);
    return found == nullptr ? -1 : static_cast<int>(found - text_);
}

int SharedString::FindLast(char ch) const {
    const char* found = DbcsFindLastChar(text_, ch);
    return found == nullptr ? -1 : static_cast<int>(found - text_);
}

int SharedString::FindText(const char* pattern) const {
    if (pattern == nullptr || pattern[0] == '\0') {
        return -1;
    }
    const char* found = DbcsFindText(text_, pattern);
    return found == nullptr ? -1 : static_cast<int>(found - text_);
}

SharedString SharedString::Mid(int first) const {
    return Mid(first, Length());
}

// A negative first becomes 0 without shortening count: Mid(-2, 3) of "abcdef" gives "abc".
SharedString SharedString::Mid(int first, int count) const {
    const int length = Length();
    if (first < 0) {
        first = 0;
    }
    if (first >= length || count <= 0) {
        return SharedString();
    }
    // Comparing with length - first avoids the sum of first and count, which could overflow for a
    // very large count.
    if (count > length - first) {
        count = length - first;
    }
    return FromBytes(text_ + first, count, nullptr, 0);
}

SharedString SharedString::Left(int count) const {
    return Mid(0, count);
}

SharedString SharedString::Right(int count) const {
    const int length = Length();
    // Cutting count first keeps the start from going negative: Right(10) of a 4-byte text becomes
    // Mid(0, 4).
    if (count > length) {
        count = length;
    }
    return Mid(length - count, count);
}

SharedString SharedString::Concat(const SharedString& a, const SharedString& b) {
    return FromBytes(a.text_, a.Length(), b.text_, b.Length());
}

SharedString SharedString::Concat(const SharedString& a, const char* b) {
    return FromBytes(a.text_, a.Length(), b, ClampedLength(b));
}

// The block is sized for both parts from the start, so the second copy needs no new one. When both
// are empty, the capacity is 0 and the result is the shared empty text.
SharedString SharedString::FromBytes(const char* a, int lengthA, const char* b, int lengthB) {
    const int length = lengthA + lengthB;
    char* text = AllocateCopy(a, lengthA, length > 0 ? SlackCapacity(length) : 0);
    if (lengthB > 0) {
        std::memcpy(text + lengthA, b, static_cast<size_t>(lengthB));
        SharedText::Of(text)->length = length;
        text[length] = '\0';
    }
    return SharedString(text);
}

// ---- Changing

void SharedString::MakePrivate() {
    // The static empty text is left alone, so after this call the string is either private or
    // still on that block. Callers that write must rule out the second case.
    if (IsPrivate() || Block()->count == kEmptyTextCount) {
        return;
    }
    const int length = Length();
    char* copy = AllocateCopy(text_, length, length);
    Release(text_);
    text_ = copy;
}

void SharedString::Assign(const SharedString& other) {
    // The same block means the same text, which also covers self-assignment.
    if (text_ == other.text_) {
        return;
    }
    if (other.Length() == 0) {
        // A private block is kept when the text is emptied, so its room can serve later changes.
        if (IsPrivate()) {
            Block()->length = 0;
            text_[0] = '\0';
        } else {
            Clear();
        }
        return;
    }
    Release(text_);
    text_ = Share(other.text_);
}

void SharedString::Assign(const char* text) {
    const int length = ClampedLength(text);
    if (IsPrivate() && Capacity() >= length) {
        // text may lie inside this very block.
        std::memmove(text_, text == nullptr ? "" : text, static_cast<size_t>(length));
        Block()->length = length;
        text_[length] = '\0';
        return;
    }
    // The copy is made before the release because text may point into the old block.
    char* copy = AllocateCopy(text, length, length);
    Release(text_);
    text_ = copy;
}

void SharedString::Append(const char* text) {
    AppendBytes(text, ClampedLength(text));
}

void SharedString::Append(const SharedString& text) {
    AppendBytes(text.text_, text.Length());
}

void SharedString::Append(char ch) {
    AppendBytes(&ch, 1);
}

// Appending a string to itself works because count is fixed beforehand and the NUL is written
// last: "ab" copied to offset 2 gives "abab".
void SharedString::AppendBytes(const char* bytes, int count) {
    if (count <= 0) {
        return;
    }
    const int length = Length();
    const int newLength = length + count;
    if (IsPrivate() && Capacity() >= newLength) {
        std::memmove(text_ + length, bytes, static_cast<size_t>(count));
    } else {
        // bytes may lie inside the old block, which stays alive until the copy is made.
        char* grown = AllocateCopy(text_, length, SlackCapacity(newLength));
        std::memcpy(grown + length, bytes, static_cast<size_t>(count));
        Release(text_);
        text_ = grown;
    }
    Block()->length = newLength;
    text_[newLength] = '\0';
}

void SharedString::TrimLeft() {
    if (IsEmpty()) {
        return;
    }
    MakePrivate();
    // The walk starts after MakePrivate because that call may move the text to another block.
    const char* p = text_;
    while (*p != '\0' && DbcsIsSpace(static_cast<unsigned char>(*p)) && DbcsIsByteChar(p, *p)) {
        p = DbcsNext(p);
    }
    if (p == text_) {
        return;
    }
    const int remaining = Length() - static_cast<int>(p - text_);
    // The extra byte carries the NUL along.
    std::memmove(text_, p, static_cast<size_t>(remaining) + 1);
    Block()->length = remaining;
}

void SharedString::TrimRight() {
    if (IsEmpty()) {
        return;
    }
    MakePrivate();
    char* run = nullptr;
    // The walk goes forward because character boundaries are found from the start of the text. run
    // marks where the latest unbroken stretch of white space began: in "ab c  " it is set at 2,
    // cleared at c and set again at 4, so 4 bytes remain.
    for (char* p = text_; *p != '\0'; p = DbcsNext(p)) {
        if (DbcsIsByteChar(p, *p) && DbcsIsSpace(static_cast<unsigned char>(*p))) {
            if (run == nullptr) {
                run = p;
            }
        } else {
            run = nullptr;
        }
    }
    if (run != nullptr) {
        *run = '\0';
        Block()->length = static_cast<LONG>(run - text_);
    }
}

void SharedString::ToUpper() {
    if (IsEmpty()) {
        return;
    }
    // The conversion rewrites the buffer itself, so on a shared block every other holder's text
    // would change too.
    MakePrivate();
    CharUpperA(text_);
}

void SharedString::ToLower() {
    if (IsEmpty()) {
        return;
    }
    MakePrivate();
    CharLowerA(text_);
}

int SharedString::Replace(const char* what, const char* with, int all) {
    if (what == nullptr || with == nullptr || what[0] == '\0') {
        return 0;
    }
    // The search runs on a copy, so what and with may point into this string's own text, which
    // stays as it is until the final Assign.
    SharedString rest(*this);
    int at = rest.FindText(what);
    if (at < 0) {
        return 0;
    }
    const int whatLength = static_cast<int>(std::strlen(what));
    SharedString result;
    // With "aXbXc", "X" replaced by "--" and all set, result grows to "a--" and "a--b--", and the
    // remaining "c" completes it. With all 0 the loop ends after one pass and gives "a--bXc".
    do {
        result.Append(rest.Left(at));
        result.Append(with);
        rest = rest.Mid(at + whatLength);
    } while (all != 0 && (at = rest.FindText(what)) >= 0);
    result.Append(rest);
    Assign(result.Text());
    return 1;
}

char* SharedString::OpenBuffer(int n) {
    if (n < 0) {
        n = 0;
    }
    // A shared block is copied even when it has room, as the caller is about to write to it. The
    // new capacity never falls below the current length, so the existing text is kept whole.
    if (!IsPrivate() || Capacity() < n) {
        const int length = Length();
        char* copy = AllocateCopy(text_, length, n > length ? n : length);
        Release(text_);
        text_ = copy;
    }
    return text_;
}

void SharedString::CloseBuffer(int n) {
    // If the string was copied since the buffer was opened, the block is shared again, and setting
    // its length would change the copy too.
    MakePrivate();
    if (Block()->count == kEmptyTextCount) {
        return;  // opened for no bytes: nothing can have been written
    }
    const int capacity = Capacity();
    if (n < 0) {
        // Never look past the block for a NUL the caller did not write.
        const void* nul = std::memchr(text_, '\0', static_cast<size_t>(capacity));
        n = nul == nullptr ? capacity : static_cast<int>(static_cast<const char*>(nul) - text_);
    } else if (n > capacity) {
        n = capacity;
    }
    Block()->length = n;
    text_[n] = '\0';
}

char* SharedString::OpenBufferWithLength(int n) {
    char* buffer = OpenBuffer(n);
    // OpenBuffer(0) on an empty string can return the static empty text, whose header other
    // strings read, so its length must stay 0.
    if (Block()->count != kEmptyTextCount) {
        Block()->length = n < 0 ? 0 : n;
        buffer[Block()->length] = '\0';
    }
    return buffer;
}

void SharedString::Clear() {
    Release(text_);
    text_ = EmptyText();
}

// ---- Runs of texts

SharedTextRun::~SharedTextRun() {
    LetGoOfChunk();
}

void SharedTextRun::LetGoOfChunk() {
    if (chunk_ != nullptr) {
        ReleaseChunk(reinterpret_cast<TextChunk*>(chunk_), kMostBlocksInChunk - made_);
        chunk_ = nullptr;
    }
}

SharedString SharedTextRun::Make(const char* text, int length) {
    if (length <= 0) {
        return SharedString();
    }
    // Blocks start on a multiple of the header's alignment, as the counts are changed atomically.
    constexpr size_t kAlign = alignof(SharedText);
    const size_t bytes =
        (sizeof(SharedText) + static_cast<size_t>(length) + 1 + kAlign - 1) & ~(kAlign - 1);
    if (bytes > kChunkBytes - kChunkHeaderBytes) {
        return SharedString(AllocateCopy(text, length, length));
    }
    if (chunk_ == nullptr || used_ + bytes > kChunkBytes) {
        LetGoOfChunk();
        void* memory = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        chunk_ = static_cast<char*>(memory);
        reinterpret_cast<TextChunk*>(chunk_)->held = kMostBlocksInChunk;
        used_ = kChunkHeaderBytes;
        made_ = 0;
    }
    SharedText* block = reinterpret_cast<SharedText*>(chunk_ + used_);
    used_ += bytes;
    ++made_;
    block->count = kChunkTextCount + 1;
    block->length = length;
    block->capacity = length;
    std::memcpy(block->Text(), text, static_cast<size_t>(length));
    block->Text()[length] = '\0';
    return SharedString(block->Text());
}
