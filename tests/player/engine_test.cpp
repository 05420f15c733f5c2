// The player object the plug-in drives, on the simulated backend and the toolkit's manual
// clock: what the plug-in's sinks hear, in which order, and what the engine slots answer.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerTestSupport.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "fakes/FakePlaybackSink.h"
#include "mjgui/Gui.h"
#include "mjgui/Testing.h"

namespace {

using player_test::ScratchHome;
using player_test::WriteFile;

// Keeps the error texts the player reports and whether the latest one had been handled by a sink.
// Positions are ignored, as the tests read those from the sink's log.
class RecordingObserver final : public PlayerObserver {
public:
    void OnPlayerChanged() override { ++changes; }
    void OnPlayerPosition(DWORD) override {}
    void OnPlayerError(const std::string& text, bool wasHandled) override {
        errors.push_back(text);
        handled = wasHandled;
    }
    int changes = 0;
    std::vector<std::string> errors;
    bool handled = false;
};

// Owns one reference to a player whose simulated backend stays reachable through backend_. The log
// collects what sink_ hears, and the manual clock decides when anything happens. A test that adds
// further sinks has to remove them itself before TearDown counts what is left.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MJGuiInitialize(0);
        MJTestSetManualClock(TRUE);
        auto backend = std::make_unique<SimulatedBackend>();
        // The raw pointer is taken before the unique_ptr moves into the player. From then on the
        // player owns the backend, so backend_ must not be used after TearDown has released the
        // player.
        backend_ = backend.get();
        const std::string directory = home_.FavoritesDirectory();
        player_ = new HostPlayer(std::move(backend), [directory] { return directory; });
        // The fixture's own reference, given back by the Release in TearDown, which must be the
        // last one and so return 0.
        player_->AddRef();
        player_->SetObserver(&observer_);
        player_->AddStateSink(&sink_);
    }

    void TearDown() override {
        // The sink goes first, so that neither the shutdown nor the release reports to it and its
        // own reference count can be checked for 0.
        player_->RemoveStateSink(&sink_);
        player_->Shutdown();
        EXPECT_EQ(player_->Release(), 0u);
        EXPECT_EQ(HostObject::AliveCount(), 0);
        EXPECT_EQ(sink_.RefCount(), 0);
        MJTestSetManualClock(FALSE);
        MJGuiTerminate();
    }

    // A clip file in the favorites directory that plays for lengthMs.
    std::string Clip(const std::string& name, DWORD lengthMs, const std::string& title = "") {
        const std::string path = home_.FavoritesDirectory() + name;
        // The file has to exist even though the engine is simulated: opening a missing one ends in
        // HOST_E_FILE_NOT_FOUND.
        WriteFile(path, "RIFF");
        SimulatedClip clip;
        clip.lengthMs = lengthMs;
        clip.title = title;
        backend_->SetClip(path, clip);
        return path;
    }

    // mark_ starts at 0, so without a call to Mark this returns the log from the beginning of the
    // test.
    std::vector<std::string> Reports() { return log_.TextsSince(mark_); }
    void Mark() { mark_ = log_.Mark(); }

    ScratchHome home_;
    CallLog log_;
    FakePlaybackSink sink_{log_};
    RecordingObserver observer_;
    SimulatedBackend* backend_ = nullptr;
    HostPlayer* player_ = nullptr;
    size_t mark_ = 0;
};

TEST_F(EngineTest, APlayedClipReportsItsLengthItsPositionEvery100MsAndItsEndBeforeTheStop) {
    const std::string path = Clip("a.wav", 450);
    ASSERT_EQ(player_->Open(path.c_str()), S_OK);
    ASSERT_EQ(player_->Play(), S_OK);
    // Play does not start the clip at once. Loading waits for the clock, and a zero advance is
    // enough to finish it.
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_OPENING);
    MJTestAdvanceClock(0);
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_PLAYING);
    // One jump of 1000 ms still delivers the reports one by one. For a 450 ms clip they come at
    // 100, 200, 300 and 400, and the last at 450 instead of 500, ahead of the stop, so a sink can
    // act on the end of a clip before the player stops.
    MJTestAdvanceClock(1000);
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "PlaybackSink.OnStateChange(1, 1)",
                             "PlaybackSink.OnLength(450)",
                             "PlaybackSink.OnStateChange(3, 1)",
                             "PlaybackSink.OnPosition(100)",
                             "PlaybackSink.OnPosition(200)",
                             "PlaybackSink.OnPosition(300)",
                             "PlaybackSink.OnPosition(400)",
                             "PlaybackSink.OnPosition(450)",
                             "PlaybackSink.OnStateChange(0, 0)",
                         }));
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_STOPPED);
    // Reaching the end stops the player but keeps the clip open, unlike a failure.
    EXPECT_TRUE(player_->HasClip());
}

TEST_F(EngineTest, ASinkThatStopsThePlayerAtTheLastPositionGetsOneStopReport) {
    const std::string path = Clip("a.wav", 300);
    // The sink calls back into the player from inside a report. The player is then already stopped
    // when it returns to handling the end of the clip, and must not report that stop a second
    // time.
    sink_.onPosition = [this](DWORD ms) {
        if (ms >= 300) {
            player_->Stop();  // as the sequencer moves on at the end of a clip
        }
    };
    player_->Open(path.c_str());
    player_->Play();
    MJTestAdvanceClock(1000);
    EXPECT_EQ(log_.Count("PlaybackSink.OnStateChange(0, 0)"), 1u);
}

TEST_F(EngineTest, StopReportsOnceAndOpeningWhilePlayingStopsFirst) {
    const std::string a = Clip("a.wav", 5000);
    const std::string b = Clip("b.wav", 5000);
    player_->Open(a.c_str());
    player_->Play();
    MJTestAdvanceClock(150);
    Mark();
    player_->Open(b.c_str());
    // Opening b while a plays reports the stop of a first and then the opening state of b, so a
    // sink sees the old clip end before the new one begins.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"PlaybackSink.OnStateChange(0, 0)",
                                                   "PlaybackSink.OnStateChange(1, 1)"}));
    player_->Play();
    MJTestAdvanceClock(0);
    Mark();
    player_->Stop();
    // The player is already stopped here, so this call reports nothing.
    player_->Stop();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"PlaybackSink.OnStateChange(0, 0)"}));
    EXPECT_EQ(player_->GetPosition(), 0u);
}

TEST_F(EngineTest, ASeekBeforeTheClipHasLoadedLandsOnceItHas) {
    const std::string path = Clip("a.wav", 60000);
    player_->Open(path.c_str());
    player_->Play();
    player_->BeginSeek();
    player_->Seek(5000);
    player_->EndSeek();
    // The target is kept and answered as the position even though nothing has loaded yet.
    EXPECT_EQ(player_->GetPosition(), 5000u);
    MJTestAdvanceClock(0);
    MJTestAdvanceClock(200);
    // Playback began at 5000 ms, so 200 ms later it stands at 5200.
    EXPECT_EQ(player_->GetPosition(), 5200u);
    EXPECT_EQ(log_.Count("PlaybackSink.OnPosition(5200)"), 1u);
    const auto& calls = backend_->Calls();
    // The position alone could be the player's own bookkeeping; the call list shows that the seek
    // reached the backend.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "seek 5000"), calls.end());
}

TEST_F(EngineTest, NoPositionReachesTheSinksInsideTheSeekBracket) {
    const std::string path = Clip("a.wav", 60000);
    player_->Open(path.c_str());
    player_->Play();
    MJTestAdvanceClock(0);
    player_->BeginSeek();
    Mark();
    // The clip plays on inside the bracket and just the reports are held back.
    MJTestAdvanceClock(300);
    EXPECT_TRUE(Reports().empty());
    player_->EndSeek();
    MJTestAdvanceClock(100);
    // 300 ms in the bracket and 100 after it give 400. The reports missed at 100, 200 and 300 are
    // not made up.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"PlaybackSink.OnPosition(400)"}));
}

TEST_F(EngineTest, PauseAndPlayAgainKeepThePosition) {
    const std::string path = Clip("a.wav", 60000);
    player_->Open(path.c_str());
    player_->Play();
    MJTestAdvanceClock(0);
    MJTestAdvanceClock(300);
    player_->PlayOrPause();
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_PAUSED);
    // Time spent paused does not count: the position stays at 300, and 100 ms after resuming it is
    // 400.
    MJTestAdvanceClock(1000);
    EXPECT_EQ(player_->GetPosition(), 300u);
    player_->PlayOrPause();
    MJTestAdvanceClock(100);
    EXPECT_EQ(player_->GetPosition(), 400u);
    EXPECT_EQ(log_.Count("PlaybackSink.OnStateChange(2, 1)"), 1u);
}

// One way for an open to fail. The url function returns the address to open and may prepare the
// backend first; it gets the fixture's objects as arguments because the parameter values are built
// outside any running test.
struct FailureCase {
    const char* name;
    std::function<std::string(EngineTest&, SimulatedBackend&, const std::string&)> url;
    HRESULT code;
};

class EngineFailureTest : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EngineFailureTest, AFailureReachesTheErrorSinksOnceThenThePlayerStops) {
    const FailureCase& c = GetParam();
    FakePlaybackSink errorSink(log_, "ErrorSink");
    player_->AddErrorSink(&errorSink);
    player_->AddErrorSink(&sink_);  // also a state sink: told once
    const std::string url = c.url(*this, *backend_, home_.FavoritesDirectory());
    ASSERT_EQ(player_->Open(url.c_str()), S_OK);
    player_->Play();
    // Set after Play, so the report of the opening state stays out of the comparison.
    Mark();
    MJTestAdvanceClock(0);
    const std::string code = HexArg(static_cast<DWORD>(c.code));
    // Error sinks are told in the order they were added, and the stop follows once they have been
    // asked. sink_ is on both lists but hears the error one time.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ErrorSink.OnError(" + code + ")",
                                                   "PlaybackSink.OnError(" + code + ")",
                                                   "PlaybackSink.OnStateChange(0, 0)"}));
    // A clip that failed is dropped, whereas one that played to its end stays open.
    EXPECT_FALSE(player_->HasClip());
    ASSERT_EQ(observer_.errors.size(), 1u);
    EXPECT_FALSE(observer_.handled);
    // errorSink is a local, so it must be off the player's list before it goes out of scope.
    player_->RemoveErrorSink(&errorSink);
    player_->RemoveErrorSink(&sink_);
    EXPECT_EQ(errorSink.RefCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, EngineFailureTest,
    ::testing::Values(FailureCase{"MissingFile",
                                  [](EngineTest&, SimulatedBackend&, const std::string& dir) {
                                      // Nothing writes this file, so the path points at nothing in
                                      // the scratch directory.
                                      return dir + "missing.wav";
                                  },
                                  HOST_E_FILE_NOT_FOUND},
                      FailureCase{"UnsupportedScheme",
                                  [](EngineTest&, SimulatedBackend&, const std::string&) {
                                      return std::string("ftp://example.org/a.mp3");
                                  },
                                  HOST_E_UNSUPPORTED_ADDRESS},
                      FailureCase{"BackendFailure",
                                  [](EngineTest&, SimulatedBackend& backend, const std::string&) {
                                      SimulatedClip broken;
                                      // The address itself is acceptable here; the clip registered
                                      // for it makes the backend fail with this code during
                                      // loading.
                                      broken.error = HOST_E_MEDIA_FORMAT;
                                      backend.SetClip("http://radio.example/live", broken);
                                      return std::string("http://radio.example/live");
                                  },
                                  HOST_E_MEDIA_FORMAT}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(EngineTest, AnErrorASinkHandlesIsShownAsSkipped) {
    // A sink that answers an error with E_ABORT counts as having handled it, which the observer
    // hears as its second argument.
    sink_.errorResult = E_ABORT;
    const std::string missing = home_.FavoritesDirectory() + "gone.wav";
    player_->Open(missing.c_str());
    // Play was not called: opening alone starts the load, and so is enough to bring out the error.
    MJTestAdvanceClock(0);
    ASSERT_EQ(observer_.errors.size(), 1u);
    EXPECT_TRUE(observer_.handled);
    EXPECT_NE(observer_.errors[0].find("gone.wav"), std::string::npos);
}

TEST_F(EngineTest, AClipWithoutALengthIsLive) {
    SimulatedClip stream;
    // A length of 0 is how a clip says that it has none.
    stream.lengthMs = 0;
    backend_->SetClip("http://radio.example/stream", stream);
    player_->Open("http://radio.example/stream");
    EXPECT_FALSE(player_->IsLive());  // not known before it loaded
    MJTestAdvanceClock(0);
    EXPECT_TRUE(player_->IsLive());
    EXPECT_FALSE(player_->HasLength());
    // An unknown length is not reported to the sinks as 0; they hear no length at all.
    EXPECT_EQ(log_.Count("PlaybackSink.OnLength(0)"), 0u);
    const std::string path = Clip("a.wav", 1000);
    player_->Open(path.c_str());
    MJTestAdvanceClock(0);
    // Being live belongs to the clip and not to the player, so the next one with a length clears
    // it.
    EXPECT_FALSE(player_->IsLive());
    EXPECT_TRUE(player_->HasLength());
}

std::string BufferText(IDataBuffer* buffer) {
    if (buffer == nullptr) {
        return "(null)";
    }
    // Copies the text out before giving up the reference, since the buffer may be gone after
    // Release. The caller passes its reference in and must not use the buffer afterwards. The data
    // has to end in a zero byte.
    const std::string text(reinterpret_cast<const char*>(buffer->Data()));
    buffer->Release();
    return text;
}

TEST_F(EngineTest, TheEngineHandsOutTheUrlAndTheMediaTitle) {
    // Before a clip is opened both calls answer null, so callers have to check.
    EXPECT_EQ(player_->GetUrlBuffer(), nullptr);
    EXPECT_EQ(player_->GetClipProperties(), nullptr);
    Clip("news.wav", 1000, "Evening News");
    player_->Open("mjm://news.wav");
    MJTestAdvanceClock(0);
    // The address comes back as it was opened, not as the path it resolves to.
    EXPECT_EQ(BufferText(player_->GetUrlBuffer()), "mjm://news.wav");
    IPropertySet* properties = player_->GetClipProperties();
    ASSERT_NE(properties, nullptr);
    IDataBuffer* title = nullptr;
    ASSERT_EQ(properties->GetText("title", &title), S_OK);
    EXPECT_EQ(BufferText(title), "Evening News");
    properties->Release();
    // Null even though the clip has a title: that one is handed out through the clip's properties,
    // and DisplayTitle finds it as well.
    EXPECT_EQ(player_->GetTitleBuffer(), nullptr);
    EXPECT_EQ(player_->DisplayTitle(), "Evening News");
}

TEST_F(EngineTest, AStreamWithoutADecoderIsSaidButTheClipPlaysAndTheNextOneIsClear) {
    const std::string silent = Clip("video.mp4", 60000);
    SimulatedClip clip;
    clip.problem = "No decoder for H.264 video";
    // Clip has created the file; this second registration under the same path gives it the problem
    // text.
    backend_->SetClip(silent, clip);
    player_->Open(silent.c_str());
    player_->Play();
    MJTestAdvanceClock(0);
    EXPECT_EQ(player_->MediaProblem(), "No decoder for H.264 video");
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_PLAYING);
    // A problem is kept apart from errors: the clip goes on playing and the observer hears of no
    // failure.
    EXPECT_TRUE(observer_.errors.empty());
    const std::string next = Clip("tone.wav", 1000);
    player_->Open(next.c_str());
    // Cleared by Open itself, before the new clip has loaded, and still empty once it has.
    EXPECT_EQ(player_->MediaProblem(), "");
    MJTestAdvanceClock(0);
    EXPECT_EQ(player_->MediaProblem(), "");
}

TEST_F(EngineTest, AFileIsAPresentationOfOneClip) {
    EXPECT_EQ(player_->GetClipCount(), 0u);
    const std::string path = Clip("a.wav", 60000);
    player_->Open(path.c_str());
    player_->Play();
    MJTestAdvanceClock(0);
    MJTestAdvanceClock(2000);
    EXPECT_EQ(player_->GetClipCount(), 1u);
    EXPECT_EQ(player_->GetClipNumber(), 0);
    // Clips are numbered from 0, so with a count of 1 the number 1 is already out of range.
    // NextClip fails for the same reason, though with a different code.
    EXPECT_EQ(player_->SelectClip(1), E_INVALIDARG);
    EXPECT_EQ(player_->NextClip(), E_FAIL);
    EXPECT_EQ(player_->SelectClip(0), S_OK);  // starts the clip over
    EXPECT_EQ(player_->GetPosition(), 0u);
    EXPECT_EQ(player_->GetState(), HOST_PLAYER_PLAYING);
}

TEST_F(EngineTest, ASinkWithoutTimeReportsHearsOnlyStates) {
    // Such a sink is left out of position and length reports while state changes still reach it.
    sink_.timeReports = false;
    const std::string path = Clip("a.wav", 300);
    player_->Open(path.c_str());
    player_->Play();
    MJTestAdvanceClock(1000);
    for (const std::string& text : Reports()) {
        EXPECT_EQ(text.find("OnPosition"), std::string::npos) << text;
        EXPECT_EQ(text.find("OnLength"), std::string::npos) << text;
    }
}

TEST_F(EngineTest, ScanSwitchAndSettingsAreKept) {
    // Two different values, so that settings mixed up with each other would show.
    player_->SetSettingA(1);
    player_->SetSettingB(7);
    player_->SetScanSwitch(1);
    EXPECT_EQ(player_->GetSettingA(), 1u);
    EXPECT_EQ(player_->GetSettingB(), 7u);
    EXPECT_TRUE(player_->IsScanSwitchOn());
    player_->SetScanSwitch(0);
    EXPECT_FALSE(player_->IsScanSwitchOn());
}

TEST_F(EngineTest, OpenRefusesAnEmptyAddressAndPlayNeedsAClip) {
    EXPECT_EQ(player_->Open(nullptr), E_INVALIDARG);
    EXPECT_EQ(player_->Open(""), E_INVALIDARG);
    // With no clip open, Play and Seek fail with E_FAIL, while a null or empty address is refused
    // as a bad argument.
    EXPECT_EQ(player_->Play(), E_FAIL);
    EXPECT_EQ(player_->Seek(10), E_FAIL);
}

}  // namespace
