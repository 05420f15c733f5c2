// The player as the desktop's media controls drive it: MPRIS 2 on a private session bus
// (the test runs under dbus-run-session), spoken to by the real client, playerctl.
#include <QAction>
#include <QProcess>
#include <QSlider>
#include <set>

#include "SessionFixture.h"
#include "app/MprisBridge.h"
#include "engine/HostPlayer.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"
#include "ui/TransportBar.h"

namespace {

using player_test::FavoriteText;
using player_test::RunUntil;
using player_test::SessionTest;

// Every test here plays the part of a desktop that watches and steers the player from another
// process, while the player itself runs inside the test. Since the player must answer on the bus
// while the test waits, waiting is done through RunUntil, which keeps the player's loop turning up
// to kClientTimeoutMs. Playerctl runs one command to its end and hands back its output, while
// Follower keeps a client running and searches what it has printed. StartWithFavorites comes
// first, as it creates the session and the clips; after that the client's answers are compared
// with the session's own state.
constexpr int kClientTimeoutMs = 15000;

class MprisTest : public SessionTest {
protected:
    // The base set-up runs first, then a missing bus address stops the test before any player
    // starts. Otherwise each client call would fail later, far from the cause.
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "needs a session bus of its own: run it under dbus-run-session";
    }

    // Three clips of 60 s in one folder, and a stream in another.
    void StartWithFavorites() {
        // Low, Middle and High share the folder Tones in this order, which the tests of next and
        // previous rely on. Jazz sits in another folder, so having no next after High shows that
        // stepping stays inside Tones.
        StartPlayer({{"Low", "Tones", "mjm://low.wav", ""},
                     {"Middle", "Tones", "mjm://middle.wav", ""},
                     {"High", "Tones", "mjm://high.wav", ""},
                     {"Jazz", "Radio", "http://radio.example/jazz", ""}});
        // At 60000 ms the clips are far longer than the time the tests let pass, so none ends by
        // itself in the middle of a check.
        for (const char* name : {"low.wav", "middle.wav", "high.wav"}) {
            Clip(name, 60000);
        }
        // The client finds its target by the part of the bus name after org.mpris.MediaPlayer2, so
        // --player=favplayer works only if exactly this name was taken.
        ASSERT_EQ(Session().Mpris()->BusName(), QStringLiteral("org.mpris.MediaPlayer2.favplayer"));
    }

    // Starts a favorite through its menu action and lets 200 ms pass, so that it is playing when
    // the caller looks. A failed ASSERT_NE leaves only this helper; the calling test goes on with
    // the failure recorded.
    void PlayFromMenu(const std::string& folder, const std::string& title) {
        QAction* item = FavoriteItem(folder, title);
        ASSERT_NE(item, nullptr) << title;
        item->trigger();
        Advance(200);
    }

    // Runs playerctl against this player while the player's loop answers it; its output.
    QString Playerctl(const QStringList& arguments) {
        // The process is not waited for with waitForFinished, which would block the very loop that
        // has to answer the client's bus calls, and both sides would stand still until the
        // timeout.
        QProcess client;
        client.start(QStringLiteral("playerctl"),
                     QStringList{QStringLiteral("--player=favplayer")} + arguments);
        const bool done = RunUntil([&client] { return client.state() == QProcess::NotRunning; },
                                   kClientTimeoutMs);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the output.
        EXPECT_TRUE(done) << "playerctl " << arguments.join(' ').toStdString() << " hung";
        EXPECT_EQ(client.exitCode(), 0) << arguments.join(' ').toStdString() << ": "
                                        << client.readAllStandardError().toStdString();
        // A step of 0 ms follows the command without moving playback on, so callers can compare
        // states and positions straight away.
        Advance(0);
        // The client ends its answer with a newline; trimmed removes it so that callers can
        // compare with bare words such as Paused.
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    }

    std::string Title() { return Playerctl({"metadata", "xesam:title"}).toStdString(); }
    HostPlayer& Player() { return Session().Player(); }
};

TEST_F(MprisTest, StatusAndMetadataNameTheFavoriteThatPlays) {
    StartWithFavorites();
    EXPECT_EQ(Playerctl({"status"}), "Stopped");
    PlayFromMenu("Tones", "Middle");
    EXPECT_EQ(Playerctl({"status"}), "Playing");
    EXPECT_EQ(Title(), "Middle");
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}).toStdString(),
              "file://" + home_.FavoritesDirectory() + "middle.wav");
    // MPRIS gives lengths in microseconds: 60000 ms times 1000 is 60000000.
    EXPECT_EQ(Playerctl({"metadata", "mpris:length"}), "60000000");
    // playerctl quotes an object path.
    EXPECT_TRUE(Playerctl({"metadata", "mpris:trackid"})
                    .remove(QLatin1Char('\''))
                    .startsWith(QStringLiteral("/org/mpris/MediaPlayer2/favplayer/track/")));
}

TEST_F(MprisTest, PlayPauseAndStopDriveThePlayer) {
    StartWithFavorites();
    PlayFromMenu("Tones", "Low");
    // One command serves both ways: from playing it has to pause, and sent again from paused it
    // has to resume.
    Playerctl({"play-pause"});
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_PAUSED));
    EXPECT_EQ(Playerctl({"status"}), "Paused");
    Playerctl({"play-pause"});
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_PLAYING));
    Playerctl({"stop"});
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_STOPPED));
    EXPECT_EQ(Playerctl({"status"}), "Stopped");
}

TEST_F(MprisTest, NextAndPreviousStepThroughTheFolderOfTheFavoriteThatPlays) {
    StartWithFavorites();
    PlayFromMenu("Tones", "Low");
    Playerctl({"next"});
    Advance(200);
    EXPECT_EQ(Title(), "Middle");
    Playerctl({"next"});
    Advance(200);
    EXPECT_EQ(Title(), "High");
    // The last one has no next: the command changes nothing.
    EXPECT_EQ(Session().Mpris()->State().canGoNext, false);
    Playerctl({"previous"});
    Advance(200);
    EXPECT_EQ(Title(), "Middle");
}

TEST_F(MprisTest, NextDuringPlayAllMovesTheSequenceOn) {
    StartWithFavorites();
    Session().Manager()->PlayFolder("Tones", 1);
    Advance(200);
    // Each Next starts the sequence's next favorite, long before the clip's end.
    std::set<std::string> heard = {Title()};
    // Two steps after the first title make three titles. They go into a set, so the order of the
    // sequence does not matter, yet a title heard twice would leave the set one short.
    for (int step = 0; step < 2; ++step) {
        Playerctl({"next"});
        Advance(200);
        heard.insert(Title());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Low", "Middle", "High"}));
    // The third favorite began about 200 ms ago, so a position below 1000 ms shows that Next
    // started it from its beginning.
    EXPECT_LT(Player().GetPosition(), 1000u);
}

TEST_F(MprisTest, PositionAndVolumeReadAndSet) {
    StartWithFavorites();
    PlayFromMenu("Tones", "High");
    Advance(2000);
    // The client prints seconds. The 200 ms in PlayFromMenu and the 2000 ms here make about 2.2,
    // which is within 0.25 of 2.0.
    EXPECT_NEAR(Playerctl({"position"}).toDouble(), 2.0, 0.25);
    Playerctl({"position", "30"});
    EXPECT_NEAR(Player().GetPosition(), 30000u, 150u);
    // The trailing minus makes this a step from the present position: 30 s less 5 s is 25 s.
    Playerctl({"position", "5-"});
    EXPECT_NEAR(Player().GetPosition(), 25000u, 150u);

    // The client counts volume from 0 to 1 and the player from 0 to 100, so 0.4 has to reach the
    // slider and the settings as 40 and be read back as 0.4.
    Playerctl({"volume", "0.4"});
    // The seek slider belongs to the same bar, so the last slider found is the one read as the
    // volume.
    EXPECT_EQ(Session().Window()->Transport().findChildren<QSlider*>().last()->value(), 40);
    EXPECT_EQ(Session().Settings().Volume(), 40);
    EXPECT_EQ(Playerctl({"volume"}).toDouble(), 0.4);
}

// A client that follows a property, started before the changes it is to hear of.
class Follower {
public:
    // Returns without waiting for the client to connect. A test has to see some output first,
    // through Heard or HeardAnything, before it makes the change it wants announced.
    explicit Follower(const QString& what) {
        process_.start(QStringLiteral("playerctl"),
                       {QStringLiteral("--player=favplayer"), QStringLiteral("--follow"), what});
    }
    ~Follower() {
        // A client started with --follow does not end by itself, so it is killed, and then waited
        // for so that the process is gone before process_ is destroyed.
        process_.kill();
        process_.waitForFinished();
    }
    // Whether the client printed that line, waiting for it on the player's loop.
    bool Heard(const QString& line) {
        // The line may stand anywhere in the output so far, so this proves that the value was
        // announced at some time, not that it is the latest one.
        return RunUntil([&] { return Lines().contains(line); }, kClientTimeoutMs);
    }
    bool HeardAnything() {
        return RunUntil([&] { return !Lines().isEmpty(); }, kClientTimeoutMs);
    }

private:
    QStringList Lines() {
        // peek leaves the bytes in the buffer, so each poll sees the output from its start and not
        // just what arrived since the last poll. It looks at no more than 65536 bytes.
        return QString::fromUtf8(process_.peek(1 << 16)).split('\n', Qt::SkipEmptyParts);
    }

    QProcess process_;
};

TEST_F(MprisTest, ChangesAreAnnouncedAsTheyHappen) {
    StartWithFavorites();
    Follower status(QStringLiteral("status"));
    EXPECT_TRUE(status.Heard(QStringLiteral("Stopped")));
    PlayFromMenu("Tones", "Low");
    EXPECT_TRUE(status.Heard(QStringLiteral("Playing")));
    Session().Window()->PlayPause();
    EXPECT_TRUE(status.Heard(QStringLiteral("Paused")));

    // Paused, the position changes only by a seek, which the Seeked signal announces.
    Follower position(QStringLiteral("position"));
    // The first printed line shows that the client is following; a seek made before that could
    // pass unheard.
    ASSERT_TRUE(position.HeardAnything());
    Session().Window()->Seek(12000);
    // 12000 ms is printed as seconds with six decimals. The exact match works because the paused
    // position does not run on.
    EXPECT_TRUE(position.Heard(QStringLiteral("12.000000")));
}

TEST_F(MprisTest, OpenUriPlaysTheAddress) {
    StartWithFavorites();
    // No favorite names other.wav, so playing it can only come from the address sent over the bus.
    const std::string clip = Clip("other.wav", 5000);
    Playerctl({"open", QString::fromStdString("file://" + clip)});
    Advance(200);
    EXPECT_EQ(Player().Url(), "file://" + clip);
    EXPECT_EQ(Playerctl({"status"}), "Playing");
}

TEST_F(MprisTest, QuitFromTheBusEndsThePlayer) {
    StartWithFavorites();
    QProcess client;
    // With --print-reply dbus-send waits for the method's answer, so the exit code 0 checked below
    // means that the player replied, not only that the message went out.
    client.start(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.mpris.MediaPlayer2.favplayer"),
         QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.mpris.MediaPlayer2.Quit")});
    ASSERT_TRUE(
        RunUntil([&client] { return client.state() == QProcess::NotRunning; }, kClientTimeoutMs));
    EXPECT_EQ(client.exitCode(), 0);
    // The reply to Quit and the session's own request to quit need not come at the same moment, so
    // the request is waited for separately.
    EXPECT_TRUE(RunUntil([this] { return Session().QuitRequested(); }, kClientTimeoutMs));
}

// A plain TEST and not TEST_F, because the fixture's SetUp refuses to go on without the bus
// address that is removed here.
TEST(MprisWithoutBus, ThePlayerRunsAsAlwaysAndTakesNoName) {
    // No session bus at all: no address, and none in the runtime directory.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    player_test::ScratchHome home;
    PlayerOptions options;
    options.engine = PlayerOptions::Engine::Simulated;
    PlayerSession session(options);
    ASSERT_TRUE(session.Start()) << session.Error();
    // The bridge object exists after Start even without a bus; its empty BusName is what tells
    // that no name was taken.
    ASSERT_NE(session.Mpris(), nullptr);
    EXPECT_TRUE(session.Mpris()->BusName().isEmpty());
    session.Quit();
}

}  // namespace
