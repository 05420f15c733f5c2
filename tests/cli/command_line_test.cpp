// The command line as favplayer parses it: which command each form gives, what is refused,
// the start positions it accepts, and that a command handed to a running player parses there
// to the same command.
#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "cli/StartPosition.h"

namespace {

using Kind = Command::Kind;

// A start as the tests compare it: kind and tenths, or "none".
std::string Describe(const std::optional<FavoriteStart>& start) {
    if (!start) {
        return "none";
    }
    // The kind is written as its enum number, so a start of 754 tenths gives that number followed
    // by "/754". Comparing text needs no equality operator on FavoriteStart, and a failed check
    // prints both sides readably.
    return std::to_string(static_cast<int>(start->kind)) + "/" + std::to_string(start->tenths);
}

// One accepted command line and every field its command must have. Fields a row leaves out stay
// empty and are compared as such, so a value the parser puts into the wrong field fails the row
// too.
struct Good {
    QStringList arguments;
    Kind kind;
    QString location{}, file{}, directory{}, folder{}, title{}, url{};
    std::optional<FavoriteStart> start{};
    bool hasFolder = false;
};

class GoodCommandLine : public ::testing::TestWithParam<Good> {};

// Checks two things for each row: the parsed fields, then the round trip through ArgumentsOf and
// back through ParseCommandLine.
TEST_P(GoodCommandLine, GivesItsCommand) {
    const Good& c = GetParam();
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // Stops the row here on a refusal, so that the fields of a command that was never parsed are
    // not compared.
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const Command& command = parsed.command;
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.location, c.location);
    EXPECT_EQ(command.file, c.file);
    EXPECT_EQ(command.directory, c.directory);
    EXPECT_EQ(command.folder, c.folder);
    EXPECT_EQ(command.hasFolder, c.hasFolder);
    EXPECT_EQ(command.title, c.title);
    EXPECT_EQ(command.url, c.url);
    EXPECT_EQ(Describe(command.start), Describe(c.start));
    // Handed to a running player, it is the same command there.
    const ParsedCommandLine again = ParseCommandLine(ArgumentsOf(command));
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    // Comparing the two argument lists covers whatever ArgumentsOf writes. Kind and start are
    // compared directly as well, because a value ArgumentsOf left out would be missing from both
    // lists and go unnoticed.
    EXPECT_EQ(ArgumentsOf(again.command), ArgumentsOf(command));
    EXPECT_EQ(again.command.kind, command.kind);
    EXPECT_EQ(Describe(again.command.start), Describe(command.start));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GoodCommandLine,
    ::testing::Values(
        Good{{}, Kind::Start}, Good{{"--help"}, Kind::Help}, Good{{"--list", "-h"}, Kind::Help},
        Good{{"clip.mp3"}, Kind::Open, "clip.mp3"},
        Good{{"http://radio.example/a.fvx"}, Kind::Open, "http://radio.example/a.fvx"},
        Good{{"shared.FVX"}, Kind::ImportFile, {}, "shared.FVX"},
        Good{{"file:///tmp/shared.fvx"}, Kind::ImportFile, {}, "/tmp/shared.fvx"},
        Good{{"--folders"}, Kind::Folders}, Good{{"--list"}, Kind::List},
        Good{{"--list", "Radio"}, Kind::List, {}, {}, {}, "Radio", {}, {}, {}, true},
        Good{{"--add", "Jazz", "http://j"}, Kind::Add, {}, {}, {}, {}, "Jazz", "http://j"},
        Good{{"--add", "Jazz", "http://j", "--start", "75.4", "--folder", "Radio"},
             Kind::Add,
             {},
             {},
             {},
             "Radio",
             "Jazz",
             "http://j",
             FavoriteStart{StartKind::Position, 754},
             true},
        Good{{"--import", "a.fvx"}, Kind::Import, {}, "a.fvx"},
        Good{{"--export-folder", "Radio", "radio"},
             Kind::ExportFolder,
             {},
             "radio",
             {},
             "Radio",
             {},
             {},
             {},
             true},
        Good{{"--delete-folder", "Radio"},
             Kind::DeleteFolder,
             {},
             {},
             {},
             "Radio",
             {},
             {},
             {},
             true},
        Good{{"--demo", "demo"}, Kind::Demo, {}, {}, "demo"},
        Good{{"--screenshot", "pictures"}, Kind::Screenshot, {}, {}, "pictures"}));

TEST(CommandLineTest, RefusesWhatIsNoCommand) {
    // Besides unknown options and wrong argument counts, this covers empty or blank values, an
    // option given twice, an option without its value, and a folder name of 65 characters.
    const std::vector<QStringList> cases = {
        {"--frobnicate"},
        {"a.wav", "b.wav"},
        {""},
        {"--list", "a", "b"},
        {"--list", ""},
        {"--add", "Title"},
        {"--add", "Title", "--folder", "F"},
        {"--add", "", "http://x"},
        {"--add", "Title", " "},
        {"--add", "Title", "http://x", "--start"},
        {"--add", "Title", "http://x", "--start", "tomorrow"},
        {"--add", "Title", "http://x", "--start", "5", "--start", "6"},
        {"--add", "Title", "http://x", "--folder", QString(65, QLatin1Char('f'))},
        {"--add", "Title", "http://x", "--colour", "red"},
        {"--import"},
        {"--import", ""},
        {"--export-folder", "Radio"},
        {"--delete-folder"},
        {"--folders", "Radio"},
        {"--demo"},
        {"--screenshot", "a", "b"},
    };
    for (const QStringList& arguments : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        // Only the refusal is checked, not its wording; the joined arguments tell which row was
        // accepted by mistake.
        EXPECT_FALSE(parsed.ok()) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CommandLineTest, KnowsWhichCommandsNeedNoWindow) {
    for (Kind kind : {Kind::Folders, Kind::List, Kind::Add, Kind::Import, Kind::ExportFolder,
                      Kind::DeleteFolder, Kind::Demo}) {
        // Only the kind is set, so both answers must follow from it alone, whatever the other
        // fields hold.
        Command command;
        command.kind = kind;
        EXPECT_TRUE(command.IsHeadless());
        EXPECT_TRUE(command.IsHandedOver());
    }
    for (Kind kind : {Kind::Start, Kind::Open, Kind::ImportFile, Kind::Help, Kind::Screenshot}) {
        Command command;
        command.kind = kind;
        EXPECT_FALSE(command.IsHeadless());
    }
    Command screenshot;
    screenshot.kind = Kind::Screenshot;
    EXPECT_FALSE(screenshot.IsHandedOver());  // it runs on a configuration of its own
}

// ResolvePaths changes the command in place, using the directory it is given and not the one the
// test runs in.
TEST(CommandLineTest, ResolvesPathsAgainstTheWorkingDirectory) {
    const QString directory = QString::fromStdString(::testing::TempDir());
    ParsedCommandLine parsed = ParseCommandLine({"--export-folder", "Radio", "out/radio.fvx"});
    ResolvePaths(parsed.command, QStringLiteral("/home/someone/music"));
    EXPECT_EQ(parsed.command.file, QStringLiteral("/home/someone/music/out/radio.fvx"));

    parsed = ParseCommandLine({"http://radio.example/live"});
    ResolvePaths(parsed.command, QStringLiteral("/home/someone"));
    EXPECT_EQ(parsed.command.location, QStringLiteral("http://radio.example/live"));

    // The ".." is folded away: /home/someone/music with ../clip.wav gives /home/someone/clip.wav.
    // The file need not exist, unlike the one named by --add below.
    parsed = ParseCommandLine({"../clip.wav"});
    ResolvePaths(parsed.command, QStringLiteral("/home/someone/music"));
    EXPECT_EQ(parsed.command.location, QStringLiteral("/home/someone/clip.wav"));

    // A favorite's URL becomes a path only when it names a file that is there.
    parsed = ParseCommandLine({"--add", "Missing", "missing.wav"});
    // This relies on the temporary directory holding no missing.wav; the text then stays exactly
    // as typed.
    ResolvePaths(parsed.command, directory);
    EXPECT_EQ(parsed.command.url, QStringLiteral("missing.wav"));
}

struct StartCase {
    const char* given;
    std::optional<FavoriteStart> start;  // nothing: refused
};

// Takes tenths of a second, so 90 seconds are At(900).
constexpr FavoriteStart At(DWORD tenths) {
    return {StartKind::Position, tenths};
}

class StartPositionTest : public ::testing::TestWithParam<StartCase> {};

// The favorite is given kind and tenths; the plug-in writes the text it keeps (p01:15.4 for
// 754 tenths, as the operations tests show).
TEST_P(StartPositionTest, BecomesTheStartAFavoriteIsGiven) {
    const std::optional<FavoriteStart> start = ParseStart(QLatin1String(GetParam().given));
    EXPECT_EQ(Describe(start), Describe(GetParam().start));
    // A refused text has no start to write back, and dereferencing the empty optional would be
    // undefined.
    if (start) {
        // A command handed to a running player carries it as an argument read back the same.
        EXPECT_EQ(Describe(ParseStart(StartArgument(*start))), Describe(start));
    }
}

// Fields count from the right as seconds, minutes, hours and days: 1:02:03:04.5 is 86400 + 7200 +
// 180 + 4.5 = 93784.5 seconds, or 937845 tenths. The leftmost field may exceed its usual range
// (90), but those after it may not, so 1:60, 1:75:00 and 1:24:00:00 are refused. One decimal is
// accepted, two or a bare point are not, and the last row is too large for a DWORD.
INSTANTIATE_TEST_SUITE_P(
    Texts, StartPositionTest,
    ::testing::Values(StartCase{"0", At(0)}, StartCase{"90", At(900)}, StartCase{"75.4", At(754)},
                      StartCase{"1:15.4", At(754)}, StartCase{"p1:15.4", At(754)},
                      StartCase{"D2:03", FavoriteStart{StartKind::Beginning, 1230}},
                      StartCase{"1:00:00", At(36000)}, StartCase{"1:02:03:04.5", At(937845)},
                      StartCase{"L", FavoriteStart{StartKind::Live, 0}}, StartCase{" 5 ", At(50)},
                      StartCase{"", {}}, StartCase{"p", {}}, StartCase{"1:60", {}},
                      StartCase{"1:75:00", {}}, StartCase{"1:24:00:00", {}}, StartCase{"1.25", {}},
                      StartCase{"1.", {}}, StartCase{"-5", {}}, StartCase{"1:2:3:4:5", {}},
                      StartCase{"x1", {}}, StartCase{"l5", {}}, StartCase{"99999999999", {}}));

}  // namespace
