// The player's settings file: the plug-in's numbered preferences and the player's own settings
// round-trip through it under readable keys, a missing file gives the defaults, and what does not
// parse falls back to its default with a warning, never more.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSettings>
#include <chrono>
#include <filesystem>
#include <thread>

#include "PlayerTestSupport.h"
#include "com/HostPreferences.h"
#include "settings/PlayerSettings.h"

namespace {

using player_test::FileExists;
using player_test::ReadFile;
using player_test::ScratchHome;
using player_test::WriteFile;

// Fixture for settings files in a scratch home. Open makes a new PlayerSettings on the default
// path, so opening a second time shows what really reached the file and not what an earlier object
// still held in memory. Read and Write take the plug-in's way in, through HostPreferences, while
// the tests call the player's own accessors directly. Settings made in a test body are destroyed
// before home_, a member of the fixture.
class SettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerSettings> Open() {
        return std::make_unique<PlayerSettings>(PlayerSettings::DefaultFilePath(),
                                                PlayerSettings::DefaultFavoritesDirectory());
    }

    // Preference number as IPreferences gives it, or "(none)".
    static std::string Read(PlayerSettings& settings, DWORD number, DWORD size = 256) {
        HostPreferences* preferences = new HostPreferences(settings);
        preferences->AddRef();
        // Filled with 'x' and without a NUL, so the text comes out right only if ReadPreference
        // ends it itself within the given size.
        std::vector<char> buffer(size, 'x');
        const HRESULT result = preferences->ReadPreference(number, buffer.data(), size, 0);
        preferences->Release();
        // A failed read gets a text of its own, since an empty string is also a valid result of a
        // successful one.
        return result == S_OK ? std::string(buffer.data()) : "(none)";
    }

    static void Write(PlayerSettings& settings, DWORD number, const char* text) {
        HostPreferences* preferences = new HostPreferences(settings);
        preferences->AddRef();
        // EXPECT and not ASSERT, so that a failure still reaches the Release below.
        EXPECT_EQ(preferences->WritePreference(number, text, 0), S_OK);
        preferences->Release();
    }

    ScratchHome home_;
};

TEST_F(SettingsTest, TheFileLivesInTheConfigurationDirectoryAndTheFavoritesInTheDataDirectory) {
    EXPECT_EQ(PlayerSettings::DefaultFilePath().toStdString(), home_.SettingsFile());
    EXPECT_EQ(PlayerSettings::DefaultFavoritesDirectory().toStdString(),
              home_.FavoritesDirectory());
}

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
    auto settings = Open();
    // Three of the numbers have a default and answer even without a file. 70 and 138, the current
    // and the expanded folders, have none: the read fails, which the plug-in can tell from an
    // empty text.
    EXPECT_EQ(Read(*settings, 57), home_.FavoritesDirectory());
    EXPECT_EQ(Read(*settings, 66), "20");
    // Import and export start in the media folder until a file was chosen.
    EXPECT_EQ(Read(*settings, 67), PlayerSettings::DefaultMediaFolder().toStdString() + "/");
    EXPECT_EQ(Read(*settings, 70), "(none)");
    EXPECT_EQ(Read(*settings, 138), "(none)");
    EXPECT_EQ(settings->Volume(), 80);
    const PanelPlacement panel = settings->Panel();
    EXPECT_TRUE(panel.visible);
    EXPECT_FALSE(panel.floating);
    // The flag says whether a position was ever stored. No point could stand for "none", as
    // negative coordinates are valid too.
    EXPECT_FALSE(panel.hasFloatingPosition);
    EXPECT_TRUE(settings->Window().geometry.isEmpty());
    // Opening and reading alone must not create the file.
    EXPECT_FALSE(FileExists(home_.SettingsFile()));
}

TEST_F(SettingsTest, EveryPreferenceAndHostSettingRoundTripsUnderReadableKeys) {
    const std::string favorites = home_.Path("srv/favorites/");
    // The directory has to exist before it is stored, because a stored one that cannot be found is
    // replaced by the default on reading.
    std::filesystem::create_directories(favorites);
    {
        auto settings = Open();
        // The numbers and their keys in the file: 57 is Directory, 66 ScanSeconds, 67 LastFile, 70
        // CurrentFolder and 138 ExpandedFolders, all in the group Favorites.
        Write(*settings, 57, favorites.c_str());
        Write(*settings, 66, "12");
        Write(*settings, 67, "/home/u/export.fvx");
        Write(*settings, 70, "Rock, Pop & Jazz");
        Write(*settings, 138, "\tNews\tMusic");
        // A number without a readable key of its own must be kept as well.
        Write(*settings, 200, "kept too");
        settings->SetVolume(35);
        settings->SetWindow({QRect(10, 20, 900, 600), true});
        PanelPlacement panel;
        panel.visible = false;
        panel.floating = true;
        panel.dockedWidth = 210;
        panel.floatingSize = QSize(180, 320);
        panel.hasFloatingPosition = true;
        panel.floatingPosition = QPoint(-40, 75);
        settings->SetPanel(panel);
        EXPECT_TRUE(settings->Save());
    }
    const std::string file = ReadFile(home_.SettingsFile());
    EXPECT_NE(file.find("Directory=" + favorites), std::string::npos) << file;
    // For the two folder keys only the name is looked for, since their values hold a comma and
    // tabs that may be written in another form. The reads below check the values.
    for (const char* key : {"[Favorites]", "ScanSeconds=12", "LastFile=/home/u/export.fvx",
                            "CurrentFolder=", "ExpandedFolders=", "[Panel]", "Floating=true",
                            "[Playback]", "Volume=35", "[Window]"}) {
        EXPECT_NE(file.find(key), std::string::npos) << key << " in\n" << file;
    }
    // The first object ended with its block, so everything below comes from the file.
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 57), favorites);
    EXPECT_EQ(Read(*settings, 66), "12");
    EXPECT_EQ(Read(*settings, 67), "/home/u/export.fvx");
    EXPECT_EQ(Read(*settings, 70), "Rock, Pop & Jazz");
    EXPECT_EQ(Read(*settings, 138), "\tNews\tMusic");
    EXPECT_EQ(Read(*settings, 200), "kept too");
    EXPECT_EQ(settings->Volume(), 35);
    const WindowPlacement window = settings->Window();
    EXPECT_EQ(window.geometry, QRect(10, 20, 900, 600));
    EXPECT_TRUE(window.maximized);
    const PanelPlacement panel = settings->Panel();
    EXPECT_FALSE(panel.visible);
    EXPECT_TRUE(panel.floating);
    EXPECT_EQ(panel.dockedWidth, 210);
    EXPECT_EQ(panel.floatingSize, QSize(180, 320));
    ASSERT_TRUE(panel.hasFloatingPosition);
    EXPECT_EQ(panel.floatingPosition, QPoint(-40, 75));
}

TEST_F(SettingsTest, AReadIsCutBetweenCharactersToTheCallersBuffer) {
    auto settings = Open();
    // The two escapes are one character of two bytes in UTF-8. The letter after them must not be a
    // hexadecimal digit, or the compiler would take it into the second escape.
    Write(*settings, 70, "a\xC3\xA9z");  // "aéz"
    // The size includes the closing NUL. Three bytes leave room for two, which would split the
    // character after "a", so it is dropped whole. Four bytes leave room for three, and it fits.
    // One byte holds just the NUL, and the read still succeeds.
    EXPECT_EQ(Read(*settings, 70, 3), "a");
    EXPECT_EQ(Read(*settings, 70, 4), "a\xC3\xA9");
    EXPECT_EQ(Read(*settings, 70, 1), "");
    HostPreferences* preferences = new HostPreferences(*settings);
    preferences->AddRef();
    // Starts with a text in it, so that the check at the end can tell a buffer that was emptied
    // from one left alone.
    char buffer[8] = "kept";
    EXPECT_EQ(preferences->ReadPreference(70, buffer, 0, 0), E_INVALIDARG);
    // Nothing was stored under 138: the read fails, yet leaves an empty string behind for a caller
    // that does not look at the result.
    EXPECT_EQ(preferences->ReadPreference(138, buffer, sizeof buffer, 0), E_FAIL);
    EXPECT_STREQ(buffer, "");
    preferences->Release();
}

TEST_F(SettingsTest, ADirectoryWithoutItsSeparatorGetsOne) {
    // Created first, since a directory that does not exist would give the default and hide what is
    // tested here. The separator matters to whoever appends a file name to the text.
    std::filesystem::create_directories(home_.Path("music"));
    WriteFile(home_.SettingsFile(), "[Favorites]\nDirectory=" + home_.Path("music") + "\n");
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 57), home_.Path("music/"));
}

TEST_F(SettingsTest, AHandEditedCommaIsPartOfTheText) {
    // QSettings' INI format takes an unquoted comma as parting the items of a list, which would
    // lose the text as one string. A person editing the file will not think of quoting it.
    WriteFile(home_.SettingsFile(), "[Favorites]\nCurrentFolder=Rock, Pop\n");
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 70), "Rock, Pop");
}

// QSettings' own INI reader would build objects of these, deserialising whatever the file says.
TEST_F(SettingsTest, ATypedValueIsOnlyItsText) {
    // The doubled "@" is the INI escape for a text that starts with one, so "@@Work" reads as
    // "@Work". The other values look like Qt's typed values and have to stay plain characters.
    WriteFile(home_.SettingsFile(),
              "[Favorites]\nLastFile=@Rect(1 2 3 4)\nCurrentFolder=@@Work\n"
              "ExpandedFolders=@Variant(\\0\\0\\0\\x7f)\n[Playback]\nVolume=@Variant(x)\n");
    ::testing::internal::CaptureStderr();
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 67), "@Rect(1 2 3 4)");
    EXPECT_EQ(Read(*settings, 70), "@Work");
    EXPECT_EQ(Read(*settings, 138), "@Variant(");  // the text stops at its first NUL
    EXPECT_EQ(settings->Volume(), 80);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // As plain text the value is no number, so the volume falls back with its usual warning. The
    // file as a whole still counts as well formed.
    EXPECT_NE(warnings.find("Playback/Volume"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("not a settings file"), std::string::npos) << warnings;
}

// One bad value and what must become of it. The name turns into part of the test's name, for which
// GoogleTest allows only letters, digits and underscores, and it must be unique in the list. The
// key is searched for in the warning, and check holds the expectations on the value used in place
// of the bad one.
struct MalformedCase {
    const char* name;
    const char* file;
    const char* key;  // in the warning
    std::function<void(PlayerSettings&)> check;
};

// Asks by both ways, the player's accessor and the plug-in's preference 57. They must agree on the
// default, or the two would work in different directories.
void DefaultDirectory(PlayerSettings& settings) {
    EXPECT_EQ(settings.FavoritesDirectory(), PlayerSettings::DefaultFavoritesDirectory());
    std::string text;
    settings.ReadPreference(57, &text);
    EXPECT_EQ(text, PlayerSettings::DefaultFavoritesDirectory().toStdString());
}

class MalformedValueTest : public SettingsTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedValueTest, FallsBackToTheDefaultWithOneWarning) {
    const MalformedCase& c = GetParam();
    WriteFile(home_.SettingsFile(), c.file);
    ::testing::internal::CaptureStderr();
    auto settings = Open();
    c.check(*settings);
    c.check(*settings);  // read again: no second warning
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find(c.key), std::string::npos) << warnings;
    // The first and the last place being the same means that the key occurs once. Two searches
    // that find nothing would be equal as well, which the line above rules out.
    EXPECT_EQ(warnings.find(c.key), warnings.rfind(c.key)) << warnings;
}

// A favorites directory must be absolute, exist, be a directory and hold no NUL; each of the
// directory cases breaks one of these or is empty. In the last case only the width is bad, but the
// whole geometry is given up, since a rectangle with one side guessed is of no use.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedValueTest,
    ::testing::Values(
        MalformedCase{"VolumeNotANumber", "[Playback]\nVolume=loud\n", "Playback/Volume",
                      [](PlayerSettings& s) { EXPECT_EQ(s.Volume(), 80); }},
        MalformedCase{"VolumeOutOfRange", "[Playback]\nVolume=250\n", "Playback/Volume",
                      [](PlayerSettings& s) { EXPECT_EQ(s.Volume(), 80); }},
        MalformedCase{"ScanTime", "[Favorites]\nScanSeconds=soon\n", "Favorites/ScanSeconds",
                      [](PlayerSettings& s) {
                          std::string text;
                          s.ReadPreference(66, &text);
                          EXPECT_EQ(text, "20");
                      }},
        MalformedCase{"EmptyDirectory", "[Favorites]\nDirectory=\n", "Favorites/Directory",
                      [](PlayerSettings& s) {
                          EXPECT_EQ(s.FavoritesDirectory(),
                                    PlayerSettings::DefaultFavoritesDirectory());
                      }},
        // The plug-in would cut these short, or take them relative to the working directory.
        MalformedCase{"DirectoryWithANul", "[Favorites]\nDirectory=/tmp\\0def\n",
                      "Favorites/Directory", DefaultDirectory},
        MalformedCase{"RelativeDirectory", "[Favorites]\nDirectory=music\n", "Favorites/Directory",
                      DefaultDirectory},
        MalformedCase{"MissingDirectory", "[Favorites]\nDirectory=/no/such/favorites\n",
                      "Favorites/Directory", DefaultDirectory},
        MalformedCase{"FileAsDirectory", "[Favorites]\nDirectory=/bin/sh\n", "Favorites/Directory",
                      DefaultDirectory},
        MalformedCase{"PanelFlag", "[Panel]\nFloating=maybe\n", "Panel/Floating",
                      [](PlayerSettings& s) { EXPECT_FALSE(s.Panel().floating); }},
        MalformedCase{"WindowSize", "[Window]\nX=1\nY=2\nWidth=wide\nHeight=400\n", "Window/Width",
                      [](PlayerSettings& s) { EXPECT_TRUE(s.Window().geometry.isEmpty()); }}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST_F(SettingsTest, ABrokenFileIsKeptAsideAndTheDefaultsAreUsed) {
    // The lines after the control bytes look like a valid setting. Floating staying false below
    // shows that nothing is picked out of a file that was rejected.
    const std::string garbage = "\x01\x02[Panel\nFloating=true\n\xFF\xFE";
    WriteFile(home_.SettingsFile(), garbage);
    ::testing::internal::CaptureStderr();
    auto settings = Open();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("not a settings file"), std::string::npos) << warnings;
    EXPECT_FALSE(settings->Panel().floating);
    EXPECT_EQ(settings->Volume(), 80);
    // The copy must match byte for byte, so that the user can still rescue something from it.
    EXPECT_EQ(ReadFile(home_.SettingsFile() + ".broken"), garbage);
    // Being broken must not stick: the next save writes a good file in its place, and a new object
    // reads it.
    settings->SetVolume(50);
    EXPECT_TRUE(settings->Save());
    EXPECT_EQ(Open()->Volume(), 50);
}

// Values at their very bounds and the usual spellings of a flag are taken as written; one past
// a bound is not.
TEST_F(SettingsTest, ValuesAtTheirBoundsAndEveryFlagSpellingAreTaken) {
    // Reads preference 66 as the text the plug-in would get, for the four rows that test its
    // bounds.
    auto scan = [](PlayerSettings& s) {
        std::string text;
        s.ReadPreference(66, &text);
        return text;
    };
    // Each row gives a file, a way to read one value as text, the text expected and whether a
    // warning is due. The scan time may run from 0 to 86400 and the volume from 0 to 100, both
    // ends included. Flags are read by to_string as "1" or "0": digits, any case and blanks around
    // the word are taken, but "no" is not a known spelling, so Visible keeps its default of true.
    const struct {
        const char* file;
        std::function<std::string(PlayerSettings&)> read;
        const char* expected;
        bool warned;
    } cases[] = {
        {"[Favorites]\nScanSeconds=86400\n", scan, "86400", false},
        {"[Favorites]\nScanSeconds=0\n", scan, "0", false},
        {"[Favorites]\nScanSeconds=86401\n", scan, "20", true},
        {"[Favorites]\nScanSeconds=-1\n", scan, "20", true},
        {"[Playback]\nVolume=100\n", [](PlayerSettings& s) { return std::to_string(s.Volume()); },
         "100", false},
        {"[Playback]\nVolume=0\n", [](PlayerSettings& s) { return std::to_string(s.Volume()); },
         "0", false},
        {"[Playback]\nVolume=101\n", [](PlayerSettings& s) { return std::to_string(s.Volume()); },
         "80", true},
        {"[Window]\nX=-100000\nY=100000\nWidth=20000\nHeight=100\n",
         [](PlayerSettings& s) {
             // All four numbers are put in one text, so that a single comparison covers the
             // corners of the range: -100000, 100000, the widest width of 20000 and the lowest
             // height of 100.
             const QRect r = s.Window().geometry;
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .toStdString();
         },
         "-100000 100000 20000 100", false},
        {"[Window]\nX=0\nY=0\nWidth=20001\nHeight=99\n",
         [](PlayerSettings& s) { return std::to_string(s.Window().geometry.isEmpty()); }, "1",
         true},
        {"[Panel]\nDockedWidth=20000\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().dockedWidth); }, "20000", false},
        {"[Panel]\nFloating=1\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().floating); }, "1", false},
        {"[Panel]\nFloating=TRUE\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().floating); }, "1", false},
        {"[Panel]\nFloating=True\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().floating); }, "1", false},
        {"[Panel]\nVisible=0\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().visible); }, "0", false},
        {"[Panel]\nVisible= false \n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().visible); }, "0", false},
        {"[Panel]\nVisible=\" false \"\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().visible); }, "0", false},
        {"[Panel]\nVisible=no\n",
         [](PlayerSettings& s) { return std::to_string(s.Panel().visible); }, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(home_.SettingsFile(), c.file);
        // Declared before the settings because their callback holds a reference to it, and locals
        // are destroyed in reverse order.
        std::vector<QString> warnings;
        // The third argument takes the warnings directly, where the tests above had to capture the
        // error output.
        PlayerSettings settings(PlayerSettings::DefaultFilePath(),
                                PlayerSettings::DefaultFavoritesDirectory(),
                                [&](const QString& line) { warnings.push_back(line); });
        // Comes before the warnings are counted, so that one raised while opening or while reading
        // is seen either way.
        EXPECT_EQ(c.read(settings), c.expected);
        EXPECT_EQ(warnings.empty(), !c.warned)
            << (warnings.empty() ? std::string() : warnings[0].toStdString());
    }
}

// A warning is one line, with the control characters of the value spelled out.
TEST_F(SettingsTest, AWarningShowsControlCharactersOnItsOneLine) {
    // The backslashes are doubled, so the file itself holds the escapes \n and \0. The reader
    // turns them into a real line feed and a real NUL inside the values, which makes both values
    // invalid.
    WriteFile(home_.SettingsFile(), "[Playback]\nVolume=1\\n2\n[Favorites]\nDirectory=/tmp\\0x\n");
    std::vector<QString> warnings;
    PlayerSettings settings(PlayerSettings::DefaultFilePath(),
                            PlayerSettings::DefaultFavoritesDirectory(),
                            [&](const QString& line) { warnings.push_back(line); });
    EXPECT_EQ(settings.Volume(), 80);
    EXPECT_EQ(settings.FavoritesDirectory(), PlayerSettings::DefaultFavoritesDirectory());
    // The size is asserted because the next lines index both entries. The volume was asked for
    // first, and its warning is expected first.
    ASSERT_EQ(warnings.size(), 2u);
    // The line feed is shown as \x0a and the NUL as \x00. Written raw, the one would break the
    // line and the other could cut it short.
    EXPECT_TRUE(warnings[0].contains(QLatin1String("\"1\\x0a2\""))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QLatin1String("\"/tmp\\x00x\""))) << warnings[1].toStdString();
    EXPECT_TRUE(warnings[1].contains(QLatin1String("an absolute path to a directory")));
}

// A line feed inside a value is written as an escape: it can neither end the value early nor
// start a key of its own.
TEST_F(SettingsTest, ALineFeedInsideAValueStaysInsideIt) {
    // The text imitates a file: written as it stands, its second and third lines would open a
    // group and set the volume to 5.
    const char* text = "Rock\n[Playback]\nVolume=5\r\nend";
    {
        auto settings = Open();
        Write(*settings, 70, text);
        EXPECT_TRUE(settings->Save());
    }
    const std::string file = ReadFile(home_.SettingsFile());
    // Looks for the key at the start of a line, the only place where it would count. Inside the
    // escaped value the same letters may well appear.
    EXPECT_EQ(file.find("\nVolume=5"), std::string::npos) << file;
    auto settings = Open();
    // The text comes back whole, the carriage return included, and the volume below is still the
    // default.
    EXPECT_EQ(Read(*settings, 70), text);
    EXPECT_EQ(settings->Volume(), 80);
}

// A link is followed to the regular file it leads to, and that file is rewritten in place of
// the link's target, as editors do; the link stays a link.
TEST_F(SettingsTest, ALinkToARegularFileIsFollowedAndStaysALink) {
    const std::string target = home_.Path("dotfiles/favplayer.conf");
    WriteFile(target, "[Playback]\nVolume=40\n");
    // The link is created directly in the configuration directory, which therefore has to exist
    // first.
    std::filesystem::create_directories(std::filesystem::path(home_.SettingsFile()).parent_path());
    std::filesystem::create_symlink(target, home_.SettingsFile());
    {
        auto settings = Open();
        EXPECT_EQ(settings->Volume(), 40);
        settings->SetVolume(60);
        EXPECT_TRUE(settings->Save());
    }
    // Saving by moving a new file onto this path would pass the volume checks but leave a plain
    // file where the link was. is_symlink looks at the link itself and does not follow it.
    EXPECT_TRUE(std::filesystem::is_symlink(home_.SettingsFile()));
    EXPECT_NE(ReadFile(target).find("Volume=60"), std::string::npos) << ReadFile(target);
    EXPECT_EQ(Open()->Volume(), 60);
}

// Whatever is not a regular file is neither read (a FIFO would block for ever) nor replaced:
// the settings are kept in memory, and the user is told once.
TEST_F(SettingsTest, WhatIsNoRegularFileIsNeitherReadNorReplaced) {
    // The path of the settings file, on which each case puts something that is not a regular file.
    // The FIFO and the directory made next are only targets for links and stay for the whole test.
    const std::filesystem::path conf = home_.SettingsFile();
    const std::filesystem::path fifo = home_.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(home_.Path("a-directory"));
    // A case is made by make and looked at afterwards by unchanged. For a link the check goes to
    // its target as well: the FIFO must still be one, and the link that leads nowhere must not
    // have had a file created at its far end.
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<bool()> unchanged;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(conf.c_str(), 0600), 0); },
         [&] { return std::filesystem::is_fifo(conf); }},
        {"a link to a FIFO", [&] { std::filesystem::create_symlink(fifo, conf); },
         [&] { return std::filesystem::is_symlink(conf) && std::filesystem::is_fifo(fifo); }},
        {"a link to a directory",
         [&] { std::filesystem::create_symlink(home_.Path("a-directory"), conf); },
         [&] { return std::filesystem::is_directory(home_.Path("a-directory")); }},
        {"a link that leads nowhere",
         [&] { std::filesystem::create_symlink(home_.Path("nowhere"), conf); },
         [&] { return !std::filesystem::exists(home_.Path("nowhere")); }},
        {"a directory", [&] { std::filesystem::create_directory(conf); },
         [&] { return std::filesystem::is_directory(conf); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left. remove_all deletes a link and not what it points to,
        // so the shared FIFO and directory survive.
        std::filesystem::remove_all(conf);
        std::filesystem::create_directories(conf.parent_path());
        c.make();
        // In a process of its own, so that a reading that blocks ends the case, not the test.
        int pipeEnds[2];
        // The child has its own copy of the memory, so nothing it counts would reach the parent.
        // The pipe brings its findings back as one short line.
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            int lines = 0;
            bool saved = false;
            int volume = 0;
            {
                PlayerSettings settings(
                    PlayerSettings::DefaultFilePath(), PlayerSettings::DefaultFavoritesDirectory(),
                    [&](const QString& line) {
                        // Adds 1 for each message that says the settings cannot be saved; other
                        // warnings are not counted.
                        lines += line.contains(QLatin1String("cannot be saved"));
                    });
                volume = settings.Volume();
                settings.SetVolume(10);
                // The second Save runs only if the first one failed, as it must. It gives the
                // player a second chance to repeat the message, which may appear only once.
                saved = settings.Save() || settings.Save();
                // Packs both volumes in one number: the default of 80 times 1000, plus the 10 set
                // in memory, makes 80010. The report expected is thus "1 0 80010": one message, no
                // save, both volumes right.
                volume = volume * 1000 + settings.Volume();
            }
            // Built after the block has destroyed the settings, so a message given while they are
            // torn down is counted too.
            const std::string report =
                std::to_string(lines) + " " + std::to_string(saved) + " " + std::to_string(volume);
            [[maybe_unused]] const ssize_t written =
                write(pipeEnds[1], report.data(), report.size());
            // Leaves at once, without running exit handlers or flushing buffers copied from the
            // parent, so the child cannot go on as a second test program.
            _exit(0);
        }
        // Without this the parent would hold a writing end of its own, and its read would wait for
        // ever when the child ended without a report.
        close(pipeEnds[1]);
        int status = 0;
        pid_t ended = 0;
        // Asks without blocking, at most 200 times with 50 ms between, which gives the child about
        // ten seconds. waitpid returns 0 as long as the child is running.
        for (int i = 0; i < 200 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (ended == 0) {
            // A process blocked on the FIFO would not end by itself. The waitpid after the kill
            // collects it, so that no zombie is left for the cases to come.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "reading the settings did not end";
        }
        char report[64] = {};
        // One byte less than the array, which starts zeroed, keeps a NUL at the end. From a child
        // that was killed before writing, nothing arrives, and the empty text fails the comparison
        // below.
        [[maybe_unused]] const ssize_t got = read(pipeEnds[0], report, sizeof report - 1);
        close(pipeEnds[0]);
        // Told once, nothing saved, the defaults used and changed in memory.
        EXPECT_STREQ(report, "1 0 80010");
        EXPECT_TRUE(c.unchanged());
    }
}

}  // namespace
