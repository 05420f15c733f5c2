// The playlist and bookmark readers on small files written by the tests: which entries, titles,
// absolute locations and start positions each format gives, what the readers refuse, and that
// what the writers write reads back the same, through the readers and through the desktop's
// playlist library itself.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <totem-pl-parser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "playlists/FileKind.h"
#include "playlists/M3uOptions.h"
#include "playlists/PlaylistFile.h"
#include "playlists/PlaylistWriters.h"
#include "playlists/TotemReader.h"

namespace {

// What a test expects of one entry. An entry without a start position can leave startMs out,
// because the default of -1 is the value such an entry is expected to carry.
struct Expected {
    std::string title;
    std::string url;
    // In milliseconds, so "start-time=75.5" in a playlist is expected here as 75500.
    long long startMs = -1;
};

// GoogleTest builds a new fixture for each test, so each test starts with an empty directory of
// its own, which QTemporaryDir removes together with its files when the test ends.
class ReadersTest : public ::testing::Test {
protected:
    std::string Dir() const { return directory_.path().toStdString(); }
    // Puts the bytes in the test's directory and returns the full path, ready to hand to a reader.
    // The name may hold a subdirectory, and writing the same name again replaces the earlier file.
    std::string Write(const std::string& name, const std::string& bytes) {
        const QString path = directory_.filePath(QString::fromStdString(name));
        // QFile does not create directories, so a name like "sub/rel.m3u" could not be opened
        // without this step.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Without QIODevice::Text the bytes go out untranslated, which the cases with CR LF, a
        // stray carriage return or NUL bytes depend on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The size is passed because some cases hold NUL bytes, where a C string would end early.
        // The file is flushed and closed when it goes out of scope at the return, before the
        // caller reads it back.
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    QTemporaryDir directory_;
};

// Compares a read file with the expected entries in order. The assertions that stop do so by
// returning from this function only, so the calling test carries on with its next case; that is
// why the context goes into the messages.
void ExpectEntries(const ImportFile& file, const std::vector<Expected>& expected,
                   const std::string& context) {
    ASSERT_TRUE(file.read.ok) << context << ": " << file.read.error;
    // The entries of group 0 are taken next, so a result with no group has to stop here. A second
    // group would be an error too: these playlists are flat.
    ASSERT_EQ(file.read.contents.groups.size(), 1u) << context;
    const std::vector<PlaylistEntry>& entries = file.read.contents.groups[0].entries;
    // The loop indexes both lists by the same number, so they must be equally long before it
    // starts.
    ASSERT_EQ(entries.size(), expected.size()) << context;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].title, expected[i].title) << context << " entry " << i;
        EXPECT_EQ(entries[i].url, expected[i].url) << context << " entry " << i;
        EXPECT_EQ(entries[i].startMs, expected[i].startMs) << context << " entry " << i;
    }
}

// One playlist to write and read back. The file name is part of the case, as some names are meant
// to disagree with the content, and an empty playlistTitle means that the read title must be
// empty.
struct PlaylistCase {
    const char* name;
    const char* file;
    std::string bytes;
    FileKind kind;
    std::string playlistTitle;
    // "$DIR" in a url stands for the directory the playlist lies in.
    std::vector<Expected> entries;
    bool sameFromBytes = true;  // false: "../" climbs out of the private copy
};

// Fills in the directory, which is known only once the test runs: with "/tmp/x", "$DIR/b.ogg"
// becomes "/tmp/x/b.ogg". Only the first "$DIR" is replaced, and text without one comes back
// unchanged.
std::string Expand(std::string text, const std::string& dir) {
    const size_t at = text.find("$DIR");
    if (at != std::string::npos) {
        // 4 is the length of "$DIR".
        text.replace(at, 4, dir);
    }
    return text;
}

// Goes through the formats with one small file per rule: the kind, the playlist's title and the
// entries must match, with relative locations made absolute and file URLs turned into decoded
// paths, while the percent signs of web addresses stay as they are.
TEST_F(ReadersTest, PlaylistsGiveTheirEntries) {
    const std::vector<PlaylistCase> cases = {
        {"m3u8 with titles, durations and VLC start times",
         "radio.m3u8",
         "#EXTM3U\n#EXTINF:123,Radio One\n#EXTVLCOPT:start-time=75.5\nhttp://r.example/one\n"
         "#EXTINF:-1,Radio Two\nhttp://r.example/two\n",
         FileKind::M3u,
         "",
         {{"Radio One", "http://r.example/one", 75500}, {"Radio Two", "http://r.example/two"}}},
        {"EXTINF without a duration",
         "short.m3u",
         "#EXTM3U\n#EXTINF:,Bare\nhttp://x.example/a\n",
         FileKind::M3u,
         "",
         {{"Bare", "http://x.example/a"}}},
        {"relative paths against the playlist's directory",
         "sub/rel.m3u",
         "#EXTM3U\nclips/a.ogg\n../b.ogg\n/srv/abs.ogg\n",
         FileKind::M3u,
         "",
         {{"", "$DIR/sub/clips/a.ogg"}, {"", "$DIR/b.ogg"}, {"", "/srv/abs.ogg"}},
         false},
        {"file and percent-encoded URLs",
         "urls.m3u",
         "file:///srv/My%20Clip.ogg\nhttp://h.example/a%20b?x=1\n",
         FileKind::M3u,
         "",
         {{"", "/srv/My Clip.ogg"}, {"", "http://h.example/a%20b?x=1"}}},
        {"UTF-8 with a byte order mark and CR LF",
         "bom.m3u8",
         "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:10,Caf\xC3\xA9\r\n#EXTVLCOPT:start-time=3\r\n"
         "local.ogg\r\n",
         FileKind::M3u,
         "",
         {{"Caf\xC3\xA9", "$DIR/local.ogg", 3000}}},
        {"Latin-1 titles become UTF-8",
         "latin.m3u",
         "#EXTM3U\n#EXTINF:10,Caf\xE9\nhttp://l/1\n",
         FileKind::M3u,
         "",
         {{"Caf\xC3\xA9", "http://l/1"}}},
        {"m3u told by its content, whatever its name",
         "list.txt",
         "#EXTM3U\n#PLAYLIST:Evening\n#EXTINF:1,T\nhttp://t/1\n",
         FileKind::M3u,
         "Evening",
         {{"T", "http://t/1"}}},
        {"PLS without NumberOfEntries",
         "station.pls",
         "[playlist]\nFile1=http://s.example/1\nTitle1=Station\nLength1=-1\n"
         "File2=relative.mp3\n",
         FileKind::Pls,
         "",
         {{"Station", "http://s.example/1"}, {"", "$DIR/relative.mp3"}}},
        {"XSPF takes a track's first location and VLC's start time",
         "vlc.xspf",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<playlist xmlns=\"http://xspf.org/ns/0/\" "
         "xmlns:vlc=\"http://www.videolan.org/vlc/playlist/ns/0/\" version=\"1\">\n"
         " <title>Clips &amp; Co</title>\n <trackList>\n"
         "  <track><location>http://a.example/1.mp3</location>"
         "<location>http://a.example/2.mp3</location><title>One</title>\n"
         "   <extension application=\"http://www.videolan.org/vlc/playlist/0\">"
         "<vlc:id>0</vlc:id><vlc:option>start-time=42</vlc:option></extension></track>\n"
         "  <track><title>Two</title><annotation>first the title, then the location"
         "</annotation><location>rel/t%20u.ogg</location></track>\n"
         " </trackList>\n</playlist>\n",
         FileKind::Xspf,
         "Clips & Co",
         {{"One", "http://a.example/1.mp3", 42000}, {"Two", "$DIR/rel/t u.ogg"}}},
        {"ASX, read by the playlist library",
         "list.asx",
         "<asx version=\"3.0\"><title>Asx &amp; Co</title><entry><title>One</title>"
         "<ref href=\"http://asx.example/a\"/></entry></asx>\n",
         FileKind::OtherPlaylist,
         "Asx & Co",
         {{"One", "http://asx.example/a"}}},
        {"XSPF told by its content under another name",
         "wrong.m3u",
         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\"><trackList><track>"
         "<location>http://w/1</location></track></trackList></playlist>",
         FileKind::Xspf,
         "",
         {{"", "http://w/1"}}},
    };
    for (const PlaylistCase& c : cases) {
        const std::string path = Write(c.file, c.bytes);
        const ImportFile file = ReadImportFile(path);
        // These two checks do not stop the test, so a wrong kind or title still lets the entries
        // be compared and the remaining cases run.
        EXPECT_EQ(file.kind, c.kind) << c.name;
        EXPECT_EQ(file.read.contents.title, c.playlistTitle) << c.name;
        // A copy, because the cases are const and the urls are filled in below.
        std::vector<Expected> expected = c.entries;
        for (Expected& entry : expected) {
            // Dir() is the top of the test's directory, also for a playlist in a subdirectory.
            // That is why the entries of "sub/rel.m3u" spell out "sub": "clips/a.ogg" is expected
            // as "$DIR/sub/clips/a.ogg", and "../b.ogg" as "$DIR/b.ogg".
            entry.url = Expand(entry.url, Dir());
        }
        ExpectEntries(file, expected, c.name);
        // The fuzz targets' way in reads the same bytes to the same entries.
        if (c.sameFromBytes) {
            // The path goes along with the bytes so that the name and the relative locations can
            // be judged as for the file, which lets both ways be held to the same expected list.
            ExpectEntries(ReadImportBytes(path, c.bytes), expected,
                          std::string(c.name) + " (bytes)");
        }
    }
}

struct RefusedCase {
    const char* name;
    const char* file;
    std::string bytes;
};

// A refusal has to come back as an ordinary result with a message. A reader that crashed or never
// returned on one of these inputs would take the whole test program with it.
TEST_F(ReadersTest, FilesNoReaderAcceptsAreRefusedWithAReason) {
    // The cases with NUL bytes give std::string a length, since without one it would stop at the
    // first NUL and the case would lose the bytes it is about.
    const std::vector<RefusedCase> cases = {
        {"empty", "empty.m3u", ""},
        {"binary", "noise.m3u", std::string("\x00\x01\x02\xFF\xFE garbage", 14)},
        {"only comments", "comments.m3u8", "#EXTM3U\n#EXTINF:1,No entry\n"},
        {"truncated XSPF", "cut.xspf",
         "<?xml version=\"1.0\"?><playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
         "<location>http://c/1</loc"},
        {"XSPF with a document type and entities", "dtd.xspf",
         "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><playlist xmlns=\"http://xspf.org/ns/0/\">"
         "<trackList><track><location>&b;</location></track></trackList></playlist>"},
        {"XSPF without tracks", "none.xspf",
         "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList/></playlist>"},
        {"bookmarks without a link", "bookmarks.html",
         "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE><DL><p></DL>"},
        // The playlist library would loop for ever on these.
        {"PLS naming an entry twice", "twice.pls",
         "[playlist]\nNumberOfEntries=2\nFile1=http://a/1\nFile1=http://a/2\n"},
        {"PLS naming an entry twice in other spellings", "spelled.pls",
         "[playlist]\nFile1=http://a/1\n file01 =http://a/2\n"},
        {"PLS naming an entry twice in another section", "sections.txt",
         "[playlist]\nFile1=http://a/1\n[playlist]\nFile1=http://a/2\n"},
        {"PLS with an entry the library never looks up", "zero.pls",
         "[playlist]\nFile1=http://a/1\nNumberOfEntries=1\nFile0=http://a/0\n"},
        {"PLS with a spaced key", "spaced.pls", "[playlist]\nFile1 =http://a/1\n"},
        {"PLS with a huge entry number", "huge.pls",
         "[playlist]\nFile99999999999999999999991=http://a/1\n"},
        {"PLS with a key after a carriage return", "cr.pls",
         "[playlist]\nFile1=http://a/1\n\rFile1=http://a/2\n"},
        {"ASX with a comment never closed", "open.asx",
         "<asx version=\"3.0\"><title>A<!-- x</title></asx>"},
        {"WPL with a declaration never closed", "open.wpl", "<smil><!DOCTYPE x"},
        {"ASX with a closing tag never closed", "tag.asx", "<asx></asx\n"},
        {"ASX whose comment closes only after a NUL byte", "nul.asx",
         std::string("<asx><title>A<!-- x\0 --></title></asx>", 38)},
        {"ASX with a NUL byte before a comment", "nul2.asx", std::string("<a n=\"\">\0<!-->", 14)},
        {"a text that only holds an ASX root and a comment never closed", "smil.txt",
         "\x04SMILtext<!-- v<asx title><!-- href=\"http://a/1\"\n#EXTM3U\nhttp://a/2\n"},
        // The playlist library's XML reader frees memory it never allocated on this.
        {"UTF-16 text", "wide.asx", std::string("\xFF\xFE#ET\xFF\xFE e", 9)},
        {"an image", "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = Write(c.file, c.bytes);
        const ImportFile file = ReadImportFile(path);
        EXPECT_FALSE(file.read.ok) << c.name;
        // A refusal without a text would leave nothing to tell the user, so the reason must not be
        // empty; its wording is left open here.
        EXPECT_FALSE(file.read.error.empty()) << c.name;
        // The bytes must be refused too, not just the file, because this way in is a separate
        // call.
        EXPECT_FALSE(ReadImportBytes(path, c.bytes).read.ok) << c.name;
    }
}

TEST_F(ReadersTest, AHugeFileIsRefusedBeforeItIsRead) {
    // The file begins as a valid playlist, so its size is what should get it refused.
    const std::string path = Write("huge.m3u8", "#EXTM3U\nhttp://h/1\n");
    // 100ll << 20 is 104,857,600 bytes, well over the 32 MB limit. Growing the file by resizing
    // avoids building or writing that much data.
    ASSERT_TRUE(QFile::resize(QString::fromStdString(path), 100ll << 20));  // sparse, 100 MB
    const ImportFile file = ReadImportFile(path);
    EXPECT_FALSE(file.read.ok);
    // Checking the message ties the refusal to the size. A reader that loaded the file and then
    // rejected the zero bytes after the playlist would also report a failure, but with another
    // reason.
    EXPECT_NE(file.read.error.find("larger than 32 MB"), std::string::npos) << file.read.error;
}

// In the first five cases the content carries a mark that must win over a misleading or missing
// extension, even after blanks, a comment or a byte order mark. In the last three the content says
// nothing, so the extension decides, in upper or lower case.
TEST_F(ReadersTest, ContentDecidesTheKindBeforeTheName) {
    struct {
        const char* head;
        const char* name;
        FileKind kind;
    } cases[] = {
        {"  <Presets>\r\n", "x.m3u", FileKind::Favorites},
        {"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "bookmarks.txt", FileKind::Bookmarks},
        {"<!-- exported -->\n<!doctype netscape-bookmark-file-1>", "b", FileKind::Bookmarks},
        {"\xEF\xBB\xBF#EXTM3U", "x.pls", FileKind::M3u},
        {"[Playlist]\r\n", "x.m3u", FileKind::Pls},
        {"nothing to tell", "x.fvx", FileKind::Favorites},
        {"nothing to tell", "x.PLS", FileKind::Pls},
        {"nothing to tell", "x.asx", FileKind::OtherPlaylist},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectFileKind(c.head, c.name), c.kind) << c.head << " " << c.name;
    }
    // For a file to be written there is no content to look at, so the name alone decides. No
    // extension at all gives Favorites, while an unknown one, such as ".txt" below, gives
    // OtherPlaylist.
    EXPECT_EQ(KindOfWrittenFile("/x/folder"), FileKind::Favorites);
    EXPECT_EQ(KindOfWrittenFile("/x/a.FVX"), FileKind::Favorites);
    // The dot in the directory "/x.y" must not be mistaken for the start of the extension.
    EXPECT_EQ(KindOfWrittenFile("/x.y/a.M3U8"), FileKind::M3u);
    EXPECT_EQ(KindOfWrittenFile("a.xspf"), FileKind::Xspf);
    EXPECT_EQ(KindOfWrittenFile("a.pls"), FileKind::Pls);
    EXPECT_EQ(KindOfWrittenFile("a.txt"), FileKind::OtherPlaylist);
}

// There is one result per location line, built from the option lines since the previous location.
// So the 1250 of "a" must not carry over to "b", and blank lines or unrelated options produce
// nothing.
TEST(M3uOptionsTest, DetailsPairWithLocationLines) {
    const std::vector<M3uEntryDetails> details = M3uDetails(
        "#EXTM3U\n#EXTVLCOPT:start-time=1.25\na\n\n#EXTINF:-1,\n#EXTVLCOPT:start-time=bad\nb\n"
        "#EXTVLCOPT:network-caching=1000\n#EXTVLCOPT:start-time=7,5\n#EXTINF:5,T\nc\n"
        "#EXTINF:5\nd\n#EXTVLCOPT:start-time=-3\ne\n");
    // The first value is the start in milliseconds: 1.25 gives 1250, "7,5" with a decimal comma
    // gives 7500, and "bad" and -3 give -1. The second is true where an #EXTINF line has no title,
    // as for "b" (nothing after the comma) and "d" (no comma); it stays false for "a" and "e",
    // which have no #EXTINF.
    EXPECT_EQ(details, (std::vector<M3uEntryDetails>{
                           {1250, false}, {-1, true}, {7500, false}, {-1, true}, {-1, false}}));
}

// Bookmark files as the browsers write them: folders in <DT><H3> with their list in the next
// <DL>, not always closed.
TEST_F(ReadersTest, BookmarkFoldersNestAndSkippedLinksAreCounted) {
    const std::string bytes =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n<DL><p>\n"
        "    <DT><A HREF=\"http://loose.example/\" ADD_DATE=\"1\">Loose &amp; free</A>\n"
        "    <DT><H3 ADD_DATE=\"1\">Radio</H3>\n    <DL><p>\n"
        "        <DT><A HREF=\"http://radio.example/jazz\">Jazz</A>\n"
        "        <DT><A HREF=\"javascript:alert(1)\">Script</A>\n"
        "        <DT><A HREF=\"file:javascript:alert(1)\">No file</A>\n"
        "        <DT><H3>Talk</H3>\n        <DL><p>\n"
        "            <DT><A HREF=\"https://talk.example/news\">  News\n  at noon </A>\n"
        "            <DT><A HREF=\"data:text/html,hi\">Data</A>\n"
        "        </DL><p>\n"
        "        <DT><A HREF=\"http://radio.example/blues\"></A>\n"
        "        <DT><H3>Empty</H3>\n        <DL><p>\n        </DL><p>\n"
        "    </DL><p>\n"
        "    <DT><A HREF=\"place:sort=8&maxResults=10\">Recent</A>\n"
        "    <DT><H3>Caf\xC3\xA9</H3>\n    <DL><p>\n"
        "        <DT><A HREF=\"file:///srv/m%C3%BCsic/a.ogg\">Local</A>\n"
        "    </DL>\n"
        "</DL>\n";
    const ImportFile file = ReadImportFile(Write("bookmarks.html", bytes));
    EXPECT_EQ(file.kind, FileKind::Bookmarks);
    ASSERT_TRUE(file.read.ok) << file.read.error;
    const PlaylistContents& contents = file.read.contents;
    // The <H1> heading is expected here, not the <TITLE>, which is only "Bookmarks".
    EXPECT_EQ(contents.title, "Bookmarks Menu");
    // The four are the "javascript:", "file:javascript:", "data:" and "place:" links. The link
    // with an empty text is not among them: it is kept, with an empty title.
    EXPECT_EQ(contents.skipped, 4);
    struct Group {
        std::vector<std::string> path;
        std::vector<Expected> entries;
    };
    // Folders come out as a flat list, each with its path from the top; links outside a folder
    // have an empty path. "Blues" stands after the Talk list has closed, so it belongs to Radio
    // again. The folder "Empty" yields no group, and the line break and blanks in "News at noon"
    // shrink to single spaces.
    const std::vector<Group> expected = {
        {{}, {{"Loose & free", "http://loose.example/"}}},
        {{"Radio"}, {{"Jazz", "http://radio.example/jazz"}, {"", "http://radio.example/blues"}}},
        {{"Radio", "Talk"}, {{"News at noon", "https://talk.example/news"}}},
        {{"Caf\xC3\xA9"}, {{"Local", "/srv/m\xC3\xBCsic/a.ogg"}}},
    };
    // ExpectEntries accepts a single group only, so the groups are compared by hand. The counts
    // must agree first, because the loops index both sides.
    ASSERT_EQ(contents.groups.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
        EXPECT_EQ(contents.groups[g].path, expected[g].path) << g;
        ASSERT_EQ(contents.groups[g].entries.size(), expected[g].entries.size()) << g;
        for (size_t i = 0; i < expected[g].entries.size(); ++i) {
            EXPECT_EQ(contents.groups[g].entries[i].title, expected[g].entries[i].title);
            EXPECT_EQ(contents.groups[g].entries[i].url, expected[g].entries[i].url);
        }
    }
}

// Chosen to strain the writers: characters that XML must escape, a local path with a space, a
// percent-encoded address, non-ASCII text and quotes, and entries both with and without a start.
// PlaylistsTheLibraryWritesAreRead relies on the second entry being the only local path.
const std::vector<PlaylistEntry> kWritten = {
    {"Jazz & Blues <live>", "http://radio.example/jazz?a=1&b=2", -1},
    {"Clip from 1:15.5", "/srv/media/My Clip.ogg", 75500},
    {"Caf\xC3\xA9 \"quoted\"", "https://h.example/caf%C3%A9", 3000},
};

// Compares a file read back with kWritten. With startsKept false, every entry must come back with
// -1, so a start that turned up after all would fail the test.
void ExpectSameEntries(const ImportFile& file, bool startsKept, const std::string& context) {
    std::vector<Expected> expected;
    for (const PlaylistEntry& entry : kWritten) {
        expected.push_back({entry.title, entry.url, startsKept ? entry.startMs : -1});
    }
    ExpectEntries(file, expected, context);
}

TEST_F(ReadersTest, WrittenPlaylistsReadBackTheSame) {
    ExpectSameEntries(ReadImportFile(Write("out.m3u8", WriteM3u8("Folder", kWritten))), true,
                      "m3u8");
    ExpectSameEntries(ReadImportFile(Write("out.xspf", WriteXspf("Folder", kWritten))), true,
                      "xspf");
    // The start positions are not expected to survive PLS, so 75500 and 3000 come back as -1;
    // titles and locations must still match.
    ExpectSameEntries(ReadImportFile(Write("out.pls", WritePls("Folder", kWritten))), false, "pls");
    // ExpectSameEntries does not look at the playlist's own title, so it is checked separately.
    EXPECT_EQ(ReadImportFile(Write("t.m3u8", WriteM3u8("Folder", kWritten))).read.contents.title,
              "Folder");
}

// Our exports as the desktop's playlist library itself reads them (the XSPF reader too).
TEST_F(ReadersTest, ThePlaylistLibraryReadsOurExports) {
    const struct {
        const char* file;
        std::string bytes;
    } exports[] = {
        {"lib.m3u8", WriteM3u8("Folder", kWritten)},
        {"lib.xspf", WriteXspf("Folder", kWritten)},
        {"lib.pls", WritePls("Folder", kWritten)},
    };
    for (const auto& e : exports) {
        // Calls the library's reader directly instead of ReadImportFile, so that a reader of our
        // own cannot make up for an export that the library fails to understand.
        const ReadOutcome read = ReadPlaylistWithTotem(Write(e.file, e.bytes), "");
        ASSERT_TRUE(read.ok) << e.file << ": " << read.error;
        // at() throws when there is no group, which GoogleTest reports as a failure, where []
        // would be undefined behaviour. Start positions are not compared in this test.
        const std::vector<PlaylistEntry>& entries = read.contents.groups.at(0).entries;
        ASSERT_EQ(entries.size(), kWritten.size()) << e.file;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].title, kWritten[i].title) << e.file << " " << i;
            EXPECT_EQ(entries[i].url, kWritten[i].url) << e.file << " " << i;
        }
    }
}

// A playlist written by the playlist library, as GNOME's players save theirs.
TEST_F(ReadersTest, PlaylistsTheLibraryWritesAreRead) {
    const struct {
        TotemPlParserType type;
        const char* file;
    } types[] = {
        {TOTEM_PL_PARSER_M3U, "totem.m3u"},
        {TOTEM_PL_PARSER_PLS, "totem.pls"},
        {TOTEM_PL_PARSER_XSPF, "totem.xspf"},
    };
    for (const auto& t : types) {
        TotemPlPlaylist* playlist = totem_pl_playlist_new();
        for (const PlaylistEntry& entry : kWritten) {
            TotemPlPlaylistIter iter;
            // The append makes an empty entry and points the iterator at it; the set call below
            // then fills that entry, so the order matters.
            totem_pl_playlist_append(playlist, &iter);
            // The library's field takes a URI, not a path, so the local entry is given in its
            // encoded form. The fixed text fits because kWritten holds just one local path, and
            // reading must turn it back into "/srv/media/My Clip.ogg".
            const std::string uri =
                entry.url.front() == '/' ? "file:///srv/media/My%20Clip.ogg" : entry.url;
            // The fields are a variable argument list of names and values, which the final nullptr
            // ends; without it the call would read past its arguments.
            totem_pl_playlist_set(playlist, &iter, TOTEM_PL_PARSER_FIELD_URI, uri.c_str(),
                                  TOTEM_PL_PARSER_FIELD_TITLE, entry.title.c_str(), nullptr);
        }
        const std::string path = Dir() + "/" + t.file;
        GFile* destination = g_file_new_for_path(path.c_str());
        TotemPlParser* parser = totem_pl_parser_new();
        GError* error = nullptr;
        // This check does not stop the test, so the objects below are released even when saving
        // fails. The message is built only after the call, when error may have been set.
        EXPECT_TRUE(totem_pl_parser_save(parser, playlist, destination, "Saved", t.type, &error))
            << t.file << ": " << (error != nullptr ? error->message : "");
        // Does nothing when error is still null, so it serves both outcomes.
        g_clear_error(&error);
        g_object_unref(parser);
        g_object_unref(destination);
        g_object_unref(playlist);
        // Only the URI and the title were handed to the library, so no start position can come
        // back in any of the three formats.
        ExpectSameEntries(ReadImportFile(path), false, t.file);
    }
}

}  // namespace
