// favplayer --import of playlists and bookmark files, and --export-folder to playlists, run as
// a program on a scratch configuration: the folder a playlist goes into, the favorites' fields
// with their limits, duplicates, refusals that change nothing, and folders that travel out and
// back in unchanged.
#include <QDir>
#include <QFile>
#include <QUrl>

#include "CliTestSupport.h"

// googletest finds PrintTo by argument-dependent lookup, so this overload has to sit in the
// namespace of QString. That is the global one unless Qt was configured with a namespace of its
// own, and these macros cover both cases.
QT_BEGIN_NAMESPACE
// Failures print the texts, not their UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using cli_test::CliHome;
using cli_test::Lines;
using cli_test::ReadBytes;
using cli_test::RunResult;
using cli_test::WriteBytes;

// googletest builds a new fixture object for each test, so each test has its own home_ and starts
// from the two favorites that SetUp writes. Tests may therefore import, add and export freely
// without seeing each other's folders.
class PlaylistsCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(home_.FavoritesFile(),
                   cli_test::FavoritesText({
                       {"Radio", "Jazz FM", "http://radio.example/jazz", ""},
                       {"News", "Morning Briefing", "mjm://morning.wav", "p00:12.0"},
                   }));
    }
    RunResult Favplayer(const QStringList& arguments) {
        return cli_test::Favplayer(home_, arguments);
    }
    // The name may contain subdirectories, as in "lists/Evening Mix.m3u8", so the parent is made
    // before the bytes are written. The returned path is the one to hand to the program.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = home_.Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        return path;
    }
    // The exit status is dropped here, so a listing that fails shows up as a mismatch in the
    // caller's comparison. Each line has four columns split by tabs: folder, title, URL and start
    // position, the last one empty when there is none.
    QStringList List(const QString& folder) {
        return Lines(Favplayer({QStringLiteral("--list"), folder}).out);
    }

    CliHome home_;
};

// Three entries, each for a different case: one with a title and a start time, one with an empty
// title and a path relative to the playlist, and one URL with no #EXTINF line at all.
const QByteArray kEvening =
    "#EXTM3U\n#EXTINF:123,Radio One\n#EXTVLCOPT:start-time=75.5\nhttp://r.example/one\n"
    "#EXTINF:-1,\nclips/late%20show.ogg\nhttp://r.example/path/Two%20Songs.mp3\n";

TEST_F(PlaylistsCliTest, APlaylistGoesIntoTheNamedFolderOrTheOneItsNameGives) {
    const QString path = Write(QStringLiteral("lists/Evening Mix.m3u8"), kEvening);
    // The relative entry clips/late%20show.ogg must come back resolved against the directory of
    // the playlist, not the working directory.
    const QString dir = QFileInfo(path).absolutePath();
    // The start time of 75.5 seconds is listed as p01:15.5, one minute and 15.5 seconds. Entries
    // without a title take the last part of their address: it keeps its %20 for the file path but
    // is decoded to "Two Songs.mp3" for the http URL.
    const QStringList expected = {
        "%1\tRadio One\thttp://r.example/one\tp01:15.5",
        "%1\tlate%20show.ogg\t" + dir + "/clips/late%20show.ogg\t",
        "%1\tTwo Songs.mp3\thttp://r.example/path/Two%20Songs.mp3\t",
    };
    auto expectedIn = [&expected](const QString& folder) {
        QStringList lines;
        for (const QString& line : expected) {
            // QString::arg replaces only the lowest-numbered marker, so %1 becomes the folder
            // while the %20 in the addresses stays. A second arg call on the same line would take
            // %20 for a marker and spoil the address.
            lines << line.arg(folder);
        }
        return lines;
    };

    // With no --folder and no title inside the playlist, the file name without its extension names
    // the folder. The program prints the number of favorites it added.
    RunResult run = Favplayer({QStringLiteral("--import"), path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("3\n"));
    EXPECT_EQ(List(QStringLiteral("Evening Mix")), expectedIn(QStringLiteral("Evening Mix")));

    // Into an existing folder, spelled as it is; a second import finds nothing new.
    run = Favplayer(
        {QStringLiteral("--import"), path, QStringLiteral("--folder"), QStringLiteral("radio")});
    EXPECT_EQ(run.out, QStringLiteral("3\n")) << run.err.toStdString();
    // The favorite that was already in the folder stays first and the imported ones follow in
    // playlist order. That all three were added although "Evening Mix" holds the same URLs shows
    // that duplicates are judged within a folder.
    QStringList radio = {"Radio\tJazz FM\thttp://radio.example/jazz\t"};
    radio << expectedIn(QStringLiteral("Radio"));
    EXPECT_EQ(List(QStringLiteral("Radio")), radio);
    // Taken after the second import, so that the third one can be shown to leave the file the same
    // byte for byte. Adding nothing still counts as success: status 0 and a printed 0.
    const QByteArray saved = ReadBytes(home_.FavoritesFile());
    run = Favplayer(
        {QStringLiteral("--import"), path, QStringLiteral("--folder"), QStringLiteral("Radio")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("0\n"));
    EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved);

    // A playlist's own title names the folder.
    const QString titled = Write(QStringLiteral("t.xspf"),
                                 "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">"
                                 "<title>Late Night</title><trackList><track>"
                                 "<location>http://n.example/1</location></track></trackList>"
                                 "</playlist>");
    EXPECT_EQ(Favplayer({QStringLiteral("--import"), titled}).out, QStringLiteral("1\n"));
    EXPECT_EQ(List(QStringLiteral("Late Night")),
              (QStringList{"Late Night\t1\thttp://n.example/1\t"}));
}

TEST_F(PlaylistsCliTest, FilesNoReaderTakesFailAndChangeNothing) {
    const QByteArray saved = ReadBytes(home_.FavoritesFile());
    // The bytes are a QByteArray because noise.m3u begins with a zero byte, where a plain C string
    // would end. Its length is given as 12: four raw bytes and the eight of " garbage".
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"noise.m3u", QByteArray("\x00\x01\x02\xff garbage", 12)},
        {"cut.xspf", "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track><loc"},
        {"empty.pls", ""},
        {"nothing.html", "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL></DL>"},
    };
    // Each case must fail with status 1, nothing on stdout and a single stderr line naming the
    // file. The favorites are compared after every run, so a change is pinned to the file that
    // caused it.
    for (const auto& c : cases) {
        const QString path = Write(QLatin1String(c.name), c.bytes);
        const RunResult run = Favplayer({QStringLiteral("--import"), path});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QStringLiteral("cannot import ") + path))
            << run.err.toStdString();
        EXPECT_EQ(Lines(run.err).size(), 1);
        EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved);
    }
    const QString huge = Write(QStringLiteral("huge.m3u8"), "#EXTM3U\nhttp://h/1\n");
    // The file begins as a valid playlist and is then stretched to 100 << 20 = 104857600 bytes, so
    // it is the size that gets it refused.
    ASSERT_TRUE(QFile::resize(huge, 100ll << 20));
    const RunResult run = Favplayer({QStringLiteral("--import"), huge});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("larger than 32 MB"))) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved);
}

TEST_F(PlaylistsCliTest, LongTextsAreCutOnCharacterBoundariesAndLongUrlsLeftOut) {
    // 200 two-byte characters (400 bytes) for a title of at most 256 bytes.
    const QByteArray title = QString(200, QChar(0x00E9)).toUtf8();
    // The URL is 17 + 600 = 617 bytes long. Its entry is left out and counted on stderr, while the
    // short URL before it is still imported and the status stays 0.
    const QByteArray longUrl = "http://l.example/" + QByteArray(600, 'u');
    const QString path =
        Write(QStringLiteral("long.m3u8"),
              "#EXTM3U\n#EXTINF:1," + title + "\nhttp://l.example/1\n" + longUrl + "\n");
    const QString folder = QString(40, QChar(0x00FC));  // 80 bytes for a limit of 64
    const RunResult run = Favplayer({QStringLiteral("--import"), path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 entries"))) << run.err.toStdString();
    const QStringList lines = List(QStringLiteral("long"));
    ASSERT_EQ(lines.size(), 1);
    // The limit of 256 bytes holds 128 of the two-byte characters, so 128 of the 200 remain.
    EXPECT_EQ(lines[0].section(QLatin1Char('\t'), 1, 1), QString(128, QChar(0x00E9)));

    const QString bookmarks =
        Write(QStringLiteral("b.html"), "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><H3>" +
                                            folder.toUtf8() +
                                            "</H3><DL><DT><A HREF=\"http://b/1\">B</A></DL></DL>");
    ASSERT_EQ(Favplayer({QStringLiteral("--import"), bookmarks}).out, QStringLiteral("1\n"));
    // 64 bytes hold 32 of the 40 two-byte characters. Listing the folder under its shortened name
    // proves that this is the name it was stored with.
    EXPECT_EQ(List(QString(32, QChar(0x00FC))).size(), 1);
}

TEST_F(PlaylistsCliTest, BookmarkFoldersBecomeFavoritesFolders) {
    const QString path =
        Write(QStringLiteral("bookmarks.html"),
              "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
              "<DL><p>\n<DT><A HREF=\"http://loose.example/\">Loose</A>\n"
              "<DT><H3>Radio</H3>\n<DL><p>\n<DT><A HREF=\"http://radio.example/blues\">Blues</A>\n"
              "<DT><A HREF=\"javascript:void(0)\">Script</A>\n"
              "<DT><H3>Talk</H3>\n<DL><p>\n<DT><A HREF=\"https://talk.example/\">Talk Now</A>\n"
              "</DL><p>\n<DT><H3>Empty</H3>\n<DL><p>\n</DL><p>\n</DL><p>\n</DL>\n");
    // The bookmarks hold four links and three are imported. The javascript: link is the one left
    // out, and it accounts for the "1 entries" on stderr.
    const RunResult run = Favplayer({QStringLiteral("--import"), path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("3\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 entries"))) << run.err.toStdString();
    // A nested folder joins its parent's name with " - ", so Talk inside Radio becomes "Radio -
    // Talk". The link outside any folder lands in Bookmarks, and the folder without links does not
    // appear.
    EXPECT_EQ(Lines(Favplayer({QStringLiteral("--folders")}).out),
              (QStringList{"Bookmarks", "News", "Radio", "Radio - Talk"}));
    EXPECT_EQ(List(QStringLiteral("Radio")),
              (QStringList{"Radio\tJazz FM\thttp://radio.example/jazz\t",
                           "Radio\tBlues\thttp://radio.example/blues\t"}));
    EXPECT_EQ(List(QStringLiteral("Radio - Talk")),
              (QStringList{"Radio - Talk\tTalk Now\thttps://talk.example/\t"}));
    EXPECT_EQ(List(QStringLiteral("Bookmarks")),
              (QStringList{"Bookmarks\tLoose\thttp://loose.example/\t"}));
}

TEST_F(PlaylistsCliTest, FoldersExportedAsPlaylistsImportBackTheSame) {
    const QString clip = home_.Path(QStringLiteral("media/a clip.wav"));
    WriteBytes(clip, "RIFF");
    // The three favorites hold what a format could damage: markup characters in a title and an &
    // in a URL, a local path with a space and a start position, and an accented, quoted title with
    // a percent-encoded URL.
    for (const QStringList& add : std::vector<QStringList>{
             {"--add", "Jazz & <Blues>", "http://radio.example/j?a=1&b=2", "--folder", "Mix"},
             {"--add", "From 1:15.5", clip, "--folder", "Mix", "--start", "75.5"},
             {"--add", "Caf\u00e9 \"live\"", "https://h.example/caf%C3%A9", "--folder", "Mix",
              "--start", "3"}}) {
        ASSERT_EQ(Favplayer(add).status, 0);
    }
    // This listing is the reference that every re-imported folder is compared with.
    const QStringList mix = List(QStringLiteral("Mix"));
    for (const char* extension : {"m3u8", "xspf"}) {
        SCOPED_TRACE(extension);
        const QString file = home_.Path(QStringLiteral("out/mix.") + QLatin1String(extension));
        QDir().mkpath(QFileInfo(file).absolutePath());
        // The folder is asked for as "mix" although it was created as "Mix", so export has to find
        // it regardless of case. The exported clip path is expected percent-encoded, with "a
        // clip.wav" as a%20clip.wav.
        const RunResult run = Favplayer({QStringLiteral("--export-folder"), "mix", file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, file + QLatin1Char('\n'));
        // Other players get the clip as a file: URL.
        EXPECT_TRUE(ReadBytes(file).contains(
            "file://" + QUrl::fromLocalFile(clip).path(QUrl::FullyEncoded).toUtf8()));
        // Each format is imported into a folder of its own. In Mix itself the entries would be
        // duplicates and the import would add nothing.
        const QString folder = QStringLiteral("Back ") + QLatin1String(extension);
        ASSERT_EQ(
            Favplayer({QStringLiteral("--import"), file, QStringLiteral("--folder"), folder}).out,
            QStringLiteral("3\n"));
        QStringList back = List(folder);
        // Only the folder column should differ, so it is renamed to Mix before the lists are
        // compared.
        back.replaceInStrings(folder + QLatin1Char('\t'), QStringLiteral("Mix\t"));
        EXPECT_EQ(back, mix);
    }
    // PLS keeps titles and URLs; it has no start positions.
    const QString pls = home_.Path(QStringLiteral("out/mix.pls"));
    ASSERT_EQ(Favplayer({QStringLiteral("--export-folder"), "Mix", pls}).status, 0);
    EXPECT_TRUE(ReadBytes(pls).startsWith("[playlist]\n"));
    ASSERT_EQ(Favplayer({QStringLiteral("--import"), pls, QStringLiteral("--folder"),
                         QStringLiteral("Back pls")})
                  .out,
              QStringLiteral("3\n"));
    QStringList back = List(QStringLiteral("Back pls"));
    back.replaceInStrings(QStringLiteral("Back pls\t"), QStringLiteral("Mix\t"));
    QStringList withoutStarts = mix;
    for (QString& line : withoutStarts) {
        // Sections 0 to 2 are folder, title and URL. The tab put back after them leaves an empty
        // start column, which is how a favorite without a start position is listed.
        line = line.section(QLatin1Char('\t'), 0, 2) + QLatin1Char('\t');
    }
    EXPECT_EQ(back, withoutStarts);
}

TEST_F(PlaylistsCliTest, ExportChoosesTheFormatByExtension) {
    const QString favorites = QFileInfo(home_.FavoritesFile()).absolutePath();
    // The extension is matched regardless of case, and n.M3U keeps its spelling on disk. A missing
    // or unknown extension gets .fvx appended, so "n.txt" is written as "n.txt.fvx".
    const struct {
        const char* name;
        const char* written;  // the file that appears
        const char* opening;
    } cases[] = {
        {"n.m3u8", "n.m3u8", "#EXTM3U\n"},
        {"n.M3U", "n.M3U", "#EXTM3U\n"},
        {"n.xspf", "n.xspf", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist"},
        {"n.pls", "n.pls", "[playlist]\n"},
        {"n", "n.fvx", "<Presets>"},
        {"n.txt", "n.txt.fvx", "<Presets>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = home_.Path(QLatin1String(c.name));
        const RunResult run = Favplayer({QStringLiteral("--export-folder"), "News", file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QByteArray bytes = ReadBytes(home_.Path(QLatin1String(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.opening)) << bytes.left(60).toStdString();
        // One side is made a QByteArray so that the texts are compared; two C strings would be
        // compared by address.
        if (QByteArray(c.opening) != "<Presets>") {
            // mjm://NAME is the clip NAME in the favorites directory, for other players.
            EXPECT_TRUE(bytes.contains(QUrl::fromLocalFile(favorites + "/morning.wav").toEncoded()))
                << bytes.toStdString();
        }
    }
    // An unknown folder is an error rather than an empty playlist.
    const RunResult missing =
        Favplayer({QStringLiteral("--export-folder"), "Nothing", home_.Path("x.m3u8")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("there is no folder named Nothing")));
}

}  // namespace
