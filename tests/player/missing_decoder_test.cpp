// An H.264/AAC file, made by the test, played where no H.264 decoder may be used (this process
// runs with every H.264 decoder ranked out of use): the probe names the stream, and the window
// and its status bar say "No decoder for H.264 video" instead of "Playing" while the sound
// plays on.
#include <QLabel>
#include <QStatusBar>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "PlayerTestSupport.h"
#include "app/PlayerSession.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/MediaProbe.h"
#include "ui/MainWindow.h"

namespace {

using player_test::GstLaunch;
using player_test::RunUntil;
using player_test::ScratchHome;

// Two seconds of a small H.264 picture and AAC sound in MP4.
std::string H264File(const ScratchHome& home) {
    const std::string path = home.Path("clip.mp4");
    EXPECT_EQ(GstLaunch("audiotestsrc num-buffers=90 volume=0.1 ! audioconvert ! avenc_aac ! "
                        "aacparse ! mux. videotestsrc num-buffers=60 ! "
                        "video/x-raw,width=160,height=120,framerate=30/1,format=I420 ! "
                        "x264enc ! h264parse ! mp4mux name=mux",
                        path),
              "");
    return path;
}

std::vector<QString> LabelTexts(QWidget* window) {
    std::vector<QString> texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window)) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

bool Contains(const std::vector<QString>& texts, const QString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(MissingDecoderTest, TheProbeNamesTheStreamWithoutADecoder) {
    ScratchHome home;
    const std::string path = H264File(home);
    const std::atomic<bool> cancelled{false};
    const MediaFacts facts = ProbeMediaFile(path, cancelled, 10000);
    EXPECT_EQ(facts.missingDecoders, std::vector<std::string>{"H.264 video"});
}

TEST(MissingDecoderTest, TheWindowSaysSoInsteadOfPlaying) {
    ScratchHome home;
    const std::string path = H264File(home);
    {
        PlayerSession session;  // the program's engine
        ASSERT_TRUE(session.Start()) << session.Error();
        MainWindow* window = session.Window();
        window->resize(640, 400);
        window->OpenLocation(QString::fromStdString(path));
        HostPlayer& player = session.Player();
        const QString problem = QStringLiteral("No decoder for H.264 video");
        // The sound plays, whichever of the probe and the player is ready first.
        ASSERT_TRUE(RunUntil(
            [&] {
                return window->StatusText() == problem && player.GetState() == HOST_PLAYER_PLAYING;
            },
            10000))
            << "status: " << window->StatusText().toStdString() << ", state " << player.GetState();
        const std::vector<QString> texts = LabelTexts(window);
        EXPECT_TRUE(Contains(texts, problem));
        EXPECT_FALSE(Contains(texts, QStringLiteral("Playing")));
        if (const char* directory = std::getenv("FAVPLAYER_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(directory);
            window->grab().save(QString::fromUtf8(directory) +
                                QStringLiteral("/missing-decoder.png"));
        }
        // Paused, it says so still.
        player.Pause();
        player_test::Pump();
        EXPECT_TRUE(Contains(LabelTexts(window), problem));
        session.Quit();
    }
    EXPECT_EQ(HostObject::AliveCount(), 0);
}

}  // namespace
