// PlayFavorite opens a favorite in the host's player, selects its clip and seeks to its start;
// the sequencer plays favorites by record id through IFavoritePlayer.
#include "ManagerFixture.h"
#include "fakes/FakeFavoritesObserver.h"

namespace {

// The tests share the manager, the fake host and its call log from ManagerFixture, and check a
// play by the calls it leaves in that log.
class PlayFavoriteTest : public ManagerFixture {
protected:
    // Keeps only the engine's calls logged after the mark and drops the "PlayerEngine." prefix
    // that TextsSince shows, so calls on the site, the player or an observer do not enter the
    // comparison.
    std::vector<std::string> EngineCalls(size_t mark) const {
        return CallsSince(fake.engine, mark);
    }
};

// One favorite, the mode it is played in and the complete list of engine calls expected. The lists
// are compared whole, so an extra call or a changed order fails as surely as a missing one.
struct PlayCase {
    const char* name;
    const char* url;
    // The first letter gives the kind of text. In these cases only "p" leads to a clip selection
    // or a seek; "d" and "l" leave it at Open and Play.
    const char* startAt;
    WORD clipNumber;
    // Passed on as PlayFavorite's second argument. With 1 the clip is not selected and a preset
    // URL gains "&mode=noadinsert".
    int sequenced;
    std::vector<std::string> engineCalls;
};

class PlayFavoriteCases : public PlayFavoriteTest,
                          public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayFavoriteCases, OpensPlaysSelectsAndSeeks) {
    const PlayCase& c = GetParam();
    Favorite* favorite = Put({"Song", "Rock", c.url, c.startAt, c.clipNumber});
    // Taken after Put, so whatever storing the favorite logs is left out.
    const size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, manager->PlayFavorite(favorite, c.sequenced));
    EXPECT_EQ(c.engineCalls, EngineCalls(mark));
}

// Seek takes milliseconds: "p01:15.4" is 75.4 seconds, hence Seek(75400). Selecting and seeking
// are decided separately: "p00:00.0" with clip 2 still selects the clip but has nowhere to seek.
// The preset path is recognised in either letter case, and also in a bare path that first gets the
// default scheme.
const PlayCase kPlayCases[] = {
    {"BareFileNameGetsTheDefaultScheme", "clip.mp4", "", 0, 0, {"Open(mjm://clip.mp4)", "Play()"}},
    {"DriveLetterPathStaysAsItIs",
     "C:\\media\\clip.mp4",
     "",
     0,
     0,
     {"Open(C:\\media\\clip.mp4)", "Play()"}},
    {"PositionWithClipPlayedNormally",
     "http://a/x.rm",
     "p01:15.4",
     3,
     0,
     {"Open(http://a/x.rm)", "Play()", "SelectClip(3)", "BeginSeek()", "Seek(75400)", "EndSeek()"}},
    {"PositionWithClipPlayedSequenced",
     "http://a/x.rm",
     "p01:15.4",
     3,
     1,
     {"Open(http://a/x.rm)", "Play()", "BeginSeek()", "Seek(75400)", "EndSeek()"}},
    {"DurationTextOnlyOpens", "http://a/x.rm", "d01:15.4", 3, 0, {"Open(http://a/x.rm)", "Play()"}},
    {"LiveOnlyOpens", "http://a/x.rm", "l", 3, 0, {"Open(http://a/x.rm)", "Play()"}},
    {"PositionZeroSelectsTheClipButDoesNotSeek",
     "http://a/x.rm",
     "p00:00.0",
     2,
     0,
     {"Open(http://a/x.rm)", "Play()", "SelectClip(2)"}},
    {"PositionWithoutDigitsDoesNotSeek",
     "http://a/x.rm",
     "pabc",
     0,
     0,
     {"Open(http://a/x.rm)", "Play()"}},
    {"PresetServiceSequencedPlaysWithoutAdverts",
     "http://h/Presets/PRESET?Index=4",
     "",
     0,
     1,
     {"Open(http://h/Presets/PRESET?Index=4&mode=noadinsert)", "Play()"}},
    {"PresetServiceNormallyPlaysAsItIs",
     "http://h/presets/preset?index=4",
     "",
     0,
     0,
     {"Open(http://h/presets/preset?index=4)", "Play()"}},
    {"BarePresetServicePathSequenced",
     "presets/x/presets/preset?index=1",
     "",
     0,
     1,
     {"Open(mjm://presets/x/presets/preset?index=1&mode=noadinsert)", "Play()"}},
};

// The case's name becomes part of the test's name, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayFavoriteCases, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the order across all fakes: the player and engine are obtained first, then observers are
// told, and only then is the URL opened. A play that cannot get an engine can therefore fail
// without announcing anything.
TEST_F(PlayFavoriteTest, TellsObserversBeforeOpeningAndUsesThePlayerOfItsMode) {
    FakeFavoritesObserver observer(fake.log);
    manager->AddFavoritesObserver(&observer);
    Favorite* favorite = Put({"Song", "Rock", "http://a"});

    size_t mark = fake.log.Mark();
    manager->PlayFavorite(favorite, 0);
    EXPECT_EQ((std::vector<std::string>{"PlayerSite.GetPlayer()", "Player.GetEngine()",
                                        "FavoritesObserver.OnFavoritesEvent(13107, ptr)",
                                        "PlayerEngine.Open(http://a)", "PlayerEngine.Play()"}),
              fake.log.TextsSince(mark));
    // The log shows the event's argument only as "ptr", so the favorite itself is checked here.
    EXPECT_EQ(favorite, observer.favorites.back());

    // The mode shows in the first call: 1 asks the site for the sequenced player where 0 asked for
    // the ordinary one.
    mark = fake.log.Mark();
    manager->PlayFavorite(favorite, 1);
    EXPECT_EQ("PlayerSite.GetSequencedPlayer()", fake.log.TextsSince(mark).front());
    manager->RemoveFavoritesObserver(&observer);
}

// The favorite is deleted inside the notification, which comes before Open. The URL, clip 2 and
// the 10 second start must still reach the engine, so PlayFavorite cannot depend on the stored
// record once observers have been told.
TEST_F(PlayFavoriteTest, AnObserverRemovingTheFavoriteDoesNotStopThePlay) {
    FakeFavoritesObserver observer(fake.log);
    Favorite* favorite = Put({"Song", "Rock", "http://a", "p00:10.0", 2});
    observer.onEvent = [&](DWORD) { manager->DeleteFavorite(favorite); };
    manager->AddFavoritesObserver(&observer);
    const size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, manager->PlayFavorite(favorite, 0));
    EXPECT_EQ((std::vector<std::string>{"Open(http://a)", "Play()", "SelectClip(2)", "BeginSeek()",
                                        "Seek(10000)", "EndSeek()"}),
              EngineCalls(mark));
    manager->RemoveFavoritesObserver(&observer);
}

TEST_F(PlayFavoriteTest, RefusesWhatItCannotPlay) {
    Favorite* favorite = Put({"Song", "Rock", "http://a"});
    // Equal in content but not the manager's own object, so a favorite has to be recognised by its
    // address and not by its fields.
    Favorite stranger(*favorite);
    FakeFavoritesObserver observer(fake.log);
    manager->AddFavoritesObserver(&observer);

    size_t mark = fake.log.Mark();
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(&stranger, 0));
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(nullptr, 0));
    // Both are refused before the host is asked for anything, so the whole log stays empty and not
    // just the engine's part.
    EXPECT_TRUE(fake.log.TextsSince(mark).empty());

    // From here one link at a time is broken on the way from host context to site, player and
    // engine. Each refusal is undone before the next step, so a failure comes from the link under
    // test.
    fake.playerObject.Refuse(IID_IPlayer);
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(favorite, 0));
    fake.playerObject.Accept(IID_IPlayer);
    // This one stays null. The calls below pass 1 and so go through GetSequencedPlayer.
    fake.site.player = nullptr;
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(favorite, 0));
    fake.context.Refuse(IID_IPlayerSite);
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(favorite, 1));
    fake.context.Accept(IID_IPlayerSite);
    fake.player.engine = nullptr;
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(favorite, 1));
    fake.player.engine = &fake.engine;
    // Comes last because the manager has no host context to ask after it.
    manager->ReleaseHostContext();
    EXPECT_EQ(E_FAIL, manager->PlayFavorite(favorite, 1));

    // The mark was set before the first refusal, so these checks cover every failed call above:
    // none may tell an observer or reach the engine.
    EXPECT_TRUE(observer.codes.empty());
    EXPECT_TRUE(EngineCalls(mark).empty());
    manager->RemoveFavoritesObserver(&observer);
}

TEST_F(PlayFavoriteTest, AFavoriteWithoutUrlOpensNothingAndTellsNobody) {
    Favorite* favorite = Put({"Song", "Rock", "http://a", "p00:10.0"});
    // Emptied after storing, so the favorite is still the manager's own and passes the check that
    // refuses strangers. The result is S_OK, not a failure, and the start position is not applied
    // either.
    favorite->url.Clear();
    FakeFavoritesObserver observer(fake.log);
    manager->AddFavoritesObserver(&observer);
    const size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, manager->PlayFavorite(favorite, 0));
    EXPECT_TRUE(EngineCalls(mark).empty());
    EXPECT_TRUE(observer.codes.empty());
    manager->RemoveFavoritesObserver(&observer);
}

TEST_F(PlayFavoriteTest, TheFavoritePlayerPlaysByRecordIdInSequencedMode) {
    Put({"First", "Rock", "http://first"});
    Favorite* favorite = Put({"Song", "Rock", "http://h/presets/preset?index=2", "p00:01.0", 5});
    void* out = nullptr;
    // QueryInterface hands over a reference, which the Release at the end of the test gives back.
    ASSERT_EQ(S_OK, manager->QueryInterface(IID_IFavoritePlayer, &out));
    auto* player = static_cast<IFavoritePlayer*>(out);

    size_t mark = fake.log.Mark();
    EXPECT_EQ(S_OK, player->PlayFavoriteById(favorite->RecordId()));
    EXPECT_EQ("PlayerSite.GetSequencedPlayer()", fake.log.TextsSince(mark).front());
    // Both marks of sequenced mode appear: the preset URL gets its extra parameter and clip 5 is
    // not selected, while "p00:01.0" still seeks to 1000.
    EXPECT_EQ((std::vector<std::string>{"Open(http://h/presets/preset?index=2&mode=noadinsert)",
                                        "Play()", "BeginSeek()", "Seek(1000)", "EndSeek()"}),
              EngineCalls(mark));

    // Read before the deletion, since the pointer cannot be used after it.
    const DWORD id = favorite->RecordId();
    manager->DeleteFavorite(favorite);
    mark = fake.log.Mark();
    EXPECT_EQ(E_FAIL, player->PlayFavoriteById(id));
    EXPECT_EQ(E_FAIL, player->PlayFavoriteById(0));
    EXPECT_TRUE(fake.log.TextsSince(mark).empty());
    player->Release();
}

}  // namespace
