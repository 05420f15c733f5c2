// The program's engine, Qt Multimedia on GStreamer, on WAV clips the tests write: offscreen and
// without an audio device a clip plays to its end with its length reported, a seek lands (also
// one asked for before the clip has loaded, as playing a favorite does), and Play All over two
// clips reaches the second. Time is the real clock here.
#include <QElapsedTimer>

#include "PlayerTestSupport.h"
#include "app/PlayerSession.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/QtMediaBackend.h"
#include "fakes/FakePlaybackSink.h"
#include "mjgui/Gui.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

using player_test::RunUntil;
using player_test::ScratchHome;
using player_test::WriteWav;

class RealMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        MJGuiInitialize(0);
        const std::string directory = home_.FavoritesDirectory();
        player_ =
            new HostPlayer(std::make_unique<QtMediaBackend>(), [directory] { return directory; });
        player_->AddRef();
        player_->AddStateSink(&sink_);
    }
    void TearDown() override {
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
    bool Stopped() const { return log_.Count("PlaybackSink.OnStateChange(0, 0)") > 0; }

    ScratchHome home_;
    CallLog log_;
    FakePlaybackSink sink_{log_};
    HostPlayer* player_ = nullptr;
};

TEST_F(RealMediaTest, AWavPlaysToItsEndWithItsLengthReported) {
    const std::string path = Wav("tone.wav", 1200);
    ASSERT_EQ(player_->Open(path.c_str()), S_OK);
    ASSERT_EQ(player_->Play(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 10000)) << "the clip never ended";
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
    ASSERT_TRUE(RunUntil([&] { return player_->GetPosition() > 0; }, 5000));
    player_->BeginSeek();
    player_->Seek(3000);
    player_->EndSeek();
    ASSERT_TRUE(RunUntil([&] { return player_->GetPosition() >= 3000; }, 3000));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 5000));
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
    const std::string first = positions.front();
    const DWORD ms = static_cast<DWORD>(std::stoul(first.substr(first.find('(') + 1)));
    EXPECT_GE(ms, 2000u) << first;
}

TEST_F(RealMediaTest, AMissingOrBrokenFileIsAnErrorNotACrash) {
    const std::string broken = home_.FavoritesDirectory() + "broken.wav";
    player_test::WriteFile(broken, "RIFF....WAVEnot really");
    player_->Open(broken.c_str());
    player_->Play();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 10000));
    EXPECT_FALSE(player_->HasClip());
}

// A sequencer item that opens a URL directly.
IPropertySet* UrlItem(const std::string& url) {
    PropertyBag* item = PropertyBag::Create();
    item->AddRef();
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
        ASSERT_TRUE(RunUntil([&] { return player.Url() == second; }, 10000))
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

}  // namespace
