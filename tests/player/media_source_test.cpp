// Which file or stream each kind of address opens.
#include <gtest/gtest.h>

#include "engine/MediaSource.h"

namespace {

// Each row of a table pairs an address with the kind and location that ResolveMediaUrl must give
// for it, and one parameterised test runs once per row. The base directory is the same fixed
// string in each run, so rows with a relative name spell it out in their expected location. The
// test creates no file and contacts no host; it compares the resolved strings alone.
struct SourceCase {
    const char* url;
    MediaSource::Kind kind;
    const char* location;  // the path or URL opened; for None, a word of the reason
};

class MediaSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(MediaSourceTest, ResolvesAgainstTheFavoritesDirectory) {
    const SourceCase& c = GetParam();
    const MediaSource source = ResolveMediaUrl(c.url, "/home/u/.local/share/favplayer/");
    EXPECT_EQ(source.kind, c.kind) << c.url;
    if (c.kind == MediaSource::None) {
        EXPECT_NE(source.location.find(c.location), std::string::npos) << source.location;
    } else {
        EXPECT_EQ(source.location, c.location);
    }
}

// A scheme matches in either case, yet a stream's URL is handed on as typed, "HTTPS" included. A
// third slash after mjm: makes the path absolute, so the directory is not put before it. "%20"
// becomes a space, while the "%2." in f%2.wav is no complete escape and stays.
INSTANTIATE_TEST_SUITE_P(
    Addresses, MediaSourceTest,
    ::testing::Values(
        SourceCase{"mjm://clip.wav", MediaSource::LocalFile,
                   "/home/u/.local/share/favplayer/clip.wav"},
        SourceCase{"MJM://sub/clip.wav", MediaSource::LocalFile,
                   "/home/u/.local/share/favplayer/sub/clip.wav"},
        SourceCase{"mjm:///srv/media/a.ogg", MediaSource::LocalFile, "/srv/media/a.ogg"},
        SourceCase{"/srv/media/b.wav", MediaSource::LocalFile, "/srv/media/b.wav"},
        SourceCase{"c.wav", MediaSource::LocalFile, "/home/u/.local/share/favplayer/c.wav"},
        SourceCase{"file:///srv/my%20media/d.wav", MediaSource::LocalFile, "/srv/my media/d.wav"},
        SourceCase{"file://localhost/srv/e.wav", MediaSource::LocalFile, "/srv/e.wav"},
        SourceCase{"file:/srv/f%2.wav", MediaSource::LocalFile, "/srv/f%2.wav"},
        // A drive letter is no scheme: a Windows path, which no file here has.
        SourceCase{"C:\\Media\\g.wav", MediaSource::LocalFile, "C:\\Media\\g.wav"},
        SourceCase{"http://radio.example/live", MediaSource::Stream, "http://radio.example/live"},
        SourceCase{"HTTPS://radio.example/a?b=c", MediaSource::Stream,
                   "HTTPS://radio.example/a?b=c"},
        SourceCase{"rtsp://cam.example:554/stream", MediaSource::Stream,
                   "rtsp://cam.example:554/stream"},
        SourceCase{"file://otherhost/srv/h.wav", MediaSource::None, "another computer"},
        SourceCase{"ftp://files.example/i.mp3", MediaSource::None, "ftp:"},
        SourceCase{"mjm://", MediaSource::None, "no file name"},
        SourceCase{"", MediaSource::None, "no address"}));

// Every way of naming one clip gives one address for it.
TEST(ClipAddressTest, OneClipHasOneAddressHoweverItWasNamed) {
    const std::string favorites = "/home/u/.local/share/favplayer/";
    const struct {
        const char* url;
        const char* address;
    } cases[] = {
        // In the favorites directory (also below it): mjm:// and the name inside it.
        {"mjm://tone.ogg", "mjm://tone.ogg"},
        {"tone.ogg", "mjm://tone.ogg"},
        {"mjm:///home/u/.local/share/favplayer/tone.ogg", "mjm://tone.ogg"},
        {"/home/u/.local/share/favplayer/tone.ogg", "mjm://tone.ogg"},
        {"file:///home/u/.local/share/favplayer/tone.ogg", "mjm://tone.ogg"},
        {"/home/u/.local/share/favplayer/./sub//tone.ogg", "mjm://sub/tone.ogg"},
        // Elsewhere: the absolute path.
        {"/srv/media/tone.ogg", "/srv/media/tone.ogg"},
        {"mjm:///srv/media/tone.ogg", "/srv/media/tone.ogg"},
        {"file:///srv/my%20media/tone.ogg", "/srv/my media/tone.ogg"},
        {"/home/u/.local/share/favplayer/../tone.ogg", "/home/u/.local/share/tone.ogg"},
        {"/home/u/.local/share/favplayer-old/tone.ogg",
         "/home/u/.local/share/favplayer-old/tone.ogg"},
        // Streams, and what opens nothing, as they were given.
        {"http://radio.example/live", "http://radio.example/live"},
        {"ftp://files.example/i.mp3", "ftp://files.example/i.mp3"},
        {"C:\\Media\\g.wav", "C:\\Media\\g.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipAddress(c.url, favorites), c.address) << c.url;
    }
}

}  // namespace
