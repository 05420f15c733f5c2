// The player's settings file: the plug-in's numbered preferences and the player's own settings
// round-trip through it under readable keys, a missing file gives the defaults, and what does not
// parse falls back to its default with a warning, never more.
#include <gtest/gtest.h>

#include <QSettings>

#include "PlayerTestSupport.h"
#include "com/HostPreferences.h"
#include "settings/PlayerSettings.h"

namespace {

using player_test::FileExists;
using player_test::ReadFile;
using player_test::ScratchHome;
using player_test::WriteFile;

// Each test runs in its own scratch home. Values written through one PlayerSettings are seen by a
// later one only by way of the file, so a second Open in a test plays the part of a restarted
// player.
class SettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerSettings> Open() {
        return std::make_unique<PlayerSettings>(PlayerSettings::DefaultFilePath(),
                                                PlayerSettings::DefaultFavoritesDirectory());
    }

    // Preference number as IPreferences gives it, or "(none)".
    static std::string Read(PlayerSettings& settings, DWORD number, DWORD size = 256) {
        // The object is reference counted: AddRef takes the one reference this helper holds and
        // Release gives it back, so there is no delete.
        HostPreferences* preferences = new HostPreferences(settings);
        preferences->AddRef();
        // Filled with 'x' and not with zeros, so that the string ends where ReadPreference put its
        // terminator and not at a byte that happened to be zero.
        std::vector<char> buffer(size, 'x');
        const HRESULT result = preferences->ReadPreference(number, buffer.data(), size, 0);
        preferences->Release();
        // Every result but S_OK becomes "(none)", which keeps a missing preference distinct from
        // one that is present but empty.
        return result == S_OK ? std::string(buffer.data()) : "(none)";
    }

    static void Write(PlayerSettings& settings, DWORD number, const char* text) {
        HostPreferences* preferences = new HostPreferences(settings);
        preferences->AddRef();
        // An EXPECT and not an ASSERT: a failed write is reported, and Release below still runs.
        EXPECT_EQ(preferences->WritePreference(number, text, 0), S_OK);
        preferences->Release();
    }

    // As a member it exists before the test body starts and outlives the settings objects, which
    // are locals of the tests.
    ScratchHome home_;
};

TEST_F(SettingsTest, TheFileLivesInTheConfigurationDirectoryAndTheFavoritesInTheDataDirectory) {
    EXPECT_EQ(PlayerSettings::DefaultFilePath().toStdString(), home_.SettingsFile());
    EXPECT_EQ(PlayerSettings::DefaultFavoritesDirectory().toStdString(),
              home_.FavoritesDirectory());
}

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 57), home_.FavoritesDirectory());
    EXPECT_EQ(Read(*settings, 66), "20");
    // Preferences 67, 70 and 138 have no default. Reading them fails, where 57 and 66 above answer
    // with a value although nothing was stored.
    EXPECT_EQ(Read(*settings, 67), "(none)");
    EXPECT_EQ(Read(*settings, 70), "(none)");
    EXPECT_EQ(Read(*settings, 138), "(none)");
    EXPECT_EQ(settings->Volume(), 80);
    const PanelPlacement panel = settings->Panel();
    EXPECT_TRUE(panel.visible);
    EXPECT_FALSE(panel.floating);
    EXPECT_FALSE(panel.hasFloatingPosition);
    // An empty rectangle means that no window placement has been saved.
    EXPECT_TRUE(settings->Window().geometry.isEmpty());
    // Reading defaults must not create the file.
    EXPECT_FALSE(FileExists(home_.SettingsFile()));
}

TEST_F(SettingsTest, EveryPreferenceAndHostSettingRoundTripsUnderReadableKeys) {
    {
        // This object lives only in the inner scope. It is gone before the file is opened again,
        // so the values read further down can come only from the file.
        auto settings = Open();
        Write(*settings, 57, "/srv/favorites/");
        Write(*settings, 66, "12");
        Write(*settings, 67, "/home/u/export.fvx");
        // The comma matters: an INI reader may take it for a list separator.
        Write(*settings, 70, "Rock, Pop & Jazz");
        // The tab at the start must survive as well as the one in the middle, so the text may not
        // be trimmed.
        Write(*settings, 138, "\tNews\tMusic");
        // A number without a readable key in the list below must be kept all the same.
        Write(*settings, 200, "kept too");
        settings->SetVolume(35);
        settings->SetWindow({QRect(10, 20, 900, 600), true});
        PanelPlacement panel;
        panel.visible = false;
        panel.floating = true;
        panel.dockedWidth = 210;
        panel.floatingSize = QSize(180, 320);
        // A negative coordinate, as in the next line, is a real position, so no coordinate can
        // stand for "none" and a separate flag is needed.
        panel.hasFloatingPosition = true;
        panel.floatingPosition = QPoint(-40, 75);
        settings->SetPanel(panel);
        EXPECT_TRUE(settings->Save());
    }
    const std::string file = ReadFile(home_.SettingsFile());
    // For CurrentFolder and ExpandedFolders only the key is looked for, which leaves open how
    // commas and tabs are written in the file.
    for (const char* key : {"[Favorites]", "Directory=/srv/favorites/", "ScanSeconds=12",
                            "LastFile=/home/u/export.fvx", "CurrentFolder=", "ExpandedFolders=",
                            "[Panel]", "Floating=true", "[Playback]", "Volume=35", "[Window]"}) {
        EXPECT_NE(file.find(key), std::string::npos) << key << " in\n" << file;
    }
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 57), "/srv/favorites/");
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
    // Four bytes of UTF-8: 61, C3 A9, 7A. The second escape ends at A9 because z is not a
    // hexadecimal digit.
    Write(*settings, 70, "a\xC3\xA9z");  // "aéz"
    // Three bytes leave room for two besides the terminator. The second would be C3, half of the
    // é, so the cut moves back to after the a.
    EXPECT_EQ(Read(*settings, 70, 3), "a");
    // Room for three bytes: the é now fits whole and the z is dropped.
    EXPECT_EQ(Read(*settings, 70, 4), "a\xC3\xA9");
    // Only the terminator fits. This still counts as a successful read, since the helper would
    // otherwise give "(none)".
    EXPECT_EQ(Read(*settings, 70, 1), "");
    HostPreferences* preferences = new HostPreferences(*settings);
    preferences->AddRef();
    char buffer[8] = "kept";
    // With size 0 not even the terminator fits, so the call is refused and does not return an
    // empty text.
    EXPECT_EQ(preferences->ReadPreference(70, buffer, 0, 0), E_INVALIDARG);
    EXPECT_EQ(preferences->ReadPreference(67, buffer, sizeof buffer, 0), E_FAIL);
    // The buffer held "kept" before, so the empty string shows that a failing read clears the
    // caller's buffer.
    EXPECT_STREQ(buffer, "");
    preferences->Release();
}

TEST_F(SettingsTest, ADirectoryWithoutItsSeparatorGetsOne) {
    WriteFile(home_.SettingsFile(), "[Favorites]\nDirectory=/srv/music\n");
    auto settings = Open();
    // The session tests append file names straight to the favorites directory, which works only if
    // it ends in a slash.
    EXPECT_EQ(Read(*settings, 57), "/srv/music/");
}

TEST_F(SettingsTest, AHandEditedCommaIsPartOfTheText) {
    WriteFile(home_.SettingsFile(), "[Favorites]\nCurrentFolder=Rock, Pop\n");
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 70), "Rock, Pop");
}

// QSettings' own INI reader would build objects of these, deserialising whatever the file says.
TEST_F(SettingsTest, ATypedValueIsOnlyItsText) {
    // The doubled backslashes put the escapes themselves into the file, for the settings reader to
    // decode. A doubled @ at the start of a value stands for a single one.
    WriteFile(home_.SettingsFile(),
              "[Favorites]\nLastFile=@Rect(1 2 3 4)\nCurrentFolder=@@Work\n"
              "ExpandedFolders=@Variant(\\0\\0\\0\\x7f)\n[Playback]\nVolume=@Variant(x)\n");
    ::testing::internal::CaptureStderr();
    auto settings = Open();
    EXPECT_EQ(Read(*settings, 67), "@Rect(1 2 3 4)");
    EXPECT_EQ(Read(*settings, 70), "@Work");
    EXPECT_EQ(Read(*settings, 138), "@Variant(");  // the text stops at its first NUL
    // The value is plain text and not a number, so the volume falls back to its default and the
    // warning names the key.
    EXPECT_EQ(settings->Volume(), 80);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("Playback/Volume"), std::string::npos) << warnings;
    // Strange values do not make the file broken: it must not be rejected as a whole.
    EXPECT_EQ(warnings.find("not a settings file"), std::string::npos) << warnings;
}

struct MalformedCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* file;
    const char* key;  // in the warning
    // Run twice on the same object, so it must give the same outcome on a second read.
    std::function<void(PlayerSettings&)> check;
};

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
    // The first and the last occurrence are the same, so the key appears once. The check above is
    // needed as well: for a key that is absent both searches give npos and would compare equal.
    EXPECT_EQ(warnings.find(c.key), warnings.rfind(c.key)) << warnings;
}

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
        MalformedCase{"PanelFlag", "[Panel]\nFloating=maybe\n", "Panel/Floating",
                      [](PlayerSettings& s) { EXPECT_FALSE(s.Panel().floating); }},
        MalformedCase{"WindowSize", "[Window]\nX=1\nY=2\nWidth=wide\nHeight=400\n", "Window/Width",
                      [](PlayerSettings& s) { EXPECT_TRUE(s.Window().geometry.isEmpty()); }}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST_F(SettingsTest, ABrokenFileIsKeptAsideAndTheDefaultsAreUsed) {
    // The second line looks like a valid setting, but its section header is never closed. Floating
    // must stay false below: nothing is salvaged from such a file.
    const std::string garbage = "\x01\x02[Panel\nFloating=true\n\xFF\xFE";
    WriteFile(home_.SettingsFile(), garbage);
    ::testing::internal::CaptureStderr();
    auto settings = Open();
    // The capture ends right after Open, so the warning has to come from opening the file and not
    // from the first read.
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("not a settings file"), std::string::npos) << warnings;
    EXPECT_FALSE(settings->Panel().floating);
    EXPECT_EQ(settings->Volume(), 80);
    // The copy holds the same bytes as the original and exists before anything is saved over the
    // old name.
    EXPECT_EQ(ReadFile(home_.SettingsFile() + ".broken"), garbage);
    settings->SetVolume(50);
    EXPECT_TRUE(settings->Save());
    // The file written after the failure is a good one again and can be read by a new object.
    EXPECT_EQ(Open()->Volume(), 50);
}

}  // namespace
