/*
 * Checks the preset text format in both directions: stores are written to files whose bytes are
 * compared exactly, and texts are read into stores whose records are compared. Block and File
 * build the text for both sides, so the two must agree on one layout. ParsePresetText, which gets
 * a whole text at once, serves as the reference for the streamed reader, which must give the same
 * result and records however its source cuts the text. A read adds to what the store already
 * holds, so RemoveAll comes before a further read whose records are to be compared alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "mjplatform/crt.h"
#include "store/PresetLexer.h"
#include "store/PresetReader.h"
#include "store/PresetText.h"
#include "store/PresetWriter.h"
#include "support/FileObject.h"

namespace {

// Each entry is a complete attribute such as Title="A", quotes and escapes included, and gets a
// Var line of its own. Nothing is escaped here, so tests can spell out malformed or unusual values
// exactly as they should stand in the text.
std::string Block(const std::vector<std::string>& fields) {
    std::string text = " <Preset>\r\n";
    for (const std::string& field : fields) {
        text += "  <Var " + field + "/>\r\n";
    }
    return text + " </Preset>\r\n";
}

// An entry need not come from Block: some tests pass hand-written text or several blocks joined
// into one string.
std::string File(const std::vector<std::string>& blocks) {
    std::string text = "<Presets>\r\n";
    for (const std::string& block : blocks) {
        text += block;
    }
    return text + "</Presets>\r\n";
}

class PresetWriterTest : public ::testing::Test {
protected:
    // Goes through a real file and reads the bytes back unchanged, so the comparisons also cover
    // the CR LF line ends. A null filter writes the records of all folders.
    std::string Write(const char* folderFilter = nullptr) {
        const std::string path = dir.File("out.pre");
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't be used in a function that returns a string.
        EXPECT_EQ(1, WritePresetFile(store, path.c_str(), folderFilter, "My Favorites"));
        return ReadBytes(path);
    }

    ScratchDirectory dir;
    FavoritesStore store;
};

// The first record has no start position and gets no StartAt line, while ClipNum is written even
// when it is 0. The clip number 40000 lies above 32767, so it would come out negative if it passed
// through a signed 16-bit value.
TEST_F(PresetWriterTest, WritesHeaderBlocksAndTrailerWithCrLf) {
    store.Append(MakeFavorite({"Song", "Rock", "http://a/1.rm", "", 0, "3"}));
    store.Append(MakeFavorite({"Live", "Jazz", "rtsp://b", "p00:01:02.5", 40000, "12"}));
    EXPECT_EQ(File({Block({"Title=\"Song\"", "Category=\"Rock\"", "URL=\"http://a/1.rm\"",
                           "Image=\"3\"", "ClipNum=\"0\""}),
                    Block({"Title=\"Live\"", "Category=\"Jazz\"", "URL=\"rtsp://b\"",
                           "Image=\"12\"", "StartAt=\"p00:01:02.5\"", "ClipNum=\"40000\""})}),
              Write());
}

// Hex is written byte by byte: 82 a0, the blank 20 and A as 41 give 82a02041. The quote in the
// folder becomes 22 and needs no &quot; in this form.
TEST_F(PresetWriterTest, DoubleByteRecordsWriteTitleAndFolderInHex) {
    Favorite f = MakeFavorite({"\x82\xa0 A", "Z\"", "http://x", "", 1, "0"});
    // This flag alone selects the two hex fields; URL and Image keep their plain form.
    f.dbcs = 1;
    store.Append(f);
    EXPECT_EQ(File({Block({"DBCSTitleInHex=\"82a02041\"", "DBCSCategoryInHex=\"5a22\"",
                           "URL=\"http://x\"", "Image=\"0\"", "ClipNum=\"1\""})}),
              Write());
}

// Three records give two blocks. The marker of "Empty" is written with empty Title, URL and Image
// so that an empty folder survives, while the marker of "My Favorites", the name handed to the
// writer, is left out.
TEST_F(PresetWriterTest, QuotesAreEscapedAndMarkersOfOtherFoldersWritten) {
    store.Append(MakeFavorite({"a\"b", "Rock", "http://q?\"x\"", "", 0, "1"}));
    store.Append(MakeFavorite({"", "Empty", ""}));
    store.Append(MakeFavorite({"", "My Favorites", ""}));
    EXPECT_EQ(File({Block({"Title=\"a&quot;b\"", "Category=\"Rock\"",
                           "URL=\"http://q?&quot;x&quot;\"", "Image=\"1\"", "ClipNum=\"0\""}),
                    Block({"Title=\"\"", "Category=\"Empty\"", "URL=\"\"", "Image=\"\"",
                           "ClipNum=\"0\""})}),
              Write());
}

// The filter is given as "jazz" and the record says "Jazz", so the folder name is matched without
// regard to letter case, and the record's own spelling is what gets written.
TEST_F(PresetWriterTest, FolderFilterWritesOnlyThatFolder) {
    store.Append(MakeFavorite({"A", "Rock", "http://a", "", 0, "1"}));
    store.Append(MakeFavorite({"B", "Jazz", "http://b", "", 0, "1"}));
    EXPECT_EQ(File({Block({"Title=\"B\"", "Category=\"Jazz\"", "URL=\"http://b\"", "Image=\"1\"",
                           "ClipNum=\"0\""})}),
              Write("jazz"));
}

// Success with nothing to write means that no file is left, not that a file with an empty Presets
// element is. The empty directory listing covers the old file and a temporary one at the same
// time.
TEST_F(PresetWriterTest, NothingToWriteRemovesTheFileAndLeavesNoTemporary) {
    const std::string path = dir.File("out.pre");
    WriteBytes(path, "old");
    EXPECT_EQ(1, WritePresetFile(store, path.c_str(), nullptr, "My Favorites"));
    EXPECT_TRUE(dir.Names().empty());

    // A store can hold a record and still have nothing to write: the marker of the default folder
    // yields no block, so the file goes away just as it does for an empty store.
    store.Append(MakeFavorite({"", "My Favorites", ""}));
    WriteBytes(path, "old");
    EXPECT_EQ(1, WritePresetFile(store, path.c_str(), nullptr, "My Favorites"));
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PresetWriterTest, ReplacesAReadOnlyFileAndLeavesItWritable) {
    const std::string path = dir.File("out.pre");
    WriteBytes(path, "old");
    // Without the owner's write permission a plain open for writing would normally fail, so the
    // writer has to get past the old file's permissions.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    store.Append(MakeFavorite({"A", "Rock", "http://a", "", 0, "1"}));
    EXPECT_NE("old", Write());
    // A single name in the directory shows that the replacement left no temporary file beside the
    // result.
    EXPECT_EQ(std::vector<std::string>{"out.pre"}, dir.Names());
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_NE(std::filesystem::perms::none, perms & std::filesystem::perms::owner_write);
}

TEST_F(PresetWriterTest, LinesAndBlocksThroughATextModeFile) {
    const std::string path = dir.File("lines.pre");
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    ASSERT_EQ(S_OK, file->Create(path.c_str(), _S_IREAD | _S_IWRITE, 0));
    // The return value counts characters before the text mode expands line ends: "<Presets>\n" is
    // 10, although 11 bytes reach the file.
    EXPECT_EQ(10, WriteLine(file.get(), "<Presets>\n", nullptr));
    // WriteLine puts the value in as it is, so the quote in a"b is not escaped; escaping is up to
    // the caller. The 19 counts the filled-in line with its single \n.
    EXPECT_EQ(19, WriteLine(file.get(), "  <Var URL=\"%s\"/>\n", "a\"b"));
    EXPECT_EQ(1, WritePreset(file.get(), MakeFavorite({"T", "F", "u", "l", 9, "2"})));
    file->Close();
    EXPECT_EQ("<Presets>\r\n  <Var URL=\"a\"b\"/>\r\n" +
                  Block({"Title=\"T\"", "Category=\"F\"", "URL=\"u\"", "Image=\"2\"",
                         "StartAt=\"l\"", "ClipNum=\"9\""}),
              ReadBytes(path));
    EXPECT_EQ(-1, WriteLine(file.get(), "x\n", nullptr));  // closed
    // The two report failure differently: WriteLine returns -1, since 0 could be a character
    // count, and WritePreset returns 0 as opposed to its 1 for success.
    EXPECT_EQ(0, WritePreset(file.get(), MakeFavorite({"T", "F", "u"})));
}

TEST(PresetTextTest, HexAndQuoteCodings) {
    EXPECT_STREQ("41ff7a", HexEncode("A\xffz").Text());
    EXPECT_STREQ("A\xffz", HexDecode("41ff7a").Text());
    // The pieces join into 4100423, read as the pairs 41, 00 and 42 and a lone 3. The pair 00 is
    // passed over instead of ending the text, so B still follows A, and the lone digit is dropped.
    EXPECT_STREQ("AB", HexDecode("41004"
                                 "2"
                                 "3")
                           .Text());  // a 0 pair adds nothing; odd digit
    EXPECT_STREQ("a&quot;&quot;b", EscapeQuotes("a\"\"b").Text());
    // Only &quot; is turned back. &amp; and &lt; stay as written, matching the writer side, where
    // quotes are what gets escaped.
    EXPECT_STREQ("a\"b&amp;&lt;", UnescapeQuotes("a&quot;b&amp;&lt;").Text());
}

// ---- Reading

class PresetReaderTest : public ::testing::Test {
protected:
    // Takes the text by value because ParsePresetText works on a writable buffer. Each call parses
    // a copy of its own, and a test can pass the same string twice.
    int Parse(std::string text, DeleteRequests acceptDeleteRequests = kIgnoreDeleteRequests) {
        return ParsePresetText(store, text.data(), acceptDeleteRequests);
    }
    // Next returns the record at the position and moves the position on, so the loop skips index
    // records and the last call returns the wanted one. An index past the end gives null. The
    // record belongs to the store, so don't keep the pointer across RemoveAll.
    const Favorite* At(int index) {
        ListPosition pos = store.HeadPosition();
        for (int i = 0; i < index && pos != nullptr; ++i) {
            store.Next(&pos);
        }
        return pos == nullptr ? nullptr : store.Next(&pos);
    }

    // Declared before the store, which is given its address: members are destroyed in reverse
    // order, so the owner outlives the store.
    RecordingOwner owner;
    FavoritesStore store{&owner};
};

TEST_F(PresetReaderTest, ReadsWhatTheWriterWrites) {
    // Surrounding blanks are trimmed from plain values, so "  Song " becomes "Song". The hex
    // fields of the second block decode to raw bytes and also set dbcs, which stays 0 for the
    // first block with its plain fields.
    ASSERT_EQ(1, Parse(File({Block({"Title=\"  Song \"", "Category=\"Rock\"", "URL=\"http://a\"",
                                    "Image=\"3\"", "StartAt=\"p01:00.0\"", "ClipNum=\"2\""}),
                             Block({"DBCSTitleInHex=\"82a0\"", "DBCSCategoryInHex=\"4a\"",
                                    "URL=\" http://b\r\n\"", "Image=\"1\"", "ClipNum=\"0\""})})));
    ASSERT_EQ(2, store.Count());
    const Favorite* a = At(0);
    EXPECT_STREQ("Song", a->title.Text());
    EXPECT_STREQ("Rock", a->folder.Text());
    EXPECT_STREQ("3", a->image.Text());
    EXPECT_STREQ("p01:00.0", a->startAt.Text());
    EXPECT_EQ(2, a->clipNumber);
    EXPECT_EQ(0, a->dbcs);
    const Favorite* b = At(1);
    EXPECT_STREQ("\x82\xa0", b->title.Text());
    EXPECT_STREQ("J", b->folder.Text());
    EXPECT_STREQ("http://b", b->url.Text());  // carriage returns become spaces, then trimmed
    EXPECT_EQ(1, b->dbcs);
    EXPECT_EQ(0, owner.notifications);  // favorites are added silently
}

TEST_F(PresetReaderTest, ToleratesOrderCaseQuotesAndExtraLines) {
    // No white space between the tags, mixed letter case, single quotes and fields in an unusual
    // order must all read like the writer's layout. The Title inside Unknown has no effect, since
    // fields are taken from Var tags.
    ASSERT_EQ(1, Parse("<presets><preset>"
                       "<VAR url='http://a'/><var Other=\"x\"/><Var Image=\"1\" Title=\"no\"/>"
                       "<vAr title='T'/><var CATEGORY='C'/>"
                       "<Unknown Title=\"ignored\"/></preset></presets>"));
    ASSERT_EQ(1, store.Count());
    EXPECT_STREQ("T", At(0)->title.Text());
    EXPECT_STREQ("C", At(0)->folder.Text());
    EXPECT_STREQ("1", At(0)->image.Text());  // only the first attribute of a Var counts
}

TEST_F(PresetReaderTest, ClipNumberAndDbcsCarryIntoTheNextBlock) {
    // The second block has no ClipNum line and ends up with the 7 of the block before it. In the
    // third, digits are read up to the x, and 65537 - 65536 leaves 1.
    ASSERT_EQ(1,
              Parse(File(
                  {Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u1\"", "ClipNum=\"7\""}),
                   Block({"Title=\"B\"", "Category=\"F\"", "URL=\"u2\""}),
                   Block({"Title=\"C\"", "Category=\"F\"", "URL=\"u3\"", "ClipNum=\"65537x\""})})));
    EXPECT_EQ(7, At(1)->clipNumber);
    EXPECT_EQ(1, At(2)->clipNumber);  // truncated to 16 bits
}

TEST_F(PresetReaderTest, DeleteRequestsAreSkippedInTheUsersFileAndKeptInAnImport) {
    const std::string text =
        File({Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u\"", "Action=\"delete\""}),
              Block({"Title=\"B\"", "Category=\"F\"", "URL=\"u\"", "Action=\"Keep\""})});
    // In this mode a block that asks for deletion adds no record at all. Any other action, such as
    // "Keep", leaves the block an ordinary favorite.
    ASSERT_EQ(1, Parse(text, kIgnoreDeleteRequests));
    EXPECT_EQ(std::vector<std::string>{"B|F|u"}, Records(store));
    store.RemoveAll();
    // Now the same block does become a record, with deleteRequested set, so that whoever handles
    // the import can act on it.
    ASSERT_EQ(1, Parse(text, kHonorDeleteRequests));
    ASSERT_EQ(2, store.Count());
    EXPECT_EQ(1, At(0)->deleteRequested);
    EXPECT_EQ(0, At(1)->deleteRequested);
}

TEST_F(PresetReaderTest, FieldNamesAndTheDeleteActionMatchInAnyCaseButOnlyWhole) {
    struct Case {
        const char* action;
        int deleteRequested;
    };
    // Letter case is free, but the length must match exactly. The blank in "delete " counts, so an
    // action is not trimmed the way titles and URLs are, and "de1ete" has a digit one in place of
    // the l.
    const Case actions[] = {{"delete", 1},  {"DELETE", 1},  {"dElEtE", 1}, {"delet", 0},
                            {"deletes", 0}, {"delete ", 0}, {"de1ete", 0}, {"", 0}};
    for (const Case& c : actions) {
        // Names the action in failure messages, which would otherwise look the same for each round
        // of the loop.
        SCOPED_TRACE(c.action);
        store.RemoveAll();
        ASSERT_EQ(1, Parse(File({Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u\"",
                                        std::string("Action=\"") + c.action + "\""})}),
                           kHonorDeleteRequests));
        ASSERT_EQ(1, store.Count());
        EXPECT_EQ(c.deleteRequested, At(0)->deleteRequested);
    }

    // Names one letter short or long, or with a letter changed, are other fields.
    store.RemoveAll();
    // The second block mixes near misses with real fields. Titles, Categor, Imagf and StartAr must
    // not set anything, so title C and folder H come from the correctly spelled lines, and image
    // and start position stay empty instead of keeping the first block's 7 and p1.
    ASSERT_EQ(
        1, Parse(File({Block({"TITLE=\"A\"", "CaTeGoRy=\"F\"", "uRl=\"u\"", "IMAGE=\"7\"",
                              "startat=\"p1\"", "CLIPNUM=\"2\""}),
                       Block({"Titles=\"B\"", "Categor=\"G\"", "Category=\"H\"", "URL=\"v\"",
                              "Imagf=\"8\"", "StartAr=\"p2\"", "Title=\"C\"", "ClipNu=\"3\""})})));
    ASSERT_EQ(2, store.Count());
    EXPECT_EQ((std::vector<std::string>{"A|F|u", "C|H|v"}), Records(store));
    EXPECT_STREQ("7", At(0)->image.Text());
    EXPECT_STREQ("p1", At(0)->startAt.Text());
    EXPECT_EQ(2, At(0)->clipNumber);
    EXPECT_STREQ("", At(1)->image.Text());
    EXPECT_STREQ("", At(1)->startAt.Text());
}

TEST_F(PresetReaderTest, BlocksWithoutFolderOrUrlAreDroppedAndMarkersKept) {
    // A missing URL line and an empty URL are different things: without the line the block is
    // dropped, while an empty title together with an empty URL makes a folder marker. A block
    // without a Category has no folder to go to and is dropped too.
    ASSERT_EQ(1, Parse(File({Block({"Title=\"NoFolder\"", "URL=\"u\""}),
                             Block({"Title=\"NoUrl\"", "Category=\"F\""}),
                             Block({"Title=\"\"", "Category=\"Marker\"", "URL=\"\""})})));
    EXPECT_EQ(std::vector<std::string>{"|Marker|"}, Records(store));
    EXPECT_EQ(1, owner.notifications);  // a marker is added with notification
}

TEST_F(PresetReaderTest, MalformedTagStopsReadingAndKeepsEarlierBlocks) {
    const std::string good = Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u\""});
    const std::string later = Block({"Title=\"B\"", "Category=\"F\"", "URL=\"v\""});
    // An attribute value must stand in quotes. Reading stops at the bad tag with result 0: the
    // block it stands in is not added and the one after it is never reached, but the favorite read
    // before stays in the store.
    EXPECT_EQ(0, Parse("<Presets>" + good + " <Preset><Var Title=unquoted/>" + later));
    EXPECT_EQ(std::vector<std::string>{"A|F|u"}, Records(store));

    // Text that ends inside a tag.
    const std::vector<std::string> cut = {
        "<Var Title\"x\"/>", "<Var Title=\"open/>", "<Var Title=\"x\"",
        "<Var Title=  ",     "<Var Title",          "<Var",
    };
    // Each cut leaves the tag unfinished at another point: before the equals sign, inside the
    // value, after it, or within the name. All of them count as malformed, not as a normal end of
    // the text.
    for (const std::string& tag : cut) {
        store.RemoveAll();
        EXPECT_EQ(0, Parse("<Presets>" + good + " <Preset>" + tag)) << tag;
        EXPECT_EQ(std::vector<std::string>{"A|F|u"}, Records(store)) << tag;
    }
    // Builds one tag with the 51 attributes a0 to a50, more than a tag may carry. That is treated
    // like any other malformed tag.
    std::string many = "<Var";
    for (int i = 0; i < 51; ++i) {
        many += " a" + std::to_string(i) + "='1'";
    }
    store.RemoveAll();
    // There is no Presets element around this text, and the first block is read all the same.
    EXPECT_EQ(0, Parse(good + many + ">"));
    EXPECT_EQ(1, store.Count());
}

TEST_F(PresetReaderTest, TextWithoutTagsIsCompleteAndEmpty) {
    // Result 1 means the text was read to its end without a malformed tag, not that anything was
    // found.
    EXPECT_EQ(1, Parse("just some text, no tags at all"));
    EXPECT_EQ(1, Parse(""));
    EXPECT_TRUE(store.IsEmpty());
}

TEST_F(PresetReaderTest, ValuesOverTheLimitsAreIgnoredAfterDecoding) {
    // 256 quotes written as &quot; take 6 * 256 = 1536 characters in the text. The URL is kept, so
    // its length is judged after decoding.
    const std::string quotes(256, '"');
    std::string escaped;
    for (char c : quotes) {
        escaped += c == '"' ? "&quot;" : std::string(1, c);
    }
    // The second Title has 257 characters and is ignored, which leaves the earlier value in place
    // instead of clearing or shortening it.
    ASSERT_EQ(1, Parse(Block({"Title=\"kept\"", "Title=\"" + std::string(257, 'x') + "\"",
                              "Category=\"F\"", "URL=\"" + escaped + "\""})));
    ASSERT_EQ(1, store.Count());
    EXPECT_STREQ("kept", At(0)->title.Text());
    EXPECT_EQ(quotes, At(0)->url.Text());
}

// A text handed out a few bytes at a time, failing after failAfter reads when that is set.
class PieceSource : public PresetSource {
public:
    // A failAfter of -1 means that no read fails. Otherwise it is the number of reads that succeed
    // before the failing one, so 0 makes the very first read fail.
    PieceSource(std::string text, int piece, int failAfter = -1)
        : text_(std::move(text)), piece_(piece), failAfter_(failAfter) {}
    int Read(char* buffer, int size) override {
        // The count goes up only when a failure is set. Just one read fails: with failAfter 1 the
        // second read returns -1 and a third would deliver text again, so a reader that went on
        // after the failure would show up in the records.
        if (failAfter_ >= 0 && reads_++ == failAfter_) {
            return -1;
        }
        // The smallest of what is left, what the buffer takes and the piece size. Once the text is
        // used up this is 0, which tells the reader that the end is reached. size must not be
        // negative, since the cast would turn it into a huge number.
        const size_t n =
            std::min({text_.size() - at_, static_cast<size_t>(size), static_cast<size_t>(piece_)});
        // Copies n characters and adds no NUL, so the reader has to go by the returned count.
        text_.copy(buffer, n, at_);
        at_ += n;
        return static_cast<int>(n);
    }

private:
    std::string text_;
    int piece_;
    int failAfter_;
    int reads_ = 0;
    size_t at_ = 0;
};

TEST(PresetStreamTest, ReadsInPiecesWhatAWholeReadReads) {
    const std::string good = Block({"Title=\"A\"", "Category='F'", "URL=\"u\"", "ClipNum=\"3\""});
    // Besides well-formed text, these hold the places where a cut could change the outcome: an
    // overlong value, a bare attribute, a malformed tag, an unfinished tag, a NUL and text without
    // tags.
    const std::string texts[] = {
        File({good,
              Block({"Title=\"" + std::string(300, 'x') + "\"", "Category=\"G\"", "URL=\"v\""}),
              Block({"Title=\"B\"", "Category=\"G\"", "URL=\"w\""})}),
        "<Presets>" + good + "<a b> <c d=\"1\">" + good,  // a value found past the tag's ">"
        "<Presets>" + good + " <Preset><Var Title=unquoted/>" + good,  // malformed
        "<Presets>" + good + " <Preset><Var Title=\"cut",              // ends inside a tag
        "<Presets>" + good + std::string(1, '\0') + good,              // ends at its first NUL
        "no tags at all",
    };
    for (const std::string& text : texts) {
        FavoritesStore whole;
        // The whole read may change its buffer, so it gets a copy and text stays intact for the
        // streamed reads and the failure messages.
        std::string copy = text;
        const int expected = ParsePresetText(whole, copy.data(), kIgnoreDeleteRequests);
        // With a piece of 1, every tag, name and value is split at every character. The larger
        // sizes move the cuts along, so different parts of the text meet a boundary.
        for (int piece = 1; piece <= 40; ++piece) {
            PieceSource source(text, piece);
            FavoritesStore streamed;
            EXPECT_EQ(expected, ReadPresetStream(streamed, source, kIgnoreDeleteRequests, piece))
                << piece << text;
            EXPECT_EQ(Records(whole), Records(streamed)) << piece << text;
        }
    }
}

// Every field of every record, for comparing two reads.
std::vector<std::string> AllFields(const FavoritesStore& store) {
    std::vector<std::string> fields;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        const Favorite* f = store.Next(&pos);
        fields.push_back(std::string(f->title) + "|" + f->folder.Text() + "|" + f->url.Text() +
                         "|" + f->image.Text() + "|" + f->startAt.Text() + "|" +
                         std::to_string(f->clipNumber) + "|" + std::to_string(f->dbcs) + "|" +
                         std::to_string(f->deleteRequested));
    }
    return fields;
}

// A streamed read takes the lines a writer writes without the general tag reading; lines that
// only look like them must still come out as that reading makes them.
TEST(PresetStreamTest, ReadsWriterLinesAndTheirLookalikesAsAWholeReadDoes) {
    // The image is "07" on purpose: it must stay text, since a trip through a number would turn it
    // into 7.
    const std::string writer = Block({"Title=\"Song\"", "Category=\"Rock\"", "URL=\"http://a\"",
                                      "Image=\"07\"", "StartAt=\"p00:01:02.3\"", "ClipNum=\"2\""});
    const std::string texts[] = {
        File({writer, writer,
              Block({"Title=\"Song\"", "Category=\"Rock\"", "URL=\"http://b\"", "Image=\"7\"",
                     "ClipNum=\"65537\""})}),
        // Quotes and ampersands in values, fields closed by ">" alone, other spellings.
        File(
            {Block({"Title=\"a &quot;b&quot;\"", "Category=\"R&amp;B\"",
                    "URL=\"http://a?x=1&y=&quot;2\"", "Image=\"1&quot;\"", "ClipNum=\"1&2\""}),
             " <Preset>\r\n  <Var Title=\"Open\">\r\n  <Var Category=\"F\">\r\n"
             "  <Var URL=\"u\" >\r\n  <Var url=\"v\"/>\r\n </Preset>\r\n",
             Block({"TITLE=\"Caps\"", "category='Quoted'", "URL=\"w\"", "Title=\"x\" Image=\"2\""}),
             Block({"Title=\"  Spaced  \"", "Category=\" Padded \"", "URL=\" u \"", "Image=\"123\"",
                    "StartAt=\"\"", "Action=\"delete\""})}),
        // Texts too long for their fields, a value running past the line, a tag cut at the end.
        File({Block({"Title=\"" + std::string(300, 't') + "\"", "Category=\"F\"", "URL=\"u\""}),
              Block({"Title=\"T\"", "Category=\"" + std::string(70, 'c') + "\"", "URL=\"u\""}),
              " <Preset>\r\n  <Var Title=\"multi\r\nline\"/>\r\n  <Var Category=\"F\"/>"
              "<Var URL=\"u\"/></Preset><Preset>"}) +
            "  <Var Title=\"cut\"/",
        "<Presets>" + writer + " <Preset>\r\n  <Var Title=\"T\"/>\r\n  <Var URL=\"u",
    };
    for (const std::string& text : texts) {
        FavoritesStore whole;
        std::string copy = text;
        const int expected = ParsePresetText(whole, copy.data(), kHonorDeleteRequests);
        // The first size delivers the whole text in one read. The sizes from 1 to 60 then cut the
        // writer's lines at many different places, where a shortcut for whole lines has to give
        // way to the general reading.
        std::vector<int> pieces = {static_cast<int>(text.size()) + 1, 4096};
        for (int piece = 1; piece <= 60; ++piece) {
            pieces.push_back(piece);
        }
        for (const int piece : pieces) {
            PieceSource source(text, piece);
            FavoritesStore streamed;
            EXPECT_EQ(expected, ReadPresetStream(streamed, source, kHonorDeleteRequests, piece))
                << piece << text;
            EXPECT_EQ(AllFields(whole), AllFields(streamed)) << piece << text;
        }
    }
    // Two of the texts checked against what they say.
    FavoritesStore store;
    PieceSource source(texts[0], 4096);
    ASSERT_EQ(1, ReadPresetStream(store, source, kIgnoreDeleteRequests, 4096));
    // The first block stands twice in the text but comes out as one record. The last block has no
    // StartAt and gets an empty one, not that of the block before, and its clip number 65537 is
    // cut to 1.
    EXPECT_EQ((std::vector<std::string>{"Song|Rock|http://a|07|p00:01:02.3|2|0|0",
                                        "Song|Rock|http://b|7||1|0|0"}),
              AllFields(store));
    FavoritesStore coded;
    PieceSource codedSource(texts[1], 4096);
    ASSERT_EQ(1, ReadPresetStream(coded, codedSource, kIgnoreDeleteRequests, 4096));
    // Guards the [0] below, which would reach past the end of an empty vector.
    ASSERT_FALSE(AllFields(coded).empty());
    // Only &quot; is decoded, so R&amp;B keeps its entity and a bare & in the URL is left alone.
    // The clip number "1&2" is read up to the first character that is no digit, giving 1.
    EXPECT_EQ("a \"b\"|R&amp;B|http://a?x=1&y=\"2|1\"||1|0|0", AllFields(coded)[0]);
}

TEST(PresetStreamTest, AFailingReadStopsWithTheBlocksReadBefore) {
    const std::string block = Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u\""});
    // The opening line takes 11 bytes, so a first piece of block.size() + 20 bytes ends 9 bytes
    // into the second block. The next read fails, leaving exactly one complete block.
    PieceSource source(File({block, block + block}), static_cast<int>(block.size()) + 20, 1);
    FavoritesStore store;
    EXPECT_EQ(0, ReadPresetStream(store, source, kIgnoreDeleteRequests, 4096));
    EXPECT_EQ(std::vector<std::string>{"A|F|u"}, Records(store));
}

// Whether the reading reached the end of the text decides whether saving may replace the file,
// so the result tells a NUL inside the text from one that only pads its end.
TEST(PresetStreamTest, TheResultSaysWhetherTheWholeTextWasRead) {
    const std::string block = Block({"Title=\"A\"", "Category=\"F\"", "URL=\"u\""});
    const std::string head = "<Presets>" + block;
    // Built from a count and a character because a literal "\0" converted to std::string would end
    // at its first NUL and be empty.
    const std::string nul(1, '\0');
    // stoppedAt is an offset in bytes from the start of the text, where 0 stands for "not checked
    // exactly". NULs that only pad the end still count as a whole read, and the offset then points
    // at the first of them. With the NUL inside a tag, the 16 are the characters of " <Preset><Var
    // Ti".
    const struct {
        std::string text;
        PresetReadEnd end;
        size_t stoppedAt;
    } cases[] = {
        {File({block}), PresetReadEnd::kWhole, File({block}).size()},
        {File({block}) + std::string(4096, '\0'), PresetReadEnd::kWhole, File({block}).size()},
        {head + nul + block + "</Presets>", PresetReadEnd::kNulInside, head.size()},
        {head + std::string(4096, '\0') + block, PresetReadEnd::kNulInside, head.size()},
        {head + nul + nul + "x", PresetReadEnd::kNulInside, head.size()},
        {head + " <Preset><Var Ti" + nul + "tle=\"A\"/>", PresetReadEnd::kNulInside,
         head.size() + 16},  // inside a tag
        // Stopped somewhere inside the bad tag.
        {head + " <Preset><Var Title=unquoted/>" + block, PresetReadEnd::kMalformed, 0},
        {head + " <Preset><Var Title=\"cut", PresetReadEnd::kMalformed, 0},
    };
    for (const auto& c : cases) {
        // With 7 the NUL and what follows it arrive in different reads, so the reader can't decide
        // between padding and a NUL inside from one piece alone.
        for (int piece : {7, 4096}) {
            FavoritesStore store;
            PieceSource source(c.text, piece);
            const PresetReadResult result =
                ReadPresetStreamResult(store, source, kIgnoreDeleteRequests, 64);
            EXPECT_EQ(c.end, result.end) << piece << c.text;
            if (c.stoppedAt != 0) {
                EXPECT_EQ(static_cast<long long>(c.stoppedAt), result.stoppedAt) << piece << c.text;
            } else {
                // A malformed tag has no single natural offset, so the position only has to lie
                // behind the good block and before the end of the text.
                EXPECT_GT(result.stoppedAt, static_cast<long long>(head.size())) << piece;
                EXPECT_LT(result.stoppedAt, static_cast<long long>(c.text.size())) << piece;
            }
            // The same single record is expected in every case: whatever follows the stopping
            // point must not be added, even where it is a well-formed block.
            EXPECT_EQ(std::vector<std::string>{"A|F|u"}, Records(store)) << piece << c.text;
        }
    }
    FavoritesStore store;
    PieceSource failing(File({block, block + block}), static_cast<int>(block.size()) + 20, 1);
    // The plain ReadPresetStream returns 0 both for a failed read and for a malformed text; this
    // result keeps the two apart.
    EXPECT_EQ(PresetReadEnd::kFailed,
              ReadPresetStreamResult(store, failing, kIgnoreDeleteRequests, 4096).end);
}

TEST(PresetLexerTest, SplitsTagsAndAttributesInPlace) {
    // Text before the first tag is skipped, and blanks are allowed after "<" and around "=". The
    // ">" in 'x>y' stands in quotes and doesn't end the tag. The string has to outlive the lexer,
    // which is given its buffer.
    std::string text = "junk < /End >< Var  a = 'x>y' b=\"\"/><_n.1-2 ?>";
    PresetLexer lexer(text.data());
    PresetTag tag;
    ASSERT_EQ(kPresetTag, lexer.Next(&tag));
    // kind is 1 for an end tag and 0 for a start tag.
    EXPECT_EQ(1, tag.kind);
    EXPECT_STREQ("End", tag.name);
    EXPECT_EQ(0, tag.open);
    ASSERT_EQ(kPresetTag, lexer.Next(&tag));
    EXPECT_EQ(0, tag.kind);
    EXPECT_STREQ("Var", tag.name);
    EXPECT_EQ(0, tag.open);
    ASSERT_EQ(2, tag.attributeCount);
    EXPECT_STREQ("a", tag.attributeNames[0]);
    EXPECT_STREQ("x>y", tag.attributeValues[0]);
    EXPECT_STREQ("b", tag.attributeNames[1]);
    EXPECT_STREQ("", tag.attributeValues[1]);
    ASSERT_EQ(kPresetTag, lexer.Next(&tag));
    EXPECT_STREQ("_n.1-2", tag.name);
    // open is 1 only here, as this tag is closed neither by "/>" nor by being an end tag. The "?"
    // before its ">" is passed over and yields no attribute.
    EXPECT_EQ(1, tag.open);
    EXPECT_EQ(0, tag.attributeCount);
    EXPECT_EQ(kPresetEnd, lexer.Next(&tag));
}

TEST(IsPresetTextTest, RecognisesTheHeaderAfterWhiteSpaceInAnyCase) {
    // The header needs its closing ">", and only white space may come before it. After 250 blanks
    // it is no longer recognised, so the search covers just the start of the data.
    const struct {
        std::string bytes;
        int expected;
    } cases[] = {
        {"<Presets>\r\n", 1},
        {" \t\r\n<PRESETS>", 1},
        {"<presets", 0},
        {"<Preset>", 0},
        {"", 0},
        {"x<Presets>", 0},
        {std::string(250, ' ') + "<Presets>", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, IsPresetText(c.bytes.data(), c.bytes.size())) << c.bytes;
    }
}

TEST(PresetFileTest, MissingFilesAreNeitherPresetFilesNorReadable) {
    ScratchDirectory dir;
    FavoritesStore store;
    store.Append(MakeFavorite({"Kept", "F", "u"}));
    EXPECT_EQ(0, IsPresetFile(dir.File("none.pre").c_str()));
    // A file that can't be opened gives 0 and leaves the store as it was; the record added before
    // must still be there.
    EXPECT_EQ(0, ReadPresetFile(store, dir.File("none.pre").c_str(), kIgnoreDeleteRequests));
    EXPECT_EQ(std::vector<std::string>{"Kept|F|u"}, Records(store));

    // The text breaks off after an opened Preset and still counts, as only the header is looked
    // at. Both files share one extension, so the content decides.
    WriteBytes(dir.File("yes.fvx"), "\r\n  <presets>\r\n <Preset>");
    WriteBytes(dir.File("no.fvx"), "<Preset>");
    EXPECT_EQ(1, IsPresetFile(dir.File("yes.fvx").c_str()));
    EXPECT_EQ(0, IsPresetFile(dir.File("no.fvx").c_str()));
}

}  // namespace
