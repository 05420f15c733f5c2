// favplayer --demo: three tone clips the program writes and a "Demo" folder of favorites for
// them, one with a start position; Play All over the folder on the program's own engine
// (GStreamer, offscreen, no audio device) reaches the third clip.
#include <QFile>

#include "CliTestSupport.h"
#include "PlayerTestSupport.h"
#include "app/PlayerSession.h"
#include "engine/HostPlayer.h"

namespace {

using cli_test::CliHome;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::RunResult;

TEST(DemoTest, WritesThreeClipsAndADemoFolderForThem) {
    CliHome home;
    const QString clips = home.Path(QStringLiteral("demo"));
    const RunResult demo = Favplayer(home, {QStringLiteral("--demo"), QStringLiteral("demo")});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    const QStringList expected = {
        QStringLiteral("Demo\tTone 1 - low C\t%1/tone-1-low.wav\t").arg(clips),
        QStringLiteral("Demo\tTone 2 - E from 0:03\t%1/tone-2-middle.wav\tp00:03.0").arg(clips),
        QStringLiteral("Demo\tTone 3 - high G\t%1/tone-3-high.wav\t").arg(clips),
    };
    EXPECT_EQ(Lines(demo.out), expected);
    for (const char* name : {"tone-1-low.wav", "tone-2-middle.wav", "tone-3-high.wav"}) {
        const QByteArray wav = cli_test::ReadBytes(clips + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(wav.startsWith("RIFF")) << name;
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        EXPECT_GT(wav.size(), 22050) << name;
    }

    const RunResult list = Favplayer(home, {QStringLiteral("--list"), QStringLiteral("Demo")});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(Lines(list.out), expected);
    // RunResult again, it adds nothing twice.
    const RunResult again = Favplayer(home, {QStringLiteral("--demo"), clips});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(Lines(again.out), expected);
}

TEST(DemoTest, PlayAllOverTheDemoFolderReachesTheThirdClip) {
    CliHome home;
    ASSERT_EQ(Favplayer(home, {QStringLiteral("--demo"), QStringLiteral("demo")}).status, 0);
    const std::string middle = home.Path(QStringLiteral("demo/tone-2-middle.wav")).toStdString();
    const std::string third = home.Path(QStringLiteral("demo/tone-3-high.wav")).toStdString();
    // The favorites' URLs are paths; the player is given them as its own mjm:// addresses.
    const auto playing = [](const HostPlayer& player, const std::string& path) {
        return player.Url().size() >= path.size() &&
               player.Url().compare(player.Url().size() - path.size(), path.size(), path) == 0;
    };
    PlayerOptions options;  // the program's engine
    options.settingsFile = home.SettingsFile();
    options.favoritesDirectory = home.Path(QStringLiteral("data/favplayer"));
    PlayerSession session(options);
    ASSERT_TRUE(session.Start()) << session.Error();
    ASSERT_NE(session.Manager(), nullptr);
    // --demo made Demo the current folder, as the Favorites menu's Play All uses it.
    EXPECT_STREQ(session.Manager()->GetCurrentFolder(), "Demo");
    ASSERT_EQ(session.Manager()->PlayFolder("Demo", 1), S_OK);
    HostPlayer& player = session.Player();
    DWORD middleStart = 0;  // the first position the middle clip reported
    ASSERT_TRUE(player_test::RunUntil(
        [&] {
            if (middleStart == 0 && playing(player, middle)) {
                middleStart = player.GetPosition();
            }
            return playing(player, third);
        },
        30000))
        << "still at " << player.Url();
    EXPECT_GE(middleStart, 3000u);  // its favorite starts at 0:03
    EXPECT_TRUE(player_test::RunUntil(
        [&] { return player.GetState() == HOST_PLAYER_PLAYING && player.GetPosition() > 0; },
        10000));
    session.Sequencer()->Stop(0);
    session.Quit();
    EXPECT_EQ(session.ManagerCountAtQuit(), 0u);
}

}  // namespace
