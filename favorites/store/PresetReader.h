// Reading preset files into a store, and the quick test that recognises one.
#pragma once

#include <cstddef>
#include <cstdint>

class FavoritesStore;

// Whether blocks asking for a delete are kept (by a reader) or carried out (by a merge).
enum DeleteRequests : int { kIgnoreDeleteRequests = 0, kHonorDeleteRequests = 1 };

// Reads the favorites of a NUL-terminated preset text into store; the text is cut up in place.
// 1 when the whole text was read, 0 when a malformed tag stopped the reading (favorites of the
// blocks before it stay in the store). Blocks asking for a delete are kept only with
// acceptDeleteRequests.
int ParsePresetText(FavoritesStore& store, char* text, DeleteRequests acceptDeleteRequests);

// Where a streamed read takes its bytes from.
class PresetSource {
public:
    // Up to size bytes into buffer: the number of bytes, 0 at the end, -1 when reading failed.
    virtual int Read(char* buffer, int size) = 0;

protected:
    ~PresetSource() = default;
};

// How a streamed read ended. Anything but kWhole left bytes of the source unread, and a file
// written from the store afterwards would lose them.
enum class PresetReadEnd {
    kWhole,      // read to the end (NUL bytes that only pad the end are no text)
    kMalformed,  // a malformed tag, or a tag cut off by the end of the text
    kNulInside,  // a NUL ended the text with more text after it
    kFailed,     // the source could not be opened or read, or there was no memory
};

struct PresetReadResult {
    PresetReadEnd end = PresetReadEnd::kWhole;
    long long stoppedAt = 0;  // the byte offset where the reading stopped
    // ParsePresetText's answer for the text up to its first NUL: 0 when a tag was malformed or
    // cut off there.
    int wellFormed = 1;
    bool Whole() const { return end == PresetReadEnd::kWhole; }
};

// ParsePresetText on the text the source gives (up to its first NUL), read chunkBytes at a time
// so that the whole text is never held at once. The favorites of the blocks read before a stop
// stay in the store.
PresetReadResult ReadPresetStreamResult(FavoritesStore& store, PresetSource& source,
                                        DeleteRequests acceptDeleteRequests, int chunkBytes);
// 1 when the text was read up to its end or its first NUL; 0 for a malformed text or a source
// that fails.
int ReadPresetStream(FavoritesStore& store, PresetSource& source,
                     DeleteRequests acceptDeleteRequests, int chunkBytes);
// Makes room in store for the most favorites a preset text of size bytes can hold, so that
// reading it never grows the store's indexes step by step.
void ReserveForPresetText(FavoritesStore& store, int64_t size);
// The whole file, streamed; kFailed also when the file cannot be opened.
PresetReadResult ReadPresetFileResult(FavoritesStore& store, const char* path,
                                      DeleteRequests acceptDeleteRequests);
// ReadPresetStream's 1 or 0 for the file; 0 also when it cannot be opened or read.
int ReadPresetFile(FavoritesStore& store, const char* path, DeleteRequests acceptDeleteRequests);

// Whether bytes (at most the first 256 count) begin, after white space, with "<PRESETS>" in any
// letter case.
int IsPresetText(const char* bytes, size_t size);
// IsPresetText on the start of the file; 0 when it cannot be opened.
int IsPresetFile(const char* path);
