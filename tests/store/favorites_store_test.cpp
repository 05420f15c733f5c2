#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "StoreTestSupport.h"

namespace {

using ::testing::Test;

class FavoritesStoreTest : public Test {
protected:
    int Add(const FavoriteSpec& spec, FolderMarker marker = kNotFolderMarker,
            Silent silent = kAnnounce, DryRun dryRun = kForReal) {
        Favorite f = MakeFavorite(spec);
        return store.Add(&f, marker, silent, dryRun);
    }
    Favorite* Find(const char* title, const char* folder) {
        Favorite probe = MakeFavorite({title, folder, ""});
        return store.FindDuplicate(&probe, kAnyUrl, kAnyImage);
    }
    std::vector<std::string> FolderNames() { return FolderNamesOf(store); }

    RecordingOwner owner;
    FavoritesStore store{&owner};
};

TEST_F(FavoritesStoreTest, AddRefusesFavoritesMissingTitleUrlOrFolder) {
    EXPECT_EQ(0, Add({"", "Rock", "http://a"}));
    EXPECT_EQ(0, Add({"A", "", "http://a"}));
    EXPECT_EQ(0, Add({"A", "Rock", ""}));
    EXPECT_EQ(0, Add({"   ", "Rock", "http://a"}));  // trims to nothing
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(0, owner.notifications);

    EXPECT_EQ(1, Add({"", "Empty folder", ""}, kFolderMarker));
    EXPECT_EQ(std::vector<std::string>{"|Empty folder|"}, Records(store));
}

TEST_F(FavoritesStoreTest, AddAppendsCopiesInOrderAndNotifiesUnlessSilent) {
    Favorite f = MakeFavorite({"One", "Rock", "http://1"});
    ASSERT_EQ(1, store.Add(&f, kNotFolderMarker, kAnnounce, kForReal));
    EXPECT_FALSE(store.Contains(&f));  // the store keeps its own copy
    EXPECT_EQ(1, Add({"Two", "Jazz", "http://2"}, kNotFolderMarker, kSilent));
    EXPECT_EQ(1, Add({"Three", "Rock", "http://3"}));

    EXPECT_EQ(
        (std::vector<std::string>{"One|Rock|http://1", "Two|Jazz|http://2", "Three|Rock|http://3"}),
        Records(store));
    EXPECT_EQ(2, owner.notifications);
    EXPECT_EQ((std::vector<std::string>{"Rock", "Rock"}), owner.currentFolders);
}

TEST_F(FavoritesStoreTest, DryRunAnswersWithoutAdding) {
    EXPECT_EQ(1, Add({"One", "Rock", "http://1"}, kNotFolderMarker, kSilent, kDryRun));
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(0, owner.notifications);
}

TEST_F(FavoritesStoreTest, FolderTakesTheExistingSpelling) {
    Add({"One", "JAZZ", "http://1"});
    Favorite f = MakeFavorite({"Two", "Jazz", "http://2"});
    ASSERT_EQ(1, store.Add(&f, kNotFolderMarker, kAnnounce, kForReal));
    EXPECT_STREQ("JAZZ", f.folder.Text());
    EXPECT_EQ("Two|JAZZ|http://2", Records(store).back());
    EXPECT_EQ("JAZZ", owner.currentFolders.back());
}

struct DuplicateCase {
    FavoriteSpec first;
    FavoriteSpec second;
    bool duplicate;
};

class AddDuplicateTest : public FavoritesStoreTest,
                         public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(AddDuplicateTest, SecondAddIsRefusedOnlyForADuplicate) {
    const DuplicateCase& c = GetParam();
    ASSERT_EQ(1, Add(c.first));
    EXPECT_EQ(c.duplicate ? 0 : 1, Add(c.second));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AddDuplicateTest,
    ::testing::Values(
        DuplicateCase{{"A", "Rock", "http://a"}, {"A", "Rock", "http://a"}, true},
        DuplicateCase{{"A", "Rock", "http://a"}, {"a", "ROCK", "HTTP://A"}, true},
        DuplicateCase{{"A", "Rock", "http://a"}, {"A", "Rock", "http://b"}, false},
        DuplicateCase{{"A", "Rock", "http://a"}, {"A", "Jazz", "http://a"}, false},
        DuplicateCase{
            {"A", "Rock", "http://a", "p01:00.0"}, {"A", "Rock", "http://a", "d01:00.0"}, false},
        DuplicateCase{
            {"A", "Rock", "http://a", "d01:00.0"}, {"A", "Rock", "http://a", "d02:00.0"}, true},
        DuplicateCase{{"A", "Rock", "http://a", "l"}, {"A", "Rock", "http://a", "l"}, true},
        DuplicateCase{
            {"A", "Rock", "http://a", "p01:00.0"}, {"A", "Rock", "http://a", "p01:00.0"}, true},
        DuplicateCase{{"A", "Rock", "http://a", "p01:00.0", 1},
                      {"A", "Rock", "http://a", "p01:00.0", 2},
                      false},
        DuplicateCase{
            {"A", "Rock", "http://a", "p01:00.0"}, {"A", "Rock", "http://a", "p02:00.0"}, false}));

TEST_F(FavoritesStoreTest, FindDuplicateReturnsTheFirstMatchInStoreOrder) {
    Add({"A", "Rock", "http://1", "", 0, "1"});
    Add({"A", "Rock", "http://2", "", 0, "2"});
    Add({"A", "Rock", "http://3", "", 0, "2"});
    Favorite probe = MakeFavorite({"A", "Rock", "http://3", "", 0, "2"});
    EXPECT_STREQ("http://1", store.FindDuplicate(&probe, kAnyUrl, kAnyImage)->url.Text());
    EXPECT_STREQ("http://2", store.FindDuplicate(&probe, kAnyUrl, kCompareImage)->url.Text());
    EXPECT_STREQ("http://3", store.FindDuplicate(&probe, kCompareUrl, kCompareImage)->url.Text());
    probe.url.Assign("http://none");
    EXPECT_EQ(nullptr, store.FindDuplicate(&probe, kCompareUrl, kAnyImage));
}

TEST_F(FavoritesStoreTest, FindDuplicateExceptPassesOverTheGivenRecord) {
    Favorite* first = store.Append(MakeFavorite({"A", "Rock", "http://a", "d01:00.0"}));
    Favorite* second = store.Append(MakeFavorite({"a", "ROCK", "http://a", ""}));
    Favorite probe = MakeFavorite({"A", "Rock", "http://a", "d05:00.0"});
    EXPECT_EQ(first, store.FindDuplicate(&probe, kCompareUrl, kAnyImage));
    EXPECT_EQ(second, store.FindDuplicateExcept(&probe, first, kCompareUrl, kAnyImage));
    EXPECT_EQ(first, store.FindDuplicateExcept(&probe, second, kCompareUrl, kAnyImage));
    store.Delete(second);
    EXPECT_EQ(nullptr, store.FindDuplicateExcept(&probe, first, kCompareUrl, kAnyImage));
    EXPECT_EQ(first, store.FindDuplicateExcept(&probe, nullptr, kCompareUrl, kAnyImage));
}

TEST_F(FavoritesStoreTest, RemovingTheLastFavoriteOfAFolderLeavesItsMarker) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Rock", "http://b"});
    Add({"C", "Jazz", "http://c"});
    owner.notifications = 0;

    EXPECT_EQ(1, store.Remove(Find("A", "Rock"), kAnnounce));
    EXPECT_EQ((std::vector<std::string>{"B|Rock|http://b", "C|Jazz|http://c"}), Records(store));
    EXPECT_EQ(1, store.Remove(Find("C", "Jazz"), kAnnounce));
    EXPECT_EQ((std::vector<std::string>{"B|Rock|http://b", "|Jazz|"}), Records(store));
    EXPECT_EQ((std::vector<std::string>{"Jazz", "Rock"}), FolderNames());
    EXPECT_EQ(3, owner.notifications);  // A removed; the Jazz marker added; C removed

    Favorite outsider = MakeFavorite({"B", "Rock", "http://b"});
    EXPECT_EQ(0, store.Remove(&outsider, kAnnounce));
}

TEST_F(FavoritesStoreTest, SilentRemoveDoesNotNotify) {
    Add({"A", "Rock", "http://a"}, kNotFolderMarker, kSilent);
    EXPECT_EQ(1, store.Remove(Find("A", "Rock"), kSilent));
    EXPECT_EQ(0, owner.notifications);
    EXPECT_TRUE(store.FolderExists("rock"));
}

TEST_F(FavoritesStoreTest, FolderNamesAreSortedWithoutCaseAndListedOnce) {
    Add({"1", "Rock", "http://1"});
    Add({"2", "jazz", "http://2"});
    Add({"3", "Blues", "http://3"});
    Add({"4", "Rock", "http://4"});
    EXPECT_EQ((std::vector<std::string>{"Blues", "jazz", "Rock"}), FolderNames());
}

TEST_F(FavoritesStoreTest, FolderNamesKeepDistinctSpellingsInArrivalOrder) {
    // Records appended as they are keep their own spellings.
    store.Append(MakeFavorite({"1", "rock", "http://1"}));
    store.Append(MakeFavorite({"2", "ROCK", "http://2"}));
    store.Append(MakeFavorite({"3", "Abc", "http://3"}));
    EXPECT_EQ((std::vector<std::string>{"Abc", "rock", "ROCK"}), FolderNames());

    PtrList names;
    names.AddString("Blues");
    names.AddString("Zed");
    store.GetFolderNames(&names);
    const std::vector<std::string> merged = TakeListTexts(names);
    EXPECT_EQ((std::vector<std::string>{"Abc", "Blues", "rock", "ROCK", "Zed"}), merged);
}

TEST_F(FavoritesStoreTest, ListingAnEmptyStoreLoadsFirst) {
    PtrList names;
    store.GetFolderNames(&names);
    EXPECT_EQ(1, owner.loads);
    EXPECT_EQ(nullptr, store.GetFirstPosition());
    EXPECT_EQ(2, owner.loads);
    Add({"A", "Rock", "http://a"});
    store.GetFirstPosition();
    EXPECT_EQ(2, owner.loads);
}

TEST_F(FavoritesStoreTest, GetNextFavoriteWalksFoldersAndSkipsMarkers) {
    Add({"", "Empty", ""}, kFolderMarker);
    Add({"A", "Rock", "http://a"});
    Add({"B", "Jazz", "http://b"});
    Add({"C", "rock", "http://c"});
    Add({"", "Blues", ""}, kFolderMarker);

    auto walk = [&](const char* folder) {
        std::vector<std::string> titles;
        ListPosition pos = store.GetFirstPosition();
        SharedString title;
        Favorite* f = nullptr;
        while (store.GetNextFavorite(&pos, folder, &title, &f)) {
            EXPECT_STREQ(title.Text(), f->title.Text());
            titles.push_back(title.Text());
        }
        EXPECT_EQ(nullptr, pos);
        return titles;
    };
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), walk(""));
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), walk("ROCK"));
    EXPECT_EQ(std::vector<std::string>{}, walk("Empty"));
    EXPECT_EQ(std::vector<std::string>{}, walk("Nowhere"));
}

TEST_F(FavoritesStoreTest, GetNextFavoriteResumesAfterThePositionItLeft) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Jazz", "http://b"});
    Add({"C", "Rock", "http://c"});
    ListPosition pos = store.GetFirstPosition();
    Favorite* f = nullptr;
    ASSERT_EQ(1, store.GetNextFavorite(&pos, "Rock", nullptr, &f));
    EXPECT_STREQ("A", f->title.Text());
    // The position now stands on B: an unfiltered step returns B, a Rock step returns C.
    ListPosition copy = pos;
    ASSERT_EQ(1, store.GetNextFavorite(&copy, "", nullptr, &f));
    EXPECT_STREQ("B", f->title.Text());
    ASSERT_EQ(1, store.GetNextFavorite(&pos, "Rock", nullptr, &f));
    EXPECT_STREQ("C", f->title.Text());
}

TEST_F(FavoritesStoreTest, AWalkSeesFavoritesAddedWhileItRuns) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Jazz", "http://b"});
    Add({"C", "Rock", "http://c"});
    ListPosition pos = store.GetFirstPosition();
    Favorite* f = nullptr;
    std::vector<std::string> titles;
    while (store.GetNextFavorite(&pos, "Rock", nullptr, &f)) {
        titles.push_back(f->title.Text());
        if (titles.size() == 1) {
            Add({"D", "Rock", "http://d"});
        }
        // Another walk in between does not disturb this one.
        ListPosition other = store.GetFirstPosition();
        Favorite* g = nullptr;
        store.GetNextFavorite(&other, "Rock", nullptr, &g);
    }
    EXPECT_EQ((std::vector<std::string>{"A", "C", "D"}), titles);
}

TEST_F(FavoritesStoreTest, FindInFolderIncludesMarkersOnlyWhenAsked) {
    Add({"", "Rock", ""}, kFolderMarker);
    Add({"A", "Rock", "http://a"});
    ListPosition pos = store.HeadPosition();
    EXPECT_TRUE(store.FindInFolder(&pos, "rock", kIncludeMarkers)->IsFolderMarker());
    pos = store.HeadPosition();
    EXPECT_STREQ("A", store.FindInFolder(&pos, "Rock", kFavoritesOnly)->title.Text());
    EXPECT_EQ(nullptr, store.FindInFolder(&pos, "Rock", kFavoritesOnly));
}

TEST_F(FavoritesStoreTest, ContainsComparesPointersAndIdsResolveRecords) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Rock", "http://b"});
    Favorite* a = Find("A", "Rock");
    Favorite* b = Find("B", "Rock");
    ASSERT_NE(nullptr, a);
    Favorite copy(*a);
    EXPECT_TRUE(store.Contains(a));
    EXPECT_FALSE(store.Contains(&copy));
    EXPECT_FALSE(store.Contains(nullptr));

    EXPECT_NE(a->RecordId(), b->RecordId());
    EXPECT_EQ(a, store.FindById(a->RecordId()));
    // Small ids each resolve to their own record.
    for (int i = 0; i < 5; ++i) {
        Add({("More" + std::to_string(i)).c_str(), "Rock", "http://m"});
    }
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        Favorite* r = store.Next(&pos);
        EXPECT_EQ(r, store.FindById(r->RecordId())) << r->title.Text();
    }
    const DWORD id = b->RecordId();
    store.Remove(b, kSilent);
    EXPECT_EQ(nullptr, store.FindById(id));
    EXPECT_EQ(nullptr, store.FindById(0));
}

TEST_F(FavoritesStoreTest, CopyFromReplacesRecordsWithCopiesInOrder) {
    Add({"Old", "Rock", "http://old"});
    FavoritesStore other;
    Favorite x = MakeFavorite({"X", "Jazz", "http://x", "p00:10.0", 3, "7"});
    other.Add(&x, kNotFolderMarker, kSilent, kForReal);
    other.Append(MakeFavorite({"", "Blues", ""}));

    store.CopyFrom(other);
    EXPECT_EQ((std::vector<std::string>{"X|Jazz|http://x", "|Blues|"}), Records(store));
    ListPosition pos = store.HeadPosition();
    Favorite* copy = store.Next(&pos);
    EXPECT_FALSE(other.Contains(copy));
    EXPECT_STREQ("p00:10.0", copy->startAt.Text());
    EXPECT_EQ(3, copy->clipNumber);
    EXPECT_STREQ("7", copy->image.Text());
}

// Copies land in the room the old records had: copying a large store, then a small one, then
// adding past both must leave every record whole and each in a place of its own.
TEST_F(FavoritesStoreTest, CopyingAgainReusesTheRoomOfTheOldRecords) {
    auto storeOf = [](int count, const char* prefix) {
        auto other = std::make_unique<FavoritesStore>();
        for (int i = 0; i < count; ++i) {
            const std::string title = prefix + std::to_string(i);
            Favorite f = MakeFavorite({title.c_str(), "Rock", ("http://" + title).c_str()});
            other->Add(&f, kNotFolderMarker, kSilent, kForReal);
        }
        return other;
    };
    store.CopyFrom(*storeOf(3000, "big"));
    store.CopyFrom(*storeOf(40, "small"));
    for (int i = 0; i < 4000; ++i) {
        const std::string title = "new" + std::to_string(i);
        ASSERT_EQ(1, Add({title.c_str(), "Jazz", ("http://" + title).c_str()}));
    }
    const std::vector<std::string> records = Records(store);
    ASSERT_EQ(4040u, records.size());
    EXPECT_EQ("small0|Rock|http://small0", records.front());
    EXPECT_EQ("small39|Rock|http://small39", records[39]);
    EXPECT_EQ("new3999|Jazz|http://new3999", records.back());
    std::set<const Favorite*> places;
    for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
        Favorite* r = store.Next(&pos);
        EXPECT_TRUE(places.insert(r).second);
        EXPECT_EQ(r, store.FindById(r->RecordId()));
    }
    EXPECT_NE(nullptr, Find("new17", "Jazz"));
    EXPECT_EQ(nullptr, Find("big17", "Rock"));
}

TEST_F(FavoritesStoreTest, LongValuesAreCutToWhatAPresetFileCarries) {
    const std::string title(300, 't');
    const std::string folder(100, 'f');
    const std::string url(600, 'u');
    ASSERT_EQ(
        1, Add({title.c_str(), folder.c_str(), url.c_str(), "", 0, std::string(70, '1').c_str()}));
    ListPosition pos = store.HeadPosition();
    const Favorite* f = store.Next(&pos);
    EXPECT_EQ(256, f->title.Length());
    EXPECT_EQ(64, f->folder.Length());
    EXPECT_EQ(511, f->url.Length());
    EXPECT_EQ(64, f->image.Length());

    // Folder names given to stored records, and records appended directly, are cut as well.
    pos = store.HeadPosition();
    Favorite* stored = store.Next(&pos);
    stored->SetFolder(std::string(90, 'n').c_str());
    EXPECT_EQ(64, stored->folder.Length());
    EXPECT_TRUE(store.FolderExists(std::string(64, 'n').c_str()));
    const Favorite* marker = store.Append(MakeFavorite({"", std::string(70, 'm').c_str(), ""}));
    EXPECT_EQ(64, marker->folder.Length());
}

TEST_F(FavoritesStoreTest, TextsAreStoredAsAPresetFileGivesThemBack) {
    Favorite f;
    f.title.Assign(" padded ");
    f.folder.Assign("\tRock ");
    f.url.Assign(" http://a/\rb\r\n");
    ASSERT_EQ(1, store.Add(&f, kNotFolderMarker, kSilent, kForReal));
    EXPECT_EQ(std::vector<std::string>{"padded|Rock|http://a/ b"}, Records(store));
}

TEST_F(FavoritesStoreTest, RecordsChangedInPlaceAreFiledUnderTheirNewNames) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Jazz", "http://b"});
    Add({"C", "Rock", "http://c"});
    // Renaming a folder sets the new name on each of its records.
    for (Favorite* r : {Find("A", "Rock"), Find("C", "Rock")}) {
        r->SetFolder("Pop");
    }
    EXPECT_FALSE(store.FolderExists("Rock"));
    EXPECT_EQ((std::vector<std::string>{"Jazz", "Pop"}), FolderNames());
    ListPosition pos = store.GetFirstPosition();
    Favorite* f = nullptr;
    ASSERT_EQ(1, store.GetNextFavorite(&pos, "pop", nullptr, &f));
    EXPECT_STREQ("A", f->title.Text());

    // Editing copies the edited values back into the record.
    Favorite edited = *Find("B", "Jazz");
    edited.SetTitle("B2");
    edited.SetFolder("Pop");
    *Find("B", "Jazz") = edited;
    EXPECT_EQ(nullptr, Find("B", "Jazz"));
    ASSERT_NE(nullptr, Find("B2", "Pop"));
    EXPECT_FALSE(store.FolderExists("Jazz"));
    std::vector<std::string> titles;
    pos = store.GetFirstPosition();
    while (store.GetNextFavorite(&pos, "Pop", nullptr, &f)) {
        titles.push_back(f->title.Text());
    }
    EXPECT_EQ((std::vector<std::string>{"A", "B2", "C"}), titles);  // store order kept
    EXPECT_EQ(0, Add({"B2", "Pop", "http://b"}));                   // and duplicates found
}

TEST_F(FavoritesStoreTest, ManyFavoritesOfOneNameKeepTheFirstFoundInStoreOrder) {
    for (int i = 0; i < 50; ++i) {
        Add({"Live", "Radio", ("http://radio/" + std::to_string(i)).c_str()}, kNotFolderMarker,
            kSilent);
    }
    EXPECT_EQ(0, Add({"live", "RADIO", "http://radio/7"}));
    Favorite probe = MakeFavorite({"Live", "Radio", ""});
    Favorite* first = store.FindDuplicate(&probe, kAnyUrl, kAnyImage);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("http://radio/0", first->url.Text());
    store.Remove(first, kSilent);
    EXPECT_STREQ("http://radio/1", store.FindDuplicate(&probe, kAnyUrl, kAnyImage)->url.Text());
    // Refiling a record under another name and back keeps its place in store order.
    Favorite* second = store.FindDuplicate(&probe, kAnyUrl, kAnyImage);
    second->SetTitle("Other");
    EXPECT_STREQ("http://radio/2", store.FindDuplicate(&probe, kAnyUrl, kAnyImage)->url.Text());
    second->SetTitle("Live");
    EXPECT_STREQ("http://radio/1", store.FindDuplicate(&probe, kAnyUrl, kAnyImage)->url.Text());
}

TEST_F(FavoritesStoreTest, ARecordChangedBehindTheStoresBackCanStillBeRemoved) {
    Add({"A", "Rock", "http://a"});
    Add({"B", "Rock", "http://b"});
    Favorite* a = Find("A", "Rock");
    a->title.Assign("Changed");  // not through SetTitle
    a->folder.Assign("Elsewhere");
    a->url.Assign("http://changed");
    EXPECT_EQ(1, store.Remove(a, kSilent));
    // The last record of "Elsewhere" leaves that folder's marker, as any removal does.
    EXPECT_EQ((std::vector<std::string>{"B|Rock|http://b", "|Elsewhere|"}), Records(store));
    Favorite probe = MakeFavorite({"A", "Rock", "http://a"});
    EXPECT_EQ(nullptr, store.FindDuplicate(&probe, kCompareUrl, kAnyImage));
    EXPECT_EQ(nullptr, store.FindDuplicate(&probe, kAnyUrl, kAnyImage));
}

TEST_F(FavoritesStoreTest, ManyRecordsKeepOrderAndFirstFoundAcrossRemovals) {
    for (int i = 0; i < 2000; ++i) {
        const std::string title = "T" + std::to_string(i % 500);
        const std::string folder = "F" + std::to_string(i % 7);
        const std::string url = "http://" + std::to_string(i);
        Add({title.c_str(), folder.c_str(), url.c_str()}, kNotFolderMarker, kSilent);
    }
    // Each title repeats in the same folder every 3500 entries, so all 2000 are distinct records.
    EXPECT_EQ(2000, store.Count());
    Favorite probe = MakeFavorite({"T3", "F3", ""});
    Favorite* first = store.FindDuplicate(&probe, kAnyUrl, kAnyImage);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("http://3", first->url.Text());
    store.Remove(first, kSilent);
    EXPECT_EQ(nullptr, store.FindDuplicate(&probe, kAnyUrl, kAnyImage));
    probe = MakeFavorite({"T10", "F3", ""});
    EXPECT_STREQ("http://10", store.FindDuplicate(&probe, kAnyUrl, kAnyImage)->url.Text());
}

}  // namespace
