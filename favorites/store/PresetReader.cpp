#include "store/PresetReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "mjplatform/crt.h"
#include "store/FavoritesStore.h"
#include "store/HashIndex.h"
#include "store/PresetLexer.h"
#include "store/PresetText.h"
#include "support/DbcsText.h"
#include "support/FileObject.h"
#include "support/TextNumber.h"

namespace {

constexpr int kHeaderBytes = 256;
constexpr int kFileChunkBytes = 64 * 1024;
// No block of a preset file is much shorter, so a file holds at most about this many favorites
// per byte.
constexpr int kFewestBytesPerFavorite = 128;

// Whether the length bytes at name spell field (given in small letters), ASCII letters compared
// without case. Every field is made of letters only, and for those c | 0x20 is the small letter
// exactly when c is that letter in either case. Compared byte by byte against constants: a word
// put together from a few bytes on the stack would stall on its load.
template <size_t N>
bool Is(const char* name, int length, const char (&field)[N]) {
    if (length != static_cast<int>(N - 1)) {
        return false;
    }
    for (size_t i = 0; i + 1 < N; ++i) {
        if ((name[i] | 0x20) != field[i]) {
            return false;
        }
    }
    return true;
}

// Whether the length bytes at text hold c; short texts are looked through without a call.
bool Holds(const char* text, int length, char c) {
    if (length > 16) {
        return std::memchr(text, c, static_cast<size_t>(length)) != nullptr;
    }
    for (int i = 0; i < length; ++i) {
        if (text[i] == c) {
            return true;
        }
    }
    return false;
}

// The first a or b at or after p before end, or null; eight bytes at a time while eight are
// left.
char* FindEither(char* p, char* end, char a, char b) {
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const uint64_t as = kOnes * static_cast<unsigned char>(a);
    const uint64_t bs = kOnes * static_cast<unsigned char>(b);
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t x = word ^ as;
        const uint64_t y = word ^ bs;
        // In each of the two terms the lowest high bit set marks the first zero byte of x or
        // y, the first a or b; higher ones may be false.
        const uint64_t found = ((x - kOnes) & ~x & kHighBits) | ((y - kOnes) & ~y & kHighBits);
        if (found != 0) {
            return p + (std::countr_zero(found) >> 3);
        }
    }
    for (; p != end; ++p) {
        if (*p == a || *p == b) {
            return p;
        }
    }
    return nullptr;
}

// The first c at or after p before end, or null.
char* Find(char* p, char* end, char c) {
    return FindEither(p, end, c, c);
}

// Whether the length bytes at a and b are the same. From 8 to 16 bytes, two words that may
// overlap cover them.
bool SameBytes(const char* a, const char* b, size_t length) {
    if (length > 16) {
        return std::memcmp(a, b, length) == 0;
    }
    if (length >= 8) {
        return folded_text::Load(a) == folded_text::Load(b) &&
               folded_text::Load(a + length - 8) == folded_text::Load(b + length - 8);
    }
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Texts that come back block after block (folders, icons, start positions), kept once so that
// the records share them instead of each holding a copy.
class RepeatedTexts {
public:
    // A text equal to the length bytes at text; made by make when there is none yet.
    template <class Make>
    SharedString Get(const char* text, size_t length, Make make) {
        if (length == 0 || length > kLongest) {
            return make();
        }
        // Icon numbers, the most common repeated texts, are found without a hash.
        if (length <= 2 && IsDigit(text[0]) && (length == 1 || IsDigit(text[1]))) {
            SharedString& number =
                numbers_[length == 1 ? text[0] - '0' : 10 + (text[0] - '0') * 10 + (text[1] - '0')];
            if (number.IsEmpty()) {
                number = make();
            }
            return number;
        }
        if ((used_ + 1) * 2 > slots_.size()) {
            if (slots_.size() >= kMostSlots) {
                return make();
            }
            Grow();
        }
        const uint64_t hash = FoldedHash(text, length);
        const size_t mask = slots_.size() - 1;
        // The slots carry hash and length, so that only a likely match touches a stored text.
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.length == 0) {
                slot.hash = hash;
                slot.length = length;
                slot.text = make();
                ++used_;
                return slot.text;
            }
            if (slot.hash == hash && slot.length == length &&
                SameBytes(slot.text.Text(), text, length)) {
                return slot.text;
            }
        }
    }

private:
    static constexpr size_t kLongest = 64;
    static constexpr size_t kMostSlots = 8192;
    struct Slot {
        uint64_t hash = 0;
        size_t length = 0;  // 0: free
        SharedString text;
    };

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.length == 0) {
                continue;
            }
            size_t i = slot.hash & mask;
            while (slots_[i].length != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = std::move(slot);
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::vector<Slot> slots_;
    size_t used_ = 0;
    SharedString numbers_[110];  // "0" to "9", then "00" to "99"
};

// The favorite being read, one block at a time.
class BlockReader {
public:
    BlockReader(FavoritesStore& store, DeleteRequests acceptDeleteRequests)
        : store_(store), acceptDeleteRequests_(acceptDeleteRequests) {}

    void Take(const PresetTag& tag);
    // The tags a writer writes, read straight from the text: " <Preset>", " </Preset>" and the
    // line of a field, "<Var Name="value"/>", with the field named as the writer names it. p is
    // where the lexer would look for the next tag; the text ends at end and holds no NUL before
    // it. Returns where the tag ends, having taken it as Take takes the lexer's tag for it; null,
    // having changed nothing, for any other tag or a tag not whole before end, which is then the
    // lexer's to read.
    char* TakeWriterTag(char* p, char* end);

private:
    using FieldSetter = void (BlockReader::*)(const char* value, int length);

    void EndBlock();
    void SetField(const char* name, int nameLength, const char* value, int valueLength);
    // Calls set with value, or with value's "&quot;" decoded when it holds one.
    void SetDecoded(FieldSetter set, const char* value, int length);
    // One field each, from its text as decoded, NUL-terminated after its length bytes.
    void SetUrl(const char* value, int length);
    void SetTitle(const char* value, int length);
    void SetImage(const char* value, int length);
    void SetStartAt(const char* value, int length);
    void SetClipNumber(const char* value, int length);
    void SetFolder(const char* value, int length);
    SharedString Repeated(const char* text, int length, bool trim);

    FavoritesStore& store_;
    DeleteRequests acceptDeleteRequests_;
    // Where the texts read are made: a file's texts in a few large chunks, not one heap block
    // each, which makes the records' texts quicker to make and to free.
    SharedTextRun texts_;
    Favorite favorite_;
    SharedString scratch_;  // a value decoded
    RepeatedTexts repeated_;
};

void BlockReader::Take(const PresetTag& tag) {
    if (tag.kind == 1) {
        EndBlock();
    } else if (tag.attributeCount > 0 && Is(tag.name, tag.nameLength, "var")) {
        SetField(tag.attributeNames[0], tag.attributeNameLengths[0], tag.attributeValues[0],
                 tag.attributeValueLengths[0]);
    }
}

void BlockReader::EndBlock() {
    Favorite& f = favorite_;
    if (f.folder.Length() != 0 && (f.deleteRequested == 0 || acceptDeleteRequests_)) {
        CleanUrl(f.url);
        if (f.url.Length() != 0) {
            store_.AddTaking(&f, kNotFolderMarker, kSilent);
        } else if (f.title.Length() == 0) {
            store_.AddTaking(&f, kFolderMarker, kAnnounce);
        }
    }
    // An added favorite's texts have gone to the new record already; the others are let go.
    for (SharedString* text : {&f.title, &f.folder, &f.image, &f.url, &f.startAt}) {
        if (!text->IsEmpty()) {
            text->Clear();
        }
    }
    f.deleteRequested = 0;
}

// The text made and, when asked, trimmed; one text for
// values that repeat.
SharedString BlockReader::Repeated(const char* text, int length, bool trim) {
    auto make = [&] {
        SharedString made = texts_.Make(text, length);
        if (trim) {
            TrimBothEnds(made);
        }
        return made;
    };
    if (length == 0) {
        return SharedString();
    }
    // A value with white space at an end is trimmed, and so is not the text it arrived as.
    if (trim && (DbcsIsSpace(static_cast<unsigned char>(text[0])) ||
                 DbcsIsSpace(static_cast<unsigned char>(text[length - 1])))) {
        return make();
    }
    return repeated_.Get(text, static_cast<size_t>(length), make);
}

// value with "&quot;" decoded into scratch when it holds one, else value itself; length follows.
const char* Unescaped(const char* value, int& length, SharedString& scratch) {
    if (!Holds(value, length, '&') || std::strstr(value, "&quot;") == nullptr) {
        return value;
    }
    scratch = UnescapeQuotes(value);
    length = scratch.Length();
    return scratch.Text();
}

void BlockReader::SetField(const char* name, int nameLength, const char* value, int length) {
    Favorite& f = favorite_;
    switch (nameLength) {
        case 3:
            if (Is(name, nameLength, "url")) {
                SetDecoded(&BlockReader::SetUrl, value, length);
            }
            return;
        case 5:
            if (Is(name, nameLength, "title")) {
                SetDecoded(&BlockReader::SetTitle, value, length);
            } else if (Is(name, nameLength, "image")) {
                SetDecoded(&BlockReader::SetImage, value, length);
            }
            return;
        case 6:
            if (Is(name, nameLength, "action") && Is(value, length, "delete")) {
                f.deleteRequested = 1;
            }
            return;
        case 7:
            if (Is(name, nameLength, "startat")) {
                SetDecoded(&BlockReader::SetStartAt, value, length);
            } else if (Is(name, nameLength, "clipnum")) {
                SetClipNumber(value, length);
            }
            return;
        case 8:
            if (Is(name, nameLength, "category")) {
                SetDecoded(&BlockReader::SetFolder, value, length);
            }
            return;
        case 14:
            if (Is(name, nameLength, "dbcstitleinhex")) {
                scratch_ = HexDecode(value);
                if (scratch_.Length() <= kTitleLimit) {
                    f.SetTitle(scratch_);
                    f.dbcs = 1;
                }
            }
            return;
        case 17:
            if (Is(name, nameLength, "dbcscategoryinhex")) {
                scratch_ = HexDecode(value);
                if (scratch_.Length() <= kFolderLimit) {
                    f.SetFolder(scratch_);
                    f.dbcs = 1;
                }
            }
            return;
        default:
            return;
    }
}

void BlockReader::SetDecoded(FieldSetter set, const char* value, int length) {
    const char* text = Unescaped(value, length, scratch_);
    (this->*set)(text, length);
}

void BlockReader::SetUrl(const char* value, int length) {
    if (length <= kUrlLimit) {
        favorite_.url = texts_.Make(value, length);
    }
}

void BlockReader::SetTitle(const char* value, int length) {
    if (length <= kTitleLimit) {
        favorite_.title = texts_.Make(value, length);
        TrimBothEnds(favorite_.title);
    }
}

void BlockReader::SetImage(const char* value, int length) {
    if (length <= kImageLimit) {
        favorite_.image = Repeated(value, length, false);
    }
}

void BlockReader::SetStartAt(const char* value, int length) {
    if (length <= kStartAtLimit) {
        favorite_.startAt = Repeated(value, length, false);
    }
}

void BlockReader::SetClipNumber(const char* value, int length) {
    favorite_.clipNumber = static_cast<WORD>(TextToInt(value, length));
}

void BlockReader::SetFolder(const char* value, int length) {
    if (length <= kFolderLimit) {
        favorite_.folder = Repeated(value, length, true);
    }
}

// The length of literal when the text at p, which has at least that many bytes before its end,
// starts with it; else 0.
template <size_t N>
size_t Matched(const char* p, const char (&literal)[N]) {
    return std::memcmp(p, literal, N - 1) == 0 ? N - 1 : 0;
}

char* BlockReader::TakeWriterTag(char* p, char* const end) {
    // What lies between tags is passed over, as the lexer passes over it.
    p = Find(p, end, '<');
    if (p == nullptr) {
        return nullptr;
    }
    const size_t left = static_cast<size_t>(end - p);
    // The longest field name below is 8 letters: "<Var " + name + "=\"" + "\"/>".
    if (left < 18) {
        return nullptr;
    }
    if (p[1] != 'V') {
        if (const size_t n = Matched(p, "<Preset>")) {
            return p + n;
        }
        if (const size_t n = Matched(p, "</Preset>")) {
            EndBlock();
            return p + n;
        }
        return nullptr;
    }
    FieldSetter set = nullptr;
    size_t prefix = 0;
    auto field = [&](size_t matched, FieldSetter setter) {
        if (matched != 0) {
            set = setter;
            prefix = matched;
        }
    };
    switch (p[5]) {
        case 'T':
            field(Matched(p, "<Var Title=\""), &BlockReader::SetTitle);
            break;
        case 'C':
            field(Matched(p, "<Var Category=\""), &BlockReader::SetFolder);
            field(Matched(p, "<Var ClipNum=\""), &BlockReader::SetClipNumber);
            break;
        case 'U':
            field(Matched(p, "<Var URL=\""), &BlockReader::SetUrl);
            break;
        case 'I':
            field(Matched(p, "<Var Image=\""), &BlockReader::SetImage);
            break;
        case 'S':
            field(Matched(p, "<Var StartAt=\""), &BlockReader::SetStartAt);
            break;
        default:
            break;
    }
    if (set == nullptr) {
        return nullptr;
    }
    char* const value = p + prefix;
    // A value with "&" may hold "&quot;", for the lexer's reading to decode.
    char* const close = FindEither(value, end, '"', '&');
    if (close == nullptr || *close == '&') {
        return nullptr;
    }
    // The text holds a NUL at end, so the byte after a quote just before it can be looked at.
    char* after = close + 1;
    if (after[0] == '/' && after != end && after[1] == '>') {
        after += 2;
    } else if (after != end && after[0] == '>') {
        after += 1;
    } else {
        return nullptr;
    }
    *close = '\0';
    (this->*set)(value, static_cast<int>(close - value));
    return after;
}

// The bytes of a streamed read not yet taken by the lexer, NUL-terminated.
class TextWindow {
public:
    explicit TextWindow(size_t chunkBytes) : capacity_(chunkBytes < 16 ? 16 : chunkBytes) {}

    bool Ok() const { return buffer_ != nullptr; }
    bool AtEnd() const { return final_; }
    // A NUL ended the text while more than NUL bytes followed it.
    bool EndedInside() const { return endedInside_; }
    char* Unread() { return begin_; }
    char* End() { return end_; }
    // The offset in the source of p, a byte of the window.
    long long OffsetOf(const char* p) const { return offset_ + (p - buffer_.get()); }
    // The lexer has taken everything before p.
    void TakenUpTo(char* p) { begin_ = p; }
    // Moves what is unread to the front and reads more after it; false when reading failed.
    bool Fill(PresetSource& source);

private:
    size_t capacity_;
    std::unique_ptr<char[]> buffer_ = Allocate(capacity_);
    char* begin_ = buffer_.get();
    char* end_ = buffer_.get();
    long long offset_ = 0;  // of buffer_[0] in the source
    bool final_ = false;
    bool endedInside_ = false;

    static std::unique_ptr<char[]> Allocate(size_t capacity) {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity + 1]);
        if (buffer != nullptr) {
            buffer[0] = '\0';
        }
        return buffer;
    }
    // Whether a byte other than NUL is among the length bytes at from, or in what the source
    // still gives.
    static bool MoreThanZeros(PresetSource& source, const char* from, size_t length);
};

bool TextWindow::Fill(PresetSource& source) {
    const size_t unread = static_cast<size_t>(end_ - begin_);
    offset_ += begin_ - buffer_.get();
    if (unread == capacity_) {
        // One tag longer than the window: make room for it.
        std::unique_ptr<char[]> bigger = Allocate(capacity_ * 2);
        if (bigger == nullptr) {
            return false;
        }
        std::memcpy(bigger.get(), begin_, unread);
        buffer_ = std::move(bigger);
        capacity_ *= 2;
    } else {
        std::memmove(buffer_.get(), begin_, unread);
    }
    begin_ = buffer_.get();
    char* const fresh = begin_ + unread;
    const size_t room = capacity_ - unread;
    const int got = source.Read(fresh, static_cast<int>(room < 0x40000000 ? room : 0x40000000));
    if (got < 0) {
        return false;
    }
    size_t length = static_cast<size_t>(got);
    if (got == 0) {
        final_ = true;
    } else if (const void* nul = std::memchr(fresh, '\0', length)) {
        // The text ends at its first NUL, as a text read whole does.
        const size_t before = static_cast<size_t>(static_cast<const char*>(nul) - fresh);
        endedInside_ = MoreThanZeros(source, fresh + before, length - before);
        length = before;
        final_ = true;
    }
    end_ = fresh + length;
    *end_ = '\0';
    return true;
}

bool TextWindow::MoreThanZeros(PresetSource& source, const char* from, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (from[i] != '\0') {
            return true;
        }
    }
    char rest[4096];
    for (;;) {
        const int got = source.Read(rest, static_cast<int>(sizeof rest));
        if (got < 0) {
            return true;  // what follows is unknown, so it is not known to be padding
        }
        if (got == 0) {
            return false;
        }
        if (std::count(rest, rest + got, '\0') != got) {
            return true;
        }
    }
}

class FileSource : public PresetSource {
public:
    explicit FileSource(FileObject& file) : file_(file) {}
    int Read(char* buffer, int size) override {
        return file_.Read(buffer, static_cast<UINT>(size));
    }

private:
    FileObject& file_;
};

}  // namespace

int ParsePresetText(FavoritesStore& store, char* text, DeleteRequests acceptDeleteRequests) {
    BlockReader block(store, acceptDeleteRequests);
    PresetLexer lexer(text);
    PresetTag tag;
    for (;;) {
        switch (lexer.Next(&tag)) {
            case kPresetEnd:
                return 1;
            case kPresetError:
            case kPresetCut:
                return 0;
            case kPresetTag:
                block.Take(tag);
                break;
        }
    }
}

PresetReadResult ReadPresetStreamResult(FavoritesStore& store, PresetSource& source,
                                        DeleteRequests acceptDeleteRequests, int chunkBytes) {
    TextWindow window(chunkBytes > 0 ? static_cast<size_t>(chunkBytes) : 1);
    if (!window.Ok()) {
        return {PresetReadEnd::kFailed, 0, 0};
    }
    BlockReader block(store, acceptDeleteRequests);
    PresetTag tag;
    for (;;) {
        if (!window.Fill(source)) {
            return {PresetReadEnd::kFailed, window.OffsetOf(window.Unread()), 0};
        }
        PresetLexer lexer(window.Unread());
        for (;;) {
            if (char* next = block.TakeWriterTag(lexer.Cursor(), window.End())) {
                lexer.GoOnFrom(next);
                window.TakenUpTo(next);
                continue;
            }
            const PresetLexResult result = lexer.Next(&tag);
            if (result == kPresetTag) {
                block.Take(tag);
                window.TakenUpTo(lexer.Cursor());
                continue;
            }
            if (result == kPresetError) {
                return {PresetReadEnd::kMalformed, window.OffsetOf(lexer.Cursor()), 0};
            }
            if (window.AtEnd()) {
                // A NUL inside the text ends it, whether or not it cut a tag.
                if (window.EndedInside()) {
                    return {PresetReadEnd::kNulInside, window.OffsetOf(window.End()),
                            result == kPresetEnd ? 1 : 0};
                }
                if (result != kPresetEnd) {
                    return {PresetReadEnd::kMalformed, window.OffsetOf(lexer.Cursor()), 0};
                }
                return {PresetReadEnd::kWhole, window.OffsetOf(window.End()), 1};
            }
            // More text may bring the next "<", or the rest of the cut tag.
            window.TakenUpTo(result == kPresetEnd ? window.End() : lexer.Cursor());
            break;
        }
    }
}

int ReadPresetStream(FavoritesStore& store, PresetSource& source,
                     DeleteRequests acceptDeleteRequests, int chunkBytes) {
    return ReadPresetStreamResult(store, source, acceptDeleteRequests, chunkBytes).wellFormed;
}

void ReserveForPresetText(FavoritesStore& store, int64_t size) {
    if (size > 0) {
        store.Reserve(static_cast<int>(size / kFewestBytesPerFavorite));
    }
}

PresetReadResult ReadPresetFileResult(FavoritesStore& store, const char* path,
                                      DeleteRequests acceptDeleteRequests) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr || file->Open(path, _O_BINARY, 0) != 0) {
        return {PresetReadEnd::kFailed, 0, 0};
    }
    ReserveForPresetText(store, file->FileSize());
    FileSource source(*file);
    const PresetReadResult result =
        ReadPresetStreamResult(store, source, acceptDeleteRequests, kFileChunkBytes);
    file->Close();
    return result;
}

int ReadPresetFile(FavoritesStore& store, const char* path, DeleteRequests acceptDeleteRequests) {
    return ReadPresetFileResult(store, path, acceptDeleteRequests).wellFormed;
}

int IsPresetText(const char* bytes, size_t size) {
    char header[kHeaderBytes + 1];
    const size_t n = size < kHeaderBytes ? size : kHeaderBytes;
    std::memcpy(header, bytes, n);
    header[n] = '\0';
    SharedString text(static_cast<const char*>(header));
    text.TrimRight();
    text.TrimLeft();
    return _strnicmp(text.Text(), "<PRESETS>", 9) == 0 ? 1 : 0;
}

int IsPresetFile(const char* path) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file == nullptr || file->Open(path, _O_BINARY, 0) != 0) {
        return 0;
    }
    char header[kHeaderBytes];
    const int got = file->Read(header, kHeaderBytes);
    file->Close();
    return got < 0 ? 0 : IsPresetText(header, static_cast<size_t>(got));
}
