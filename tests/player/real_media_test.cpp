// The program's engine, Qt Multimedia on GStreamer, on clips the tests write (WAV by hand, the
// others with gst-launch-1.0): offscreen and without an audio device a clip plays to its end
// with its length reported, a seek lands (also one asked for before the clip has loaded, as
// playing a favorite does, in every format), and Play All over two clips reaches the second.
// Time is the real clock here.
#include <QAction>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "PlayerTestSupport.h"
#include "app/PlayerSession.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/QtMediaBackend.h"
#include "fakes/FakePlaybackSink.h"
#include "mjgui/Automation.h"
#include "mjgui/Gui.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace {

// How long real playback may take to get somewhere: a loaded machine can hold a GStreamer
// pipeline back for seconds.
constexpr int kMediaWaitMs = 30000;

using player_test::FavoriteText;
using player_test::GstLaunch;
using player_test::RunUntil;
using player_test::ScratchHome;
using player_test::WriteWav;

// Runs HostPlayer on the real Qt backend and judges it by its state and by the calls that a fake
// sink writes to a log. As playback takes real time, each wait polls a condition under a limit in
// milliseconds instead of sleeping for a fixed time. The fixture holds one reference to the player
// and takes everything down in a set order. The session test at the end does without the fixture:
// PlayerSession builds the engine there, and the sequencer moves it from clip to clip.
class RealMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        MJGuiInitialize(0);
        const std::string directory = home_.FavoritesDirectory();
        // The player is given a callback for its directory, and the lambda carries its own copy of
        // the string.
        player_ =
            new HostPlayer(std::make_unique<QtMediaBackend>(), [directory] { return directory; });
        // A new player counts no references, so this one is the fixture's own, and the single
        // Release in TearDown must bring the count back to 0.
        player_->AddRef();
        player_->AddStateSink(&sink_);
    }
    void TearDown() override {
        // The sink comes off first, so it hears nothing of the shutdown. Its count of 0 afterwards
        // shows that the player gave back the reference it held. The toolkit, started before the
        // player, ends after it.
        player_->RemoveStateSink(&sink_);
        player_->Shutdown();
        EXPECT_EQ(player_->Release(), 0u);
        EXPECT_EQ(sink_.RefCount(), 0);
        MJGuiTerminate();
    }

    std::string Wav(const std::string& name, unsigned milliseconds) {
        const std::string path = home_.FavoritesDirectory() + name;
        WriteWav(path, milliseconds);
        return path;
    }
    // Looks for a stop report in the log, because the player's state alone could not tell a clip
    // that has ended from one that has not begun. The log is not cleared, so once true it stays
    // true.
    bool Stopped() const { return log_.Count("PlaybackSink.OnStateChange(0, 0)") > 0; }

    ScratchHome home_;
    // Must stay declared before the sink, which is built with a reference to it.
    CallLog log_;
    FakePlaybackSink sink_{log_};
    HostPlayer* player_ = nullptr;
};

TEST_F(RealMediaTest, AWavPlaysToItsEndWithItsLengthReported) {
    const std::string path = Wav("tone.wav", 1200);
    ASSERT_EQ(player_->Open(path.c_str()), S_OK);
    ASSERT_EQ(player_->Play(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, kMediaWaitMs)) << "the clip never ended";
    EXPECT_EQ(log_.Count("PlaybackSink.OnLength(1200)"), 1u);
    // Positions every 100 ms, rising, and the end before the stop report.
    std::vector<std::string> reports = log_.TextsOf({"OnPosition", "OnStateChange"});
    ASSERT_GE(reports.size(), 8u);
    EXPECT_EQ(reports.back(), "PlaybackSink.OnStateChange(0, 0)");
    EXPECT_EQ(reports[reports.size() - 2], "PlaybackSink.OnPosition(1200)");
    EXPECT_GE(log_.TextsOf({"OnPosition"}).size(), 8u);
    EXPECT_TRUE(player_->HasLength());
    EXPECT_FALSE(player_->IsLive());
}

TEST_F(RealMediaTest, ASeekLandsAndTheClipEndsSoonerForIt) {
    const std::string path = Wav("long.wav", 4000);
    player_->Open(path.c_str());
    player_->Play();
    ASSERT_TRUE(RunUntil([&] { return player_->GetState() == HOST_PLAYER_PLAYING; }, 5000));
    // Waits until the clip is really moving, so that this seek hits running playback; the next
    // test covers a seek before loading.
    ASSERT_TRUE(RunUntil([&] { return player_->GetPosition() > 0; }, 5000));
    player_->BeginSeek();
    player_->Seek(3000);
    player_->EndSeek();
    ASSERT_TRUE(RunUntil([&] { return player_->GetPosition() >= 3000; }, 3000));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 5000));
    // From 3000 of 4000 ms about 1000 ms remain. An engine that merely reported the new position
    // would still have most of the clip to play, well over the 2500 allowed.
    EXPECT_LT(clock.elapsed(), 2500);
}

TEST_F(RealMediaTest, ASeekAskedForBeforeTheClipLoadedLands) {
    const std::string path = Wav("start.wav", 3000);
    player_->Open(path.c_str());
    player_->Play();
    player_->BeginSeek();
    player_->Seek(2000);
    player_->EndSeek();
    ASSERT_TRUE(RunUntil([&] { return player_->GetState() == HOST_PLAYER_PLAYING; }, 5000));
    ASSERT_TRUE(RunUntil([&] { return log_.TextsOf({"OnPosition"}).size() >= 2; }, 5000));
    const std::vector<std::string> positions = log_.TextsOf({"OnPosition"});
    // The first report counts, since a clip that began at 0 and jumped later would show it here.
    // From "PlaybackSink.OnPosition(2000)" the text after the bracket is "2000)", and stoul stops
    // at the closing bracket.
    const std::string first = positions.front();
    const DWORD ms = static_cast<DWORD>(std::stoul(first.substr(first.find('(') + 1)));
    EXPECT_GE(ms, 2000u) << first;
}

// About ten seconds of tone at 44.1 kHz (1024 samples a buffer) through the encoder and into
// the file's format.
struct EncodedClip {
    const char* name;
    const char* encoder;
};

const EncodedClip kEncodedClips[] = {
    {"vorbis.ogg", "audioconvert ! vorbisenc ! oggmux"},
    {"xing.mp3", "audioconvert ! lamemp3enc ! xingmux"},
    // Constant bit rate without a Xing header: neither seekable nor of known length when it
    // has loaded.
    {"cbr.mp3", "audioconvert ! lamemp3enc target=bitrate cbr=true bitrate=128"},
};

std::string TenSecondClip(const std::string& directory, const EncodedClip& clip) {
    const std::string path = directory + clip.name;
    EXPECT_EQ(
        GstLaunch("audiotestsrc num-buffers=430 volume=0.1 ! " + std::string(clip.encoder), path),
        "");
    return path;
}

DWORD PositionIn(const std::string& report) {
    return static_cast<DWORD>(std::stoul(report.substr(report.find('(') + 1)));
}

class StartPositionTest : public RealMediaTest,
                          public ::testing::WithParamInterface<EncodedClip> {};

TEST_P(StartPositionTest, AClipStartsWhereASeekBeforeItLoadedAsks) {
    const std::string path = TenSecondClip(home_.FavoritesDirectory(), GetParam());
    player_->Open(path.c_str());
    player_->Play();
    player_->BeginSeek();
    player_->Seek(7000);
    player_->EndSeek();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 15000)) << "the clip never ended";
    // Three seconds were left to play, not ten.
    EXPECT_LT(clock.elapsed(), 6500);
    const std::vector<std::string> positions = log_.TextsOf({"OnPosition"});
    ASSERT_FALSE(positions.empty());
    for (const std::string& position : positions) {
        EXPECT_GE(PositionIn(position), 7000u) << position;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, StartPositionTest, ::testing::ValuesIn(kEncodedClips),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             name[name.find('.')] = '_';
                             return name;
                         });

// An HTTP server on the loopback that sends a file as a live stream does: no length, no ranges,
// the connection left open.
class LiveStreamServer {
public:
    explicit LiveStreamServer(std::string bytes) : bytes_(std::move(bytes)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, [this, client] {
                    if (!client->readAll().contains("\r\n\r\n")) {
                        return;  // the request goes on
                    }
                    client->write("HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\n");
                    client->write(bytes_.data(), static_cast<qint64>(bytes_.size()));
                });
            }
        });
    }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/live.ogg";
    }

private:
    std::string bytes_;
    QTcpServer server_;
};

TEST_F(RealMediaTest, ASeekOnALiveStreamLeavesItsPositionRunning) {
    const std::string path = TenSecondClip(home_.FavoritesDirectory(), kEncodedClips[0]);
    LiveStreamServer server(player_test::ReadFile(path));
    player_->Open(server.Url().c_str());
    player_->Play();
    player_->Seek(3000);  // before it has loaded, as a favorite's start would
    ASSERT_TRUE(RunUntil([&] { return player_->GetState() == HOST_PLAYER_PLAYING; }, kMediaWaitMs));
    EXPECT_TRUE(player_->IsLive());
    ASSERT_TRUE(RunUntil([&] { return log_.TextsOf({"OnPosition"}).size() >= 12; }, kMediaWaitMs));
    // The positions go on from where the stream plays, not stuck at the seek never taken.
    const std::vector<std::string> positions = log_.TextsOf({"OnPosition"});
    EXPECT_LT(PositionIn(positions.back()), 3000u) << positions.back();
    EXPECT_GT(PositionIn(positions.back()), PositionIn(positions[positions.size() - 6]));
}

TEST_F(RealMediaTest, AMissingOrBrokenFileIsAnErrorNotACrash) {
    const std::string broken = home_.FavoritesDirectory() + "broken.wav";
    player_test::WriteFile(broken, "RIFF....WAVEnot really");
    player_->Open(broken.c_str());
    player_->Play();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, kMediaWaitMs));
    EXPECT_FALSE(player_->HasClip());
}

// A sequencer item that opens a URL directly.
IPropertySet* UrlItem(const std::string& url) {
    // The item goes back with one reference, which the caller must release once the sequencer has
    // been given it.
    PropertyBag* item = PropertyBag::Create();
    item->AddRef();
    // The length includes the closing zero, so a reader can take the bytes as a C string.
    ByteBuffer* text = ByteBuffer::Create(url.c_str(), static_cast<ULONG>(url.size() + 1));
    text->AddRef();
    item->SetText("URL", text);
    text->Release();
    return item;
}

TEST(RealMediaSessionTest, PlayAllOverTwoWavsReachesTheSecond) {
    ScratchHome home;
    const std::string first = home.FavoritesDirectory() + "first.wav";
    const std::string second = home.FavoritesDirectory() + "second.wav";
    WriteWav(first, 800);
    WriteWav(second, 800);
    {
        PlayerSession session;  // the program's engine
        ASSERT_TRUE(session.Start()) << session.Error();
        IScanSequencer* sequencer = session.Sequencer();
        ASSERT_NE(sequencer, nullptr);
        for (const std::string& url : {first, second}) {
            IPropertySet* item = UrlItem(url);
            sequencer->AddItem(item);
            item->Release();
        }
        ASSERT_EQ(sequencer->Start(1), S_OK);
        HostPlayer& player = session.Player();
        ASSERT_TRUE(RunUntil([&] { return player.Url() == second; }, kMediaWaitMs))
            << "still at " << player.Url();
        ASSERT_TRUE(RunUntil([&] { return player.GetState() == HOST_PLAYER_PLAYING; }, 5000));
        ASSERT_TRUE(RunUntil([&] { return player.GetPosition() >= 300; }, 5000));
        sequencer->Stop(0);
        session.Quit();
        EXPECT_EQ(session.ManagerCountAtQuit(), 0u);
        EXPECT_EQ(session.SequencerCountAtQuit(), 0u);
    }
    EXPECT_EQ(HostObject::AliveCount(), 0);
}

TEST(RealMediaSessionTest, ScanStartsAConstantBitRateMp3AtItsStartPosition) {
    ScratchHome home;
    const std::string path = TenSecondClip(home.FavoritesDirectory(), kEncodedClips[2]);
    player_test::WriteFile(home.SettingsFile(), "[Favorites]\nScanSeconds=10\n");
    player_test::WriteFile(home.FavoritesDirectory() + "Favorites.pre",
                           player_test::PresetFile({{"Tone", "Scan", path, "p00:07.0"}}));
    {
        PlayerSession session;
        ASSERT_TRUE(session.Start()) << session.Error();
        ASSERT_EQ(session.Manager()->SetCurrentFolder("Scan"), S_OK);
        FavoritesMenu& menu = session.Window()->Favorites();
        menu.Rebuild();
        ASSERT_TRUE(menu.ScanAction()->isEnabled());
        menu.ScanAction()->trigger();
        HostPlayer& player = session.Player();
        ASSERT_TRUE(RunUntil([&] { return player.GetState() == HOST_PLAYER_PLAYING; }, 5000));
        // Well into the clip's playing, where a start at 0:00 would still be before 0:03.
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(RunUntil([&] { return clock.elapsed() > 1500; }, 3000));
        EXPECT_GE(player.GetPosition(), 7000u);
        session.Window()->StopPlayback();
        session.Quit();
    }
    EXPECT_EQ(HostObject::AliveCount(), 0);
}

// The title shown for a WebM and offered for its favorite: the file's own title, else the file's
// name, never its track's name ("Audio").
TEST(RealMediaSessionTest, AWebmIsTitledByItsOwnTitleNeverByItsTracksName) {
    ScratchHome home;
    const std::string tone =
        "audiotestsrc num-buffers=100 volume=0.1 ! audioconvert ! "
        "audioresample ! taginject tags=title=Audio ! opusenc ! ";
    const std::string named = home.Path("media/voice.webm");
    ASSERT_EQ(GstLaunch(tone + "webmmux", named), "");
    const std::string titled = home.Path("media/titled.webm");
    ASSERT_EQ(player_test::GstRunWithFileTitle(tone + "webmmux name=mux", titled, "Harbour"), "");
    const struct {
        std::string path;
        QString windowTitle;
        std::string favoriteTitle;
    } clips[] = {{named, QStringLiteral("voice.webm — favplayer"), "voice"},
                 {titled, QStringLiteral("Harbour — favplayer"), "Harbour"}};
    {
        PlayerSession session;
        ASSERT_TRUE(session.Start()) << session.Error();
        MainWindow* window = session.Window();
        HostPlayer& player = session.Player();
        MJAutomationReset();
        for (const auto& clip : clips) {
            SCOPED_TRACE(clip.path);
            window->OpenLocation(QString::fromStdString(clip.path));
            // Playing a while, the file's probe has come in; a loaded machine can hold a real
            // pipeline back for seconds, so the wait is long. The probe runs beside playback and
            // may answer later still: the title is awaited, then must stay as the clip plays.
            ASSERT_TRUE(RunUntil([&] { return player.GetPosition() >= 800; }, kMediaWaitMs))
                << "state " << player.GetState() << " at " << player.GetPosition() << " ms";
            EXPECT_TRUE(
                RunUntil([&] { return window->windowTitle() == clip.windowTitle; }, kMediaWaitMs))
                << window->windowTitle().toStdString();
            RunUntil([] { return false; }, 300);
            EXPECT_EQ(window->windowTitle().toStdString(), clip.windowTitle.toStdString());
            std::string offered;
            MJAutomationOnNextDialog(
                [&](MJAutoDialog& dialog) {
                    offered = dialog.GetItemText(1018);
                    dialog.PressKey(27);
                },
                (34u << 16) | 125);
            window->Favorites().AddAction()->trigger();
            EXPECT_EQ(offered, clip.favoriteTitle);
        }
        EXPECT_EQ(MJAutomationFailures(), 0);
        session.Window()->StopPlayback();
        session.Quit();
    }
    EXPECT_EQ(HostObject::AliveCount(), 0);
}

}  // namespace
