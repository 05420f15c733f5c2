// The headless commands of favplayer, run as a program on a scratch configuration: the
// records they print, their exit status, what bad arguments and missing, unreadable or
// unwritable files give, and that a command that fails leaves Favorites.pre as it was.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "CliTestSupport.h"

namespace {

using cli_test::CliHome;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::ReadBytes;
using cli_test::RunResult;
using cli_test::WriteBytes;

// Gives each test a configuration of its own with three known favorites, runs the program on it,
// and remembers the bytes of the favorites file so that a failed command can be shown to have left
// them alone.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The News favorite stands between the two of Radio on purpose: a listing that only
        // followed the file, without grouping by folder, would come out in a different order from
        // the one the tests expect.
        WriteBytes(home_.FavoritesFile(),
                   cli_test::FavoritesText({
                       {"Radio", "Jazz FM", "http://radio.example/jazz", ""},
                       {"News", "Morning Briefing", "mjm://morning.wav", "p00:12.0"},
                       {"Radio", "Blues & Soul", "http://radio.example/blues", ""},
                   }));
        // A test that changes the file on purpose has to read saved_ again before it calls
        // ExpectFailure, which compares against these bytes.
        saved_ = ReadBytes(home_.FavoritesFile());
    }

    // Inside the fixture this hides the free function of the same name, so a test that needs
    // another configuration or another program to launch writes cli_test::Favplayer in full.
    RunResult Favplayer(const QStringList& arguments) {
        return cli_test::Favplayer(home_, arguments);
    }
    // A failed command: status 1, nothing on stdout, one line on stderr naming the problem,
    // and the favorites file as it was.
    void ExpectFailure(const RunResult& run, const QString& problem) {
        // Status 1 means a well-formed command that could not be done; arguments that do not parse
        // give 2 and are checked separately in BadArgumentsGiveStatusTwoAndTheUsage.
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(Lines(run.err).size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("favplayer: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(problem)) << run.err.toStdString();
        EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved_);
    }

    CliHome home_;
    // The favorites file as a failing command must leave it, byte for byte.
    QByteArray saved_;
};

TEST_F(HeadlessTest, HelpListsEveryCommand) {
    const RunResult run = Favplayer({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: favplayer")));
    // Each text is looked for anywhere in the output, so the order and layout of the help may
    // change freely, but the placeholders such as FOLDER and FILE are part of what is checked.
    for (const char* option : {"--folders", "--list [FOLDER]", "--add TITLE URL", "--folder",
                               "--start", "--import FILE", "--export-folder FOLDER FILE",
                               "--delete-folder FOLDER", "--demo DIR", "--screenshot DIR"}) {
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
    }
}

TEST_F(HeadlessTest, BadArgumentsGiveStatusTwoAndTheUsage) {
    // These are refused for their form alone, before any favorite is looked at: 1:75 has more than
    // 59 seconds, one title is only blanks and another has 300 characters, and --folder is given
    // once without a value and once twice.
    const std::vector<QStringList> cases = {
        {"--bogus"},
        {"--add", "Only a title"},
        {"--add", "Title", "http://x", "--start", "1:75"},
        {"--add", "Title", "http://x", "--start", "soon"},
        {"--add", "Title", "http://x", "--folder"},
        {"--add", "Title", "http://x", "--folder", "A", "--folder", "B"},
        {"--add", "  ", "http://x"},
        {"--add", QString(300, QLatin1Char('t')), "http://x"},
        {"--list", "Radio", "News"},
        {"--import"},
        {"--export-folder", "Radio"},
        {"--delete-folder", ""},
        {"--folders", "extra"},
        {"--demo"},
        {"first.wav", "second.wav"},
    };
    for (const QStringList& arguments : cases) {
        const RunResult run = Favplayer(arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("favplayer: "))) << run.err.toStdString();
        // The leading line break makes sure that the usage starts on a line of its own, after the
        // message that names the problem.
        EXPECT_TRUE(run.err.contains(QStringLiteral("\nUsage: favplayer")));
        EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved_);
    }
}

TEST_F(HeadlessTest, FoldersAndListPrintTabSeparatedRecords) {
    const RunResult folders = Favplayer({QStringLiteral("--folders")});
    EXPECT_EQ(folders.status, 0);
    // Radio comes first in the file, so this order shows that the folders are sorted.
    EXPECT_EQ(folders.out, QStringLiteral("News\nRadio\n"));
    EXPECT_EQ(folders.err, QString());

    // Folders in their sorted order, each one's favorites in the order they were saved.
    const RunResult all = Favplayer({QStringLiteral("--list")});
    EXPECT_EQ(all.status, 0);
    // A record has four fields: folder, title, URL and start. A favorite without a start still
    // ends with the tab before the empty field, so a reader can split every line the same way.
    EXPECT_EQ(all.out, QStringLiteral("News\tMorning Briefing\tmjm://morning.wav\tp00:12.0\n"
                                      "Radio\tJazz FM\thttp://radio.example/jazz\t\n"
                                      "Radio\tBlues & Soul\thttp://radio.example/blues\t\n"));

    // The folder is found whatever its case, and the records show the name as it was saved, not as
    // it was typed.
    const RunResult radio = Favplayer({QStringLiteral("--list"), QStringLiteral("rADIO")});
    EXPECT_EQ(radio.status, 0);
    EXPECT_EQ(Lines(radio.out), (QStringList{"Radio\tJazz FM\thttp://radio.example/jazz\t",
                                             "Radio\tBlues & Soul\thttp://radio.example/blues\t"}));

    ExpectFailure(Favplayer({QStringLiteral("--list"), QStringLiteral("Podcasts")}),
                  QStringLiteral("there is no folder named Podcasts"));
}

TEST_F(HeadlessTest, AddFilesAFavoriteWithItsStartAndRefusesADuplicate) {
    // Blanks around the title, a folder in the wrong case and a start in plain seconds: the record
    // below must show all three put right, with 90 seconds becoming p01:30.0.
    const QStringList add = {
        "--add", "  Late Set ", "http://radio.example/late", "--folder", "radio", "--start", "90"};
    const RunResult run = Favplayer(add);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Radio\tLate Set\thttp://radio.example/late\tp01:30.0\n"));
    const QByteArray file = ReadBytes(home_.FavoritesFile());
    // Checks the file and not only the printed record. Lines end in CR LF, and the category line
    // directly follows the title.
    EXPECT_TRUE(file.contains("  <Var Title=\"Late Set\"/>\r\n  <Var Category=\"Radio\"/>\r\n"));
    EXPECT_TRUE(file.contains("<Var StartAt=\"p01:30.0\"/>"));

    // The file now rightly holds Late Set, so the new bytes become the ones that the refused
    // duplicate must leave unchanged.
    saved_ = file;
    ExpectFailure(Favplayer(add), QStringLiteral("Late Set is in Radio already"));

    // Without --folder it goes to the current folder, the one of the last favorite added; a
    // local file is kept by its absolute path.
    WriteBytes(home_.Path(QStringLiteral("clip.wav")), "RIFF");
    // The relative name comes back as a path below the scratch home, and d2:03.4 keeps its kind
    // while its minutes are padded to two digits.
    const RunResult second = Favplayer({"--add", "My Clip", "clip.wav", "--start", "d2:03.4"});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, QStringLiteral("Radio\tMy Clip\t%1\td02:03.4\n")
                              .arg(home_.Path(QStringLiteral("clip.wav"))));

    // Quotation marks delimit values in the favorites file, so a title that contains them must
    // still come back whole. The folder Quotes does not exist yet and is made by the add.
    const RunResult quote = Favplayer({"--add", "Say \"hi\"", "http://x/hi", "--folder", "Quotes"});
    EXPECT_EQ(quote.out, QStringLiteral("Quotes\tSay \"hi\"\thttp://x/hi\t\n"));
}

TEST_F(HeadlessTest, ImportAddsTheNewFavoritesWithoutQuestions) {
    const QString file = home_.Path(QStringLiteral("shared.fvx"));
    // Jazz FM is in Radio already, so of these three only the two in Podcasts are new, and the
    // command prints 2.
    WriteBytes(file, cli_test::FavoritesText({
                         {"Radio", "Jazz FM", "http://radio.example/jazz", ""},
                         {"Podcasts", "Science Hour", "http://pod.example/science", ""},
                         {"Podcasts", "History Hour", "http://pod.example/history", "p05:00.0"},
                     }));
    const RunResult run = Favplayer({QStringLiteral("--import"), file});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("2\n"));
    EXPECT_EQ(Lines(Favplayer({QStringLiteral("--list"), QStringLiteral("Podcasts")}).out).size(),
              2);
    // Importing the same file again finds nothing new. That counts as success, with 0 printed,
    // unlike --add, which fails on a duplicate.
    const RunResult again = Favplayer({QStringLiteral("--import"), file});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, QStringLiteral("0\n"));
}

TEST_F(HeadlessTest, ImportRefusesMissingUnreadableAndForeignFiles) {
    const QString text = home_.Path(QStringLiteral("notes.txt"));
    WriteBytes(text, "just some notes\n");
    // A directory whose name ends like a favorites file, to show that the ending alone is not
    // enough.
    QDir().mkpath(home_.Path(QStringLiteral("folder.fvx")));
    struct Case {
        QString path;
        QString problem;
    };
    std::vector<Case> cases = {
        {home_.Path(QStringLiteral("missing.fvx")), QStringLiteral("there is no such file")},
        {home_.Path(QStringLiteral("folder.fvx")), QStringLiteral("it is not a file")},
        {text, QStringLiteral("is not a favorites file")},
    };
    // Permissions do not stop root, so under root the import would succeed and this case would
    // fail; it is added for other users only.
    if (geteuid() != 0) {  // root reads every file
        const QString locked = home_.Path(QStringLiteral("locked.fvx"));
        WriteBytes(locked, cli_test::FavoritesText({{"A", "B", "http://c", ""}}));
        // An empty set of permissions takes reading away from the owner too, though the content
        // itself is a valid favorites file.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        cases.push_back({locked, QStringLiteral("cannot read")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ExpectFailure(Favplayer({QStringLiteral("--import"), c.path}), c.problem);
    }
}

TEST_F(HeadlessTest, ExportWritesTheFolderIntoAnExportFile) {
    // The target is given without an ending; the program adds .fvx and prints the path it really
    // wrote, which a script can use as it stands.
    const RunResult run =
        Favplayer({"--export-folder", "radio", home_.Path(QStringLiteral("radio"))});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QString written = home_.Path(QStringLiteral("radio.fvx"));
    EXPECT_EQ(run.out, written + QLatin1Char('\n'));
    const QByteArray file = ReadBytes(written);
    EXPECT_TRUE(file.startsWith("<Presets>\r\n"));
    // Both favorites of Radio and nothing of News: the export holds the one folder, again found
    // without regard to case.
    EXPECT_EQ(file.count("<Var Category=\"Radio\"/>"), 2);
    EXPECT_FALSE(file.contains("News"));

    // Imported into another configuration, it gives the folder back.
    CliHome other;
    // The other configuration starts with no favorites, so both are new there and the count is 2.
    const RunResult imported = cli_test::Favplayer(other, {QStringLiteral("--import"), written});
    EXPECT_EQ(imported.out, QStringLiteral("2\n"));
}

TEST_F(HeadlessTest, AnExportThatCannotBeWrittenFailsAndWritesNothing) {
    const QString plain = home_.Path(QStringLiteral("plain.txt"));
    WriteBytes(plain, "x");
    const QString target = home_.Path(QStringLiteral("out"));
    QDir().mkpath(target);
    WriteBytes(target + QStringLiteral("/kept.fvx"), "old bytes");
    struct Case {
        QStringList arguments;
        QString problem;
    };
    // The third entry is a target that is itself a directory. Its problem text is filled in below
    // by index, so a case inserted before it would shift the index and put the text on the wrong
    // row.
    std::vector<Case> cases = {
        {{"--export-folder", "Radio", home_.Path(QStringLiteral("nowhere/radio.fvx"))},
         QStringLiteral("there is no directory")},
        {{"--export-folder", "Radio", plain + QStringLiteral("/radio.fvx")},
         QStringLiteral("there is no directory")},
        {{"--export-folder", "Radio", target + QStringLiteral("/sub.fvx")}, QString()},
        // Even root cannot create a file there: the writer itself fails.
        {{"--export-folder", "Radio", QStringLiteral("/proc/radio.fvx")},
         QStringLiteral("cannot write /proc/radio.fvx")},
        {{"--export-folder", "Podcasts", target + QStringLiteral("/p.fvx")},
         QStringLiteral("there is no folder named Podcasts")},
    };
    // Has to exist before the listing is taken below, or it would look like something an export
    // had left behind.
    QDir().mkpath(target + QStringLiteral("/sub.fvx"));
    cases[2].problem = QStringLiteral("it is a directory");
    if (geteuid() != 0) {
        const QString locked = home_.Path(QStringLiteral("locked"));
        QDir().mkpath(locked);
        // The owner can enter and list this directory but not create a file in it, so it passes
        // for an existing directory and the failure comes from writing.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cases.push_back({{"--export-folder", "Radio", locked + QStringLiteral("/radio.fvx")},
                         QStringLiteral("cannot write")});
    }
    // Hidden entries are included so that a temporary file with a leading dot, left by a failed
    // export, would show up as well.
    const QStringList before = QDir(target).entryList(QDir::AllEntries | QDir::Hidden);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ExpectFailure(Favplayer(c.arguments), c.problem);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
    // The comparison of names cannot tell whether a neighbouring file was overwritten, so its
    // content is checked too.
    EXPECT_EQ(ReadBytes(target + QStringLiteral("/kept.fvx")), QByteArray("old bytes"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/radio.fvx")));
}

// The manager reports no save that could not be written; the command must not report success
// for a change that is lost when it ends.
TEST_F(HeadlessTest, AChangeThatCannotBeSavedFails) {
    // Each entry is folder, title, URL and start. Eight favorites with a long address make the
    // file large enough to run into the limit set below.
    std::vector<std::array<const char*, 4>> favorites;
    for (const char* title : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"}) {
        favorites.push_back(
            {"Radio", title, "http://radio.example/a-long-address-of-a-stream", ""});
    }
    favorites.push_back({"News", "Morning Briefing", "mjm://morning.wav", ""});
    WriteBytes(home_.FavoritesFile(), cli_test::FavoritesText(favorites));
    saved_ = ReadBytes(home_.FavoritesFile());
    // The test rests on this: a file that fits in 1024 bytes could be saved under the limit, and
    // the commands would rightly succeed. The test process wrote it without a limit.
    ASSERT_GT(saved_.size(), 1024);
    const QString shared = home_.Path(QStringLiteral("shared.fvx"));
    WriteBytes(shared, cli_test::FavoritesText({{"Podcasts", "Science", "http://pod/s", ""}}));
    // Files may grow to 1 KiB only, with the signal for a larger write ignored: the favorites
    // file cannot be written again, whoever runs the test (even root).
    const QStringList limited = {QStringLiteral("-c"),
                                 QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""),
                                 cli_test::FavplayerProgram()};
    // Adding, importing and deleting each save the favorites. Deleting News takes away only the
    // one small entry, so the eight in Radio still have to be written.
    const std::vector<QStringList> cases = {
        {"--add", "Late Set", "http://radio.example/late", "--folder", "Radio"},
        {"--import", shared},
        {"--delete-folder", "News"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // bash -c takes the first word after the script as $0 and the rest as $@, so exec replaces
        // the shell with favplayer and its arguments. The limit and the ignored signal survive
        // exec, and the exit status is the program's own.
        ExpectFailure(
            cli_test::Favplayer(home_, limited + arguments, 60000, QStringLiteral("bash")),
            QStringLiteral("cannot save the favorites in %1").arg(home_.FavoritesFile()));
    }
    // Unchanged favorites need no save.
    const RunResult list = cli_test::Favplayer(home_, limited + QStringList{"--list", "Radio"},
                                               60000, QStringLiteral("bash"));
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    // All but the single News favorite: 9 - 1 = 8 records.
    EXPECT_EQ(Lines(list.out).size(), favorites.size() - 1);
}

// One NUL byte before the second favorite: what comes before it is listed, the user is told,
// and the whole file is kept where the README says before a change is saved over it.
TEST_F(HeadlessTest, ADamagedFileIsListedAsReadAndCopiedBeforeAChangeReplacesIt) {
    QByteArray damaged = saved_;
    // Searching from offset 20 passes over the first entry near the top of the file, so the NUL
    // byte lands before the second one and Jazz FM stays readable.
    damaged.insert(saved_.indexOf(" <Preset>", 20), '\0');
    WriteBytes(home_.FavoritesFile(), damaged);
    const QString copies = home_.Path(QStringLiteral("state/favplayer/backups"));

    // Damage is a warning and not a failure: the status is 0 and the records that could be read go
    // to stdout, while the message goes to stderr where it cannot mix with them.
    const RunResult list = Favplayer({QStringLiteral("--list")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, QStringLiteral("Radio\tJazz FM\thttp://radio.example/jazz\t\n"));
    ASSERT_EQ(Lines(list.err).size(), 1) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains(home_.FavoritesFile() + QStringLiteral(" is damaged")))
        << list.err.toStdString();
    const QStringList kept = QDir(copies).entryList({QStringLiteral("Favorites.pre.damaged-*")});
    // Listing alone already makes the copy, and exactly one; the message must name that very file.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(list.err.contains(copies + QLatin1Char('/') + kept[0])) << list.err.toStdString();
    EXPECT_EQ(ReadBytes(QDir(copies).filePath(kept[0])), damaged);
    // Reading does not repair anything: the damaged file stays in place until a change is saved.
    EXPECT_EQ(ReadBytes(home_.FavoritesFile()), damaged);

    const RunResult add = Favplayer({"--add", "Late Set", "http://radio.example/late"});
    EXPECT_EQ(add.status, 0) << add.err.toStdString();
    // The add meets the same damage again but must not make a second copy, and the first must keep
    // its bytes, since the save has now replaced the file it came from.
    EXPECT_EQ(QDir(copies).entryList({QStringLiteral("Favorites.pre.damaged-*")}), kept);
    EXPECT_EQ(ReadBytes(QDir(copies).filePath(kept[0])), damaged);
    // The file read whole again: nothing more to tell.
    const RunResult again = Favplayer({QStringLiteral("--list")});
    EXPECT_EQ(again.err, QString());
    EXPECT_TRUE(again.out.contains(QStringLiteral("Late Set")));
}

// Bytes that are no text in the code page (UTF-8 here) are shown replaced, in folder names as
// in titles; the favorites are listed all the same.
TEST_F(HeadlessTest, AFolderNameThatIsNoValidTextIsListedWithItsBytesReplaced) {
    // Neither \xE9 at the end of a word nor \xFF is valid UTF-8, so one bad byte sits in a folder
    // name and one in a title.
    WriteBytes(home_.FavoritesFile(),
               cli_test::FavoritesText({{"Caf\xE9", "Song \xFF", "http://a.example/", ""},
                                        {"Radio", "Jazz FM", "http://radio.example/jazz", ""}}));
    // U+FFFD, the Unicode replacement character, stands for each bad byte in the output.
    const QString replaced(QChar(0xFFFD));
    const RunResult list = Favplayer({QStringLiteral("--list")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_EQ(Lines(list.out),
              QStringList({QStringLiteral("Caf%1\tSong %1\thttp://a.example/\t").arg(replaced),
                           QStringLiteral("Radio\tJazz FM\thttp://radio.example/jazz\t")}))
        << list.out.toStdString();
    // The name as it was shown can be given back to --list and finds the folder, although the file
    // holds a different byte there.
    const RunResult one = Favplayer({QStringLiteral("--list"), QStringLiteral("Caf") + replaced});
    EXPECT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(Lines(one.out).size(), 1) << one.out.toStdString();
}

TEST_F(HeadlessTest, DeleteFolderRemovesItAndPrintsWhatWentWithIt) {
    // The name is typed in lower case. The output has the form of --list, so what was deleted can
    // still be read from it.
    const RunResult run = Favplayer({QStringLiteral("--delete-folder"), QStringLiteral("news")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("News\tMorning Briefing\tmjm://morning.wav\tp00:12.0\n"));
    EXPECT_EQ(Favplayer({QStringLiteral("--folders")}).out, QStringLiteral("Radio\n"));
    // The first deletion changed the file rightly; the second one must leave this new state alone.
    saved_ = ReadBytes(home_.FavoritesFile());
    ExpectFailure(Favplayer({QStringLiteral("--delete-folder"), QStringLiteral("News")}),
                  QStringLiteral("there is no folder named News"));
}

TEST_F(HeadlessTest, AFirstStartWithoutFavoritesListsTheDefaultFolderAndWritesNoFile) {
    // A second home is needed because SetUp has already written favorites into home_.
    CliHome fresh;
    const RunResult run = cli_test::Favplayer(fresh, {QStringLiteral("--folders")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("My Favorites\n"));
    // The default folder is only shown. Looking at it must not create a favorites file that the
    // user never asked for.
    EXPECT_FALSE(QFile::exists(fresh.FavoritesFile()));
}

TEST_F(HeadlessTest, ScreenshotWritesEveryPicture) {
    const QString directory = home_.Path(QStringLiteral("pictures"));
    const RunResult run = Favplayer({QStringLiteral("--screenshot"), directory});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // In the order in which the program prints them, since the two lists are compared whole; a new
    // picture has to be added here at its place.
    const QStringList expected = {
        "main-window",   "favorites-menu",    "options-menu",       "floating-panel",
        "add-favorite",  "edit-favorite",     "organize-favorites", "new-folder",
        "rename-folder", "restore-favorites", "find-favorite",      "preferences",
        "play-all"};
    QStringList paths;
    for (const QString& name : expected) {
        paths << QStringLiteral("%1/favplayer-%2.png").arg(directory, name);
    }
    EXPECT_EQ(Lines(run.out), paths);
    for (const QString& path : paths) {
        const QImage image(path);
        // QImage is null when the file is absent or cannot be decoded, so this covers both. The
        // width then rules out a picture that loads but is next to empty in size.
        EXPECT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_GT(image.width(), 100) << path.toStdString();
    }
    // Its favorites are its own: the user's are untouched.
    EXPECT_EQ(ReadBytes(home_.FavoritesFile()), saved_);
    EXPECT_FALSE(QFile::exists(home_.SettingsFile()));
}

}  // namespace

// A change from the command line reads the favorites file once and replaces it once, and writes
// nothing anywhere else: no temporary files that a killed command would leave behind.
TEST_F(HeadlessTest, AnAddReadsTheFavoritesOnceAndWritesNoTemporaryFiles) {
    const QString temporary = home_.Path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    // Set before the run, so that temporary files made through TMPDIR land in a directory that
    // starts empty and can be inspected afterwards.
    home_.Set(QStringLiteral("TMPDIR"), temporary);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    // Without a tracer the opens cannot be counted, so the test is skipped and not passed.
    if (strace.isEmpty()) {
        GTEST_SKIP() << "strace is not installed (scripts/setup installs it)";
    }
    // The leak checker of the sanitizer build cannot run under a tracer; the other runs check.
    home_.Set(QStringLiteral("ASAN_OPTIONS"),
              qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    const QString trace = home_.Path(QStringLiteral("trace.log"));
    // strace is the program launched here, with favplayer and its arguments after the options. -f
    // follows child processes and threads, -o keeps the trace out of the program's stderr, and the
    // filter leaves only calls that open, create or rename files.
    const RunResult run = cli_test::Favplayer(
        home_,
        {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), trace,
         QStringLiteral("-e"), QStringLiteral("trace=open,openat,creat,rename,renameat,renameat2"),
         cli_test::FavplayerProgram(), QStringLiteral("--add"), QStringLiteral("Late Set"),
         QStringLiteral("http://radio.example/late"), QStringLiteral("--folder"),
         QStringLiteral("Radio")},
        60000, strace);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    int reads = 0;
    int replacements = 0;
    for (const QString& line : QString::fromUtf8(ReadBytes(trace)).split(QLatin1Char('\n'))) {
        // The closing quotation mark is part of the search, so names that merely begin with
        // Favorites.pre, such as a damaged copy, are not counted.
        if (!line.contains(QLatin1String("Favorites.pre\""))) {
            continue;
        }
        // A rename onto the favorites file is a replacement. The other traced calls open it, and
        // each of those must be read-only, so writing into the file directly would fail here.
        if (line.contains(QLatin1String("rename"))) {
            ++replacements;
        } else {
            ++reads;
            EXPECT_TRUE(line.contains(QLatin1String("O_RDONLY"))) << line.toStdString();
        }
    }
    // One read to load. The save keeps what it wrote as the version this process saw last
    // (what the next save checks the file against and merges from) without reading it back.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(replacements, 1);
    // Hidden names are included, and only the entries for the directory itself and its parent are
    // left out, so an empty list means that nothing was left behind.
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // The counts would mean little if the add had not reached the file, so its content is checked
    // last.
    EXPECT_TRUE(ReadBytes(home_.FavoritesFile()).contains("http://radio.example/late"));
}
