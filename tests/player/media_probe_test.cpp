// What the player reads from a media file with GStreamer itself, on files the tests make with
// gst-launch-1.0: the file's own title and never a track's name, and no missing decoder when
// the usual ones are installed.
#include <gtest/gtest.h>

#include <atomic>

#include "PlayerTestSupport.h"
#include "engine/MediaProbe.h"

namespace {

using player_test::GstLaunch;
using player_test::ScratchHome;

// Two seconds of tone; a stream's tags are set with taginject before its encoder.
const std::string kTone = "audiotestsrc num-buffers=100 volume=0.1 ! audioconvert ! ";

MediaFacts Probe(const std::string& path) {
    const std::atomic<bool> cancelled{false};
    return ProbeMediaFile(path, cancelled, 10000);
}

struct TitleCase {
    const char* name;
    const char* pipeline;  // after the tone
    const char* title;
};

class MediaTitleTest : public ::testing::TestWithParam<TitleCase> {
protected:
    ScratchHome home_;
};

TEST_P(MediaTitleTest, TheTitleIsTheFilesOwnNeverATracksName) {
    const TitleCase& c = GetParam();
    const std::string path = home_.Path(c.name);
    ASSERT_EQ(GstLaunch(kTone + c.pipeline, path), "");
    const MediaFacts facts = Probe(path);
    EXPECT_EQ(facts.title, c.title);
    EXPECT_TRUE(facts.missingDecoders.empty()) << MissingDecoderText(facts.missingDecoders);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MediaTitleTest,
    ::testing::Values(
        // A stream's title in a WebM is its track's name (and a tag aimed at the track), not
        // the file's title.
        TitleCase{"track_name.webm",
                  "audioresample ! taginject tags=title=Audio ! opusenc ! webmmux", ""},
        TitleCase{"untitled.webm", "audioresample ! opusenc ! webmmux", ""},
        TitleCase{"id3.mp3", "taginject tags=title=Harbour ! lamemp3enc ! id3v2mux", "Harbour"},
        TitleCase{"vorbis_comment.ogg", "taginject tags=title=Harbour ! vorbisenc ! oggmux",
                  "Harbour"},
        TitleCase{"untitled.ogg", "vorbisenc ! oggmux", ""},
        TitleCase{"titled.m4a", "taginject tags=title=Harbour ! avenc_aac ! mp4mux", "Harbour"},
        TitleCase{"plain.wav", "wavenc", ""}),
    [](const auto& info) {
        std::string name = info.param.name;
        name[name.find('.')] = '_';
        return name;
    });

// A WebM's own title (its segment's tag, as a muxer writes the tags set on it) wins over its
// track's name.
TEST(MediaProbeTest, AWebmsOwnTitleWinsOverItsTracksName) {
    ScratchHome home;
    const std::string path = home.Path("titled.webm");
    ASSERT_EQ(player_test::GstRunWithFileTitle(
                  kTone + "audioresample ! taginject tags=title=Audio ! opusenc ! webmmux name=mux",
                  path, "Harbour"),
              "");
    EXPECT_EQ(Probe(path).title, "Harbour");
}

TEST(MediaProbeTest, NotAMediaFileOrNoFileGivesNothing) {
    ScratchHome home;
    const std::string garbage = home.Path("garbage.webm");
    player_test::WriteFile(garbage, std::string(4096, 'x'));
    for (const std::string& path : {garbage, home.Path("missing.webm")}) {
        const MediaFacts facts = Probe(path);
        EXPECT_EQ(facts.title, "") << path;
        EXPECT_TRUE(facts.missingDecoders.empty()) << path;
    }
}

// What setup installs decodes the usual video files whole.
TEST(MediaProbeTest, TheUsualVideoFormatsHaveTheirDecoders) {
    ScratchHome home;
    const std::string picture =
        "videotestsrc num-buffers=30 ! video/x-raw,width=160,height=120,framerate=30/1,"
        "format=I420 ! ";
    const std::string sound = "audiotestsrc num-buffers=60 volume=0.1 ! audioconvert ! ";
    const struct {
        const char* name;
        std::string pipeline;
    } files[] = {
        {"h264_aac.mp4", sound + "avenc_aac ! aacparse ! mux. " + picture +
                             "x264enc ! h264parse ! mp4mux name=mux"},
        {"vp9_opus.webm", sound + "audioresample ! opusenc ! mux. " + picture +
                              "vp9enc deadline=1 ! webmmux name=mux"},
    };
    for (const auto& file : files) {
        const std::string path = home.Path(file.name);
        ASSERT_EQ(GstLaunch(file.pipeline, path), "");
        EXPECT_EQ(MissingDecoderText(Probe(path).missingDecoders), "") << file.name;
    }
}

TEST(MediaProbeTest, MissingDecodersAreNamedForTheUser) {
    EXPECT_EQ(MissingDecoderText({}), "");
    EXPECT_EQ(MissingDecoderText({"H.264 video"}), "No decoder for H.264 video");
    EXPECT_EQ(MissingDecoderText({"H.264 video", "MPEG-4 AAC audio"}),
              "No decoder for H.264 video and MPEG-4 AAC audio");
    EXPECT_EQ(MissingDecoderText({"H.265 video", "Opus audio", "DVB subtitles"}),
              "No decoder for H.265 video, Opus audio and DVB subtitles");
}

}  // namespace
