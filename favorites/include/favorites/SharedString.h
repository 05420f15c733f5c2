// The library's one text type: a reference-counted, copy-on-write, NUL-terminated byte string in
// the system ANSI code page. Copies share one heap block; a string copies the block only when it
// is about to change text that another string still holds.
#pragma once

#include <cstddef>

#include "mjplatform/types.h"

// The heap block behind every non-empty string. The text (capacity + 1 bytes) follows the header
// directly, so a string keeps a pointer to the text and finds the header just before it.
struct SharedText {
    LONG count;     // strings pointing at this block
    LONG length;    // bytes of text, without the NUL
    LONG capacity;  // bytes of text the block holds, without the NUL

    char* Text() { return reinterpret_cast<char*>(this + 1); }
    static SharedText* Of(const char* text) {
        return reinterpret_cast<SharedText*>(const_cast<char*>(text)) - 1;
    }
};

// The count of the shared empty representation: never counted, never freed.
inline constexpr LONG kEmptyTextCount = -2000000000;
// Set in the count of a block carved out of a SharedTextRun's chunk: such a block is never
// private, so it is never changed in place, and its last string gives it back to its chunk.
inline constexpr LONG kChunkTextCount = 0x40000000;

// The empty representation every empty string points at.
struct EmptySharedText {
    SharedText header;
    char text[1];
};
static_assert(offsetof(EmptySharedText, text) == sizeof(SharedText),
              "the empty text must follow its header as in every heap block");
extern EmptySharedText g_emptySharedText;

class SharedString {
public:
    constexpr SharedString() noexcept : text_(g_emptySharedText.text) {}
    // NULL or "" gives the empty string.
    SharedString(const char* text);
    SharedString(const SharedString& other) noexcept;
    SharedString(SharedString&& other) noexcept;
    ~SharedString();

    SharedString& operator=(const SharedString& other) {
        Assign(other);
        return *this;
    }
    SharedString& operator=(SharedString&& other) noexcept;
    SharedString& operator=(const char* text) {
        Assign(text);
        return *this;
    }

    // ---- Reading
    // Never NULL: "" for an empty string.
    const char* Text() const { return text_; }
    operator const char*() const { return text_; }
    int Length() const { return SharedText::Of(text_)->length; }
    bool IsEmpty() const { return Length() == 0; }
    int Capacity() const { return SharedText::Of(text_)->capacity; }

    // Indexes of whole characters, or -1. Find and FindLast match one-byte characters only, so the
    // trail byte of a double-byte character never matches. An empty or NULL pattern is not found.
    int Find(char ch) const;
    int FindLast(char ch) const;
    int FindText(const char* pattern) const;

    // Byte counts; first beyond the end gives an empty string, count is cut at the end.
    SharedString Mid(int first) const;
    SharedString Mid(int first, int count) const;
    SharedString Left(int count) const;
    SharedString Right(int count) const;

    // a followed by b; a NULL b counts as empty.
    static SharedString Concat(const SharedString& a, const SharedString& b);
    static SharedString Concat(const SharedString& a, const char* b);

    // ---- Changing
    // Shares other's block (or empties this string, keeping its own block when it is private).
    void Assign(const SharedString& other);
    // Copies text (NULL counts as ""), in place when this string's block is private and large
    // enough, else into a block of exactly the new length.
    void Assign(const char* text);
    // Appends in place when the block is private and large enough, else moves the text into a
    // larger block with room to grow.
    void Append(const char* text);
    void Append(const SharedString& text);
    void Append(char ch);

    // Remove leading or trailing white space, stepping over whole characters.
    void TrimLeft();
    void TrimRight();
    // ASCII case conversion of the whole text in place.
    void ToUpper();
    void ToLower();

    // Replaces the first occurrence of what by with, or every one when all is non-zero; the
    // inserted text is never searched again. Returns 1 when something was replaced, else 0
    // (also for a NULL or empty what and a NULL with).
    int Replace(const char* what, const char* with, int all);

    // Writable text with room for at least n bytes and a NUL; the length is unchanged until
    // CloseBuffer. The pointer stays valid until the string is next changed.
    char* OpenBuffer(int n);
    // Ends writing: the length becomes n, or with n = -1 the bytes before the first NUL. The length
    // never exceeds the room the buffer was opened with.
    void CloseBuffer(int n = -1);
    // OpenBuffer(n) with the length set to n at once.
    char* OpenBufferWithLength(int n);

    // Releases the text and becomes empty.
    void Clear();

private:
    friend class SharedTextRun;
    explicit SharedString(char* blockText) noexcept : text_(blockText) {}
    static SharedString FromBytes(const char* a, int lengthA, const char* b, int lengthB);
    SharedText* Block() const { return SharedText::Of(text_); }
    bool IsPrivate() const { return Block()->count == 1; }
    void MakePrivate();
    void AppendBytes(const char* bytes, int count);

    char* text_;
};

// Makes the texts of a long run of strings made together (a file being read) in large chunks
// instead of one heap block each: making them and letting them go costs no heap call per text.
// A chunk goes back to the heap when the run has moved on from it and its last text is let go;
// the strings outlive the run and behave as any other (they copy their text before changing it).
class SharedTextRun {
public:
    SharedTextRun() = default;
    ~SharedTextRun();
    SharedTextRun(const SharedTextRun&) = delete;
    SharedTextRun& operator=(const SharedTextRun&) = delete;

    // A string of the length bytes at text (which need not end in a NUL); empty for length 0.
    SharedString Make(const char* text, int length);

private:
    void LetGoOfChunk();

    char* chunk_ = nullptr;  // the chunk texts are carved from, or null
    size_t used_ = 0;        // bytes of it handed out, its header included
    LONG made_ = 0;          // blocks made in it
};

// The process-wide empty string, returned by reference where a lookup has no value.
extern const SharedString EmptyString;
