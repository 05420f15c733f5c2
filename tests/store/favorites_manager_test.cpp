#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "StoreTestSupport.h"
#include "entry/ComponentFactory.h"
#include "fakes/FakeFavoritesObserver.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "manager/FavoritesManager.h"
#include "mjgui/Event.h"
#include "mjgui/Router.h"

namespace {

// A toolkit observer that records the event codes reaching it.
class RecordingRouter : public CMJRouter {
public:
    BOOL OnEvent(CMJEvent& event) override {
        types.push_back(event.GetType());
        codes.push_back(event.GetCode());
        return FALSE;
    }
    std::vector<DWORD> types;
    std::vector<DWORD> codes;
};

class FavoritesManagerTest : public ::testing::Test {
protected:
    FavoritesManagerTest() {
        IUnknown* object = NewFavoritesManager();
        manager = static_cast<IFavoritesManager*>(object);
        manager->AddRef();
        impl = static_cast<FavoritesManager*>(manager);
        fake.preferences.values[PREF_FAVORITES_FILE] = dir.File("player.ini");
    }
    ~FavoritesManagerTest() override {
        manager->ReleaseHostContext();
        EXPECT_EQ(0u, manager->Release());
        EXPECT_EQ("", fake.UnbalancedReferences());
    }
    void Connect() { ASSERT_EQ(S_OK, manager->SetHostContext(&fake.context)); }
    std::vector<std::string> Folders() { return FolderNamesOf(*manager); }
    std::vector<std::string> Titles(const char* folder = "") {
        std::vector<std::string> out;
        ListPosition pos = manager->GetFirstPosition();
        SharedString title;
        Favorite* f = nullptr;
        while (manager->GetNextFavorite(&pos, folder, &title, &f)) {
            out.push_back(title.Text());
        }
        return out;
    }

    TestHostEnvironment environment;
    ScratchDirectory dir;
    FakeHost fake;
    IFavoritesManager* manager = nullptr;
    FavoritesManager* impl = nullptr;
};

TEST_F(FavoritesManagerTest, AnswersExactlyItsSixInterfaces) {
    const IID* answered[] = {&IID_IUnknown,        &IID_IFavoritesManager, &IID_ICommandTarget,
                             &IID_IPlayerSiteSink, &IID_IAggregatable,     &IID_IFavoritePlayer};
    for (const IID* iid : answered) {
        void* out = nullptr;
        ASSERT_EQ(S_OK, manager->QueryInterface(*iid, &out)) << InterfaceName(*iid);
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(1u, static_cast<IUnknown*>(out)->Release());  // the query added one
    }
    void* unknown = nullptr;
    void* primary = nullptr;
    manager->QueryInterface(IID_IUnknown, &unknown);
    manager->QueryInterface(IID_IFavoritesManager, &primary);
    EXPECT_EQ(unknown, primary);
    EXPECT_EQ(unknown, static_cast<void*>(manager));
    manager->Release();
    manager->Release();

    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, manager->QueryInterface(IID_IPreferences, &other));
    EXPECT_EQ(nullptr, other);
}

TEST_F(FavoritesManagerTest, HostContextRegistersAndRemovesThePlayerSiteSink) {
    Connect();
    ASSERT_EQ(1u, fake.site.Sinks().size());
    void* sink = nullptr;
    manager->QueryInterface(IID_IPlayerSiteSink, &sink);
    EXPECT_EQ(sink, fake.site.Sinks()[0]);
    static_cast<IUnknown*>(sink)->Release();

    EXPECT_EQ(S_OK, manager->ReleaseHostContext());
    EXPECT_TRUE(fake.site.Sinks().empty());
    EXPECT_EQ(0, fake.context.RefCount());
}

TEST_F(FavoritesManagerTest, FirstLoadCreatesTheDefaultFolderAsCurrent) {
    Connect();
    EXPECT_EQ(1, manager->Load());
    EXPECT_EQ(std::vector<std::string>{"My Favorites"}, Folders());
    EXPECT_EQ("My Favorites", fake.preferences.values[PREF_CURRENT_FOLDER]);
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_EQ(0, manager->Load());
}

TEST_F(FavoritesManagerTest, AddFavoriteTrimsFilesAndNotifiesWithoutSaving) {
    Connect();
    FakeFavoritesObserver observer(fake.log);
    manager->AddFavoritesObserver(&observer);
    RecordingRouter router;
    impl->Router().AddObserver(&router, MJ_ALL_EVENTS);

    EXPECT_EQ(1, manager->AddFavorite("  Song ", " Rock\t", "http://a"));
    EXPECT_EQ(0, manager->AddFavorite("Song", "rock", "http://a"));  // duplicate
    EXPECT_EQ(std::vector<std::string>{"Song"}, Titles("Rock"));
    EXPECT_EQ("Rock", fake.preferences.values[PREF_CURRENT_FOLDER]);
    EXPECT_EQ(std::vector<DWORD>{EVENT_FAVORITES_CHANGED}, observer.codes);
    EXPECT_EQ(std::vector<Favorite*>{nullptr}, observer.favorites);
    EXPECT_EQ(std::vector<DWORD>{EVENT_FAVORITES_CHANGED}, router.codes);
    EXPECT_EQ(std::vector<DWORD>{MJEVENT_CONTROL}, router.types);
    EXPECT_TRUE(dir.Names().empty());

    EXPECT_EQ(1, manager->Save());
    EXPECT_EQ(std::vector<std::string>{"Favorites.pre"}, dir.Names());
    manager->RemoveFavoritesObserver(&observer);
    EXPECT_EQ(0, observer.RefCount());
}

TEST_F(FavoritesManagerTest, ObserversAreKeptOnlyWhenTheyAnswerAndUntilRemoved) {
    FakeFavoritesObserver observer(fake.log);
    FakeUnknown deaf(fake.log, "Deaf");
    manager->AddFavoritesObserver(&deaf);
    manager->AddFavoritesObserver(nullptr);
    manager->AddFavoritesObserver(&observer);
    manager->AddFavoritesObserver(&observer);  // once only
    EXPECT_EQ(1, observer.RefCount());
    EXPECT_EQ(0, deaf.RefCount());
    manager->RemoveFavoritesObserver(&deaf);  // never added: nothing happens

    manager->AddFavorite("A", "F", "u");
    EXPECT_EQ(1u, observer.codes.size());
    manager->RemoveFavoritesObserver(&observer);
    EXPECT_EQ(0, observer.RefCount());
    manager->AddFavorite("B", "F", "u");
    EXPECT_EQ(1u, observer.codes.size());
}

TEST_F(FavoritesManagerTest, AnObserverMayRemoveItselfWhileBeingTold) {
    FakeFavoritesObserver observer(fake.log);
    observer.onEvent = [&](DWORD) { manager->RemoveFavoritesObserver(&observer); };
    manager->AddFavoritesObserver(&observer);
    manager->AddFavorite("A", "F", "u");
    manager->AddFavorite("B", "F", "u");
    EXPECT_EQ(1u, observer.codes.size());
    EXPECT_EQ(0, observer.RefCount());
}

TEST_F(FavoritesManagerTest, CurrentFolderGoesThroughPreference70) {
    EXPECT_EQ(E_FAIL, manager->SetCurrentFolder("X"));  // no host context
    Connect();
    manager->AddFavorite("A", "Rock", "u");
    manager->AddFavorite("B", "blues", "u");
    EXPECT_EQ(S_OK, manager->SetCurrentFolder("Rock"));
    EXPECT_STREQ("Rock", manager->GetCurrentFolder());
    fake.preferences.values.erase(PREF_CURRENT_FOLDER);
    EXPECT_STREQ("blues", manager->GetCurrentFolder());  // alphabetically first
}

TEST_F(FavoritesManagerTest, DeleteFavoriteRemovesOnlyRecordsOfTheStore) {
    manager->AddFavorite("A", "Rock", "u");
    ListPosition pos = manager->GetFirstPosition();
    Favorite* record = nullptr;
    ASSERT_EQ(1, manager->GetNextFavorite(&pos, "", nullptr, &record));
    Favorite stranger(*record);
    EXPECT_EQ(1, manager->IsFavorite(record));
    EXPECT_EQ(0, manager->IsFavorite(&stranger));
    EXPECT_EQ(0, manager->DeleteFavorite(&stranger));
    EXPECT_EQ(1, manager->DeleteFavorite(record));
    EXPECT_EQ(std::vector<std::string>{}, Titles());
    EXPECT_EQ(std::vector<std::string>{"Rock"}, Folders());  // its marker stays
}

TEST_F(FavoritesManagerTest, CommandTargetAnswersAndLoadsOnRequest7) {
    Connect();
    void* out = nullptr;
    manager->QueryInterface(IID_ICommandTarget, &out);
    ICommandTarget* target = static_cast<ICommandTarget*>(out);
    HMENU menu = reinterpret_cast<HMENU>(1);
    EXPECT_EQ(0, target->DoCommand(1));
    EXPECT_EQ(0, target->Request4(0));
    EXPECT_EQ(1, target->Request5(0));
    EXPECT_EQ(0, target->GetContextMenu(nullptr, &menu));
    EXPECT_EQ(nullptr, menu);
    EXPECT_EQ(0, target->Request8(0));
    WriteBytes(dir.File("Favorites.pre"),
               "<Presets><Preset><Var Title=\"A\"/><Var Category=\"Rock\"/><Var URL=\"u\"/>"
               "</Preset></Presets>");
    EXPECT_EQ(0, target->Request7(0, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"A"}, Titles("Rock"));
    manager->AddFavorite("B", "Rock", "v");
    EXPECT_EQ(0, target->Request7(0, 0, 0));  // not empty: nothing is read again
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Titles("Rock"));
    target->Release();
}

TEST_F(FavoritesManagerTest, PlayerSiteChangeRefreshesObserversWhenThereAreFavorites) {
    Connect();
    FakeFavoritesObserver observer(fake.log);
    manager->AddFavoritesObserver(&observer);
    fake.site.player = &fake.playerObject;

    fake.site.SendSiteChange(0);
    EXPECT_TRUE(observer.codes.empty());  // empty store
    manager->AddFavorite("A", "F", "u");
    observer.codes.clear();
    fake.site.SendSiteChange(1);
    EXPECT_TRUE(observer.codes.empty());
    fake.site.SendSiteChange(0);
    EXPECT_EQ(std::vector<DWORD>{EVENT_FAVORITES_CHANGED}, observer.codes);
    EXPECT_EQ(0, fake.playerObject.RefCount());
    manager->RemoveFavoritesObserver(&observer);
}

TEST_F(FavoritesManagerTest, FavoritePlayerResolvesRecordIds) {
    Connect();
    manager->AddFavorite("A", "F", "u");
    ListPosition pos = manager->GetFirstPosition();
    Favorite* record = nullptr;
    manager->GetNextFavorite(&pos, "", nullptr, &record);
    void* out = nullptr;
    manager->QueryInterface(IID_IFavoritePlayer, &out);
    IFavoritePlayer* player = static_cast<IFavoritePlayer*>(out);
    EXPECT_EQ(E_FAIL, player->PlayFavoriteById(record->RecordId() + 1));
    EXPECT_EQ(E_FAIL, player->PlayFavoriteById(0));
    EXPECT_EQ(S_OK, player->PlayFavoriteById(record->RecordId()));
    player->Release();
}

TEST_F(FavoritesManagerTest, WorkingCopyTakesStateButNeverCallsObserverSinks) {
    Connect();
    manager->SetDirectory(dir.Path().string().c_str());
    manager->AddFavorite("A", "F", "u");

    FavoritesManager* working = new FavoritesManager(true);
    working->AddRef();
    FavoritesManager& copy = *working;
    copy.TakeStateFrom(*impl);
    EXPECT_EQ(fake.context.RefCount(), 2);
    EXPECT_EQ(impl->Files().Directory(), copy.Files().Directory());
    EXPECT_EQ(1, copy.Store().Count());
    FakeFavoritesObserver observer(fake.log);
    copy.AddFavoritesObserver(&observer);
    RecordingRouter router;
    copy.Router().AddObserver(&router, MJ_ALL_EVENTS);
    copy.AddFavorite("B", "F", "u");
    EXPECT_TRUE(observer.codes.empty());
    EXPECT_EQ(std::vector<DWORD>{EVENT_FAVORITES_CHANGED}, router.codes);

    impl->TakeStateFrom(copy);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Titles());
    copy.RemoveFavoritesObserver(&observer);
    copy.ReleaseHostContext();
    EXPECT_EQ(0u, copy.Release());
}

TEST_F(FavoritesManagerTest, PresetFilesOfTheDirectoryThroughTheSlots) {
    WriteBytes(dir.File("a.pre"),
               "<Presets><Preset><Var Title=\"A\"/><Var Category=\"F\"/><Var URL=\"u\"/>"
               "</Preset></Presets>");
    manager->SetDirectory(dir.Path().string().c_str());
    EXPECT_EQ(S_OK, manager->LoadAllPresetFiles());
    EXPECT_EQ(std::vector<std::string>{"A"}, Titles());
    EXPECT_EQ(S_OK, manager->DeleteAllPresetFiles());
    EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
