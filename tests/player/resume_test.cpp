// Resuming where the user left off: the file of places, and the player keeping and using them
// as a person stops, quits and starts clips again.
#include <QFile>
#include <QStatusBar>
#include <QTest>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "resume/ClipResume.h"
#include "resume/ResumePositions.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"

namespace {

using player_test::SessionTest;
using Place = ResumePositions::Place;

// A path may itself hold the characters the file uses as its own: a tab parts the position from
// the clip and a line feed ends the record. Format has to escape them, and Parse has to undo just
// that, so the "%41" in the second place must come back as those three characters and not as "A".
// The third place also holds 4294967295, the largest position 32 bits can carry.
TEST(ResumePositionsFileTest, ReadsWhatItWroteAndLeavesOutWhatDoesNotRead) {
    const std::vector<Place> places = {
        {"/home/u/Music/tone.ogg", 45000},
        {"http://radio.example/a b?x=1&y=%41", 61000},
        {"/home/u/Музыка/tab\tand\nnew line.ogg", 4294967295u},
    };
    EXPECT_EQ(ResumePositions::Parse(ResumePositions::Format(places)), places);

    struct Case {
        const char* bytes;
        std::vector<Place> read;
    };
    // Each record is a position in digits, a tab, then the clip. In the fifth row every line fails
    // for its own reason: a letter after the digits, a minus sign, no number, no clip. A bad line
    // is dropped without spoiling the rest. The last row decodes the bytes E2 82 AC as UTF-8.
    const Case cases[] = {
        {"45000\t/a.ogg\n", {{"/a.ogg", 45000}}},
        {"45000\t/a.ogg", {{"/a.ogg", 45000}}},                   // no line end at the end
        {"45000\t/a.ogg\n50000\t/a.ogg\n", {{"/a.ogg", 50000}}},  // the later one counts
        {"4294967296\t/a.ogg\n", {}},                             // past 32 bits
        {"12x\t/a.ogg\n-5\t/b.ogg\n\t/c.ogg\n7\t\n", {}},
        {"no tab at all\n\n\n", {}},
        {"9\t/%E2%82%AC.ogg\n", {{"/€.ogg", 9}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResumePositions::Parse(QByteArray(c.bytes)), c.read) << c.bytes;
    }
}

TEST(ResumePositionsFileTest, KeepsOnlyTheNewestClips) {
    QByteArray bytes;
    // Ten records more than the limit, numbered from 0 in file order. The later lines count as the
    // newer ones, so clips 0 to 9 go and the list read starts with clip 10.
    for (size_t i = 0; i < ResumePositions::kMaxClips + 10; ++i) {
        bytes += QByteArray::number(static_cast<int>(i)) + "\t/clip-" +
                 QByteArray::number(static_cast<int>(i)) + "\n";
    }
    const std::vector<Place> read = ResumePositions::Parse(bytes);
    ASSERT_EQ(read.size(), ResumePositions::kMaxClips);
    EXPECT_EQ(read.front().clip, "/clip-10");
    EXPECT_EQ(read.back().clip, QStringLiteral("/clip-%1").arg(ResumePositions::kMaxClips + 9));
}

// Fixture with one clip of 120 seconds that can be reached in three ways: by its path in clip_, by
// a favorite that carries a start of 0:10, and by a favorite without one. The times in the tests
// are chosen against that length.
class ResumeTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        StartPlayer({{"Own start", "Tones", "mjm://long.wav", "p00:10.0"},
                     {"No start", "Tones", "mjm://long.wav", ""}});
        clip_ = Clip("long.wav", 120000);
    }
    MainWindow& Window() { return *Session().Window(); }
    HostPlayer& Player() { return Session().Player(); }
    // Opens the clip as File > Open does and lets it play for playMs.
    void OpenAndPlay(DWORD playMs) {
        // The extra 100 ms lets the opening take effect before the playing time counts, so a clip
        // played for 45000 stops near 45100. The tolerances of 200 in the tests leave room for
        // this.
        Window().OpenLocation(QString::fromStdString(clip_));
        Advance(100);
        Advance(playMs);
    }
    void Stop() {
        // Qt gives a window's shortcuts only to the active window, so the key would go unheard
        // without this.
        Window().activateWindow();
        QTest::keyClick(&Window(), Qt::Key_Period);
        Advance(0);
    }
    void PlayFavorite(const std::string& title) {
        QAction* item = FavoriteItem("Tones", title);
        // Leaves only this helper when the item is missing, before the null pointer is used; the
        // calling test goes on.
        ASSERT_NE(item, nullptr);
        item->trigger();
        Advance(200);
    }
    std::string clip_;
};

TEST_F(ResumeTest, AClipStoppedHalfWayStartsThereNextTimeAndHomeStartsItOver) {
    OpenAndPlay(45000);
    Stop();
    OpenAndPlay(0);
    EXPECT_NEAR(Player().GetPosition(), 45000u, 200u);
    EXPECT_EQ(Window().StatusText(), "Resumed at 00:45 - Home to start over");
    Window().activateWindow();
    QTest::keyClick(&Window(), Qt::Key_Home);
    Advance(0);
    EXPECT_LT(Player().GetPosition(), 200u);
}

TEST_F(ResumeTest, OnlyAPlaceMoreThanHalfAMinuteFromBothEndsIsKept) {
    struct Case {
        DWORD playedMs;
        bool kept;
    };
    // With 120 seconds of clip, the places that count lie between 0:30 and 1:30. The order matters
    // for the last case: 89000 was kept just before, so starting at 0 after 95000 shows that a
    // stop near the end also removes the older place.
    for (const Case& c :
         {Case{20000, false}, Case{31000, true}, Case{89000, true}, Case{95000, false}}) {
        // From the start, whatever the case before kept.
        OpenAndPlay(0);
        Window().Seek(0);
        Advance(c.playedMs);
        Stop();
        OpenAndPlay(0);
        if (c.kept) {
            EXPECT_NEAR(Player().GetPosition(), c.playedMs, 200u) << c.playedMs;
        } else {
            EXPECT_LT(Player().GetPosition(), 200u) << c.playedMs;
        }
    }
}

TEST_F(ResumeTest, APlayedToTheEndClipStartsAtTheStart) {
    OpenAndPlay(45000);
    Stop();
    OpenAndPlay(0);
    // 45 and 80 seconds make 125, past the end at 120. The place kept by the first stop has to be
    // gone afterwards, or the next opening would start at 0:45 again.
    Advance(80000);  // resumed at 0:45, it plays to its end
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_STOPPED));
    OpenAndPlay(0);
    EXPECT_LT(Player().GetPosition(), 200u);
}

TEST_F(ResumeTest, QuittingKeepsThePlaceForTheNextStart) {
    OpenAndPlay(50000);
    // The clip is still playing here and was never stopped, so quitting itself has to store the
    // place.
    RestartPlayer();
    clip_ = Clip("long.wav", 120000);
    OpenAndPlay(0);
    EXPECT_NEAR(Player().GetPosition(), 50000u, 200u);
}

TEST_F(ResumeTest, AFavoriteWithItsOwnStartStartsThereAndOneWithoutResumes) {
    OpenAndPlay(60000);
    Stop();
    PlayFavorite("Own start");
    EXPECT_NEAR(Player().GetPosition(), 10000u, 300u);
    Stop();  // at 0:10: forgotten
    // Were the place at 1:00 still kept, this would start there and run past the end at 2:00. Only
    // from the start does it stop at 1:10, which the favorite without a start then has to find,
    // although it names the clip by another address.
    OpenAndPlay(70000);
    Stop();
    PlayFavorite("No start");
    EXPECT_NEAR(Player().GetPosition(), 70000u, 300u);
}

TEST_F(ResumeTest, TurnedOffNothingResumes) {
    Session().Resume()->SetEnabled(false);
    OpenAndPlay(45000);
    Stop();
    OpenAndPlay(0);
    EXPECT_LT(Player().GetPosition(), 200u);
}

TEST_F(ResumeTest, ThePlacesLiveInTheStateDirectoryNotInTheFavorites) {
    OpenAndPlay(45000);
    Stop();
    const QString places = ResumePositions::DefaultFilePath();
    EXPECT_TRUE(places.startsWith(QString::fromStdString(home_.Root() + "/state/")))
        << places.toStdString();
    QFile file(places);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<Place> kept = ResumePositions::Parse(file.readAll());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].clip, QString::fromStdString(clip_));  // however it was opened
    EXPECT_NEAR(kept[0].positionMs, 45000u, 200u);
    // The position must not leak into the favorites: no "45" may stand anywhere in their file.
    EXPECT_EQ(player_test::ReadFile(home_.FavoritesDirectory() + "Favorites.pre").find("45"),
              std::string::npos);
}

}  // namespace
