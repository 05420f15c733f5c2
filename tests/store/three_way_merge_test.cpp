/*
 * Merges two changed stores against the base they both started from and checks the outcome.
 * Records are written as short texts, filled into three stores, merged into ours and turned back
 * into sorted text. Most rules stand in a table of cases; separate tests cover what text can't
 * show, such as a record keeping its identity, and records that are equal in every field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "store/FavoritesStore.h"
#include "store/ThreeWayMerge.h"

namespace {

// "Folder/Title=URL" for a favorite, "Folder/" for a folder marker; ';' between records.
void Fill(FavoritesStore& store, const std::string& records) {
    std::stringstream in(records);
    std::string record;
    while (std::getline(in, record, ';')) {
        if (record.empty()) {
            continue;
        }
        const size_t slash = record.find('/');
        const size_t equals = record.find('=');
        Favorite favorite;
        favorite.folder = SharedString(record.substr(0, slash).c_str());
        // Without "=" title and url stay empty, which makes the record a folder marker. For
        // "R/a=1" the slash is at 1 and the equals sign at 3, so the title is the one character
        // from 2 and the url starts at 4.
        if (equals != std::string::npos) {
            favorite.title = SharedString(record.substr(slash + 1, equals - slash - 1).c_str());
            favorite.url = SharedString(record.substr(equals + 1).c_str());
        }
        store.Append(favorite);
    }
}

std::string Sorted(const FavoritesStore& store) {
    std::vector<std::string> records;
    for (ListPosition position = store.HeadPosition(); position != nullptr;) {
        const Favorite* f = store.Next(&position);
        std::string record = std::string(f->folder.Text()) + "/";
        if (!f->IsFolderMarker()) {
            record += std::string(f->title.Text()) + "=" + f->url.Text();
        }
        records.push_back(record);
    }
    // Makes the comparison independent of the order in which the merge leaves the records.
    // Capitals sort before small letters, so an expected text has "R/b=2" ahead of "r/a=1".
    std::sort(records.begin(), records.end());
    std::string joined;
    for (const std::string& record : records) {
        joined += (joined.empty() ? "" : ";") + record;
    }
    return joined;
}

// All four record texts use the notation of Fill, but merged must already be in the order Sorted
// gives. differsFromTheirs is false in the cases where the merged records are the same as theirs.
struct MergeCase {
    const char* name;
    const char* base;
    const char* ours;
    const char* theirs;
    const char* merged;  // sorted
    bool differsFromTheirs;
};

class ThreeWayMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ThreeWayMergeCases, MergeKeepsEveryChangeOfBothSides) {
    const MergeCase& c = GetParam();
    FavoritesStore base;
    FavoritesStore ours;
    FavoritesStore theirs;
    Fill(base, c.base);
    Fill(ours, c.ours);
    Fill(theirs, c.theirs);
    // The result is built in ours; base and theirs serve as input.
    const MergeOutcome outcome = MergeThreeWays(base, ours, theirs);
    EXPECT_EQ(c.merged, Sorted(ours));
    EXPECT_EQ(c.differsFromTheirs, outcome.differsFromTheirs);
}

// A change wins over no change, and an edit wins over a delete. Two different edits are both kept:
// a=1 edited to 2 here and 3 there gives both records. A folder whose records all turn up under
// another name counts as renamed, so Rock/c=3 added on one side follows the others to Music.
const MergeCase kMergeCases[] = {
    {"NothingChanged", "R/a=1", "R/a=1", "R/a=1", "R/a=1", false},
    {"AddsOnBothSidesAreKept", "R/a=1", "R/a=1;R/b=2", "R/a=1;J/c=3", "J/c=3;R/a=1;R/b=2", true},
    {"TheSameAddOnBothSidesIsOne", "", "R/a=1", "R/a=1", "R/a=1", false},
    {"DeletedHereUnchangedThere", "R/a=1;R/b=2", "R/a=1", "R/a=1;R/b=2", "R/a=1", true},
    {"DeletedThereUnchangedHere", "R/a=1;R/b=2", "R/a=1;R/b=2", "R/b=2", "R/b=2", false},
    {"DeletedOnBothSides", "R/a=1;R/b=2", "R/b=2", "R/b=2", "R/b=2", false},
    {"EditedThereOnly", "R/a=1", "R/a=1", "R/a=2", "R/a=2", false},
    {"EditedHereOnly", "R/a=1", "R/a=2", "R/a=1", "R/a=2", true},
    {"EditedThereDeletedHere", "R/a=1", "", "R/a=2", "R/a=2", false},
    {"EditedHereDeletedThere", "R/a=1", "R/a=2", "", "R/a=2", true},
    {"EditedOnBothSidesKeepsTheirsBeside", "R/a=1", "R/a=2", "R/a=3", "R/a=2;R/a=3", true},
    {"EditedTheSameWayOnBothSides", "R/a=1", "R/a=2", "R/a=2", "R/a=2", false},
    {"AddedOnBothSidesWithOtherUrls", "", "R/a=1", "R/a=2", "R/a=1;R/a=2", true},
    {"FolderLetterCaseIsOneFolder", "R/a=1", "r/a=1", "R/a=1;R/b=2", "R/b=2;r/a=1", true},
    {"FolderRenamedThereTakesTheAddsHere", "Rock/a=1;Rock/b=2", "Rock/a=1;Rock/b=2;Rock/c=3",
     "Music/a=1;Music/b=2", "Music/a=1;Music/b=2;Music/c=3", true},
    {"FolderRenamedHereTakesTheAddsThere", "Rock/a=1", "Music/a=1", "Rock/a=1;Rock/c=3",
     "Music/a=1;Music/c=3", true},
    {"FolderRenamedOnBothSidesOursWins", "Rock/a=1;Rock/b=2", "Music/a=1;Music/b=2",
     "Tunes/a=1;Tunes/b=2", "Music/a=1;Music/b=2", true},
    {"FolderDeletedThereUnchangedHere", "Rock/a=1;Jazz/j=9", "Rock/a=1;Jazz/j=9", "Jazz/j=9",
     "Jazz/j=9", false},
    {"FolderDeletedThereKeepsWhatWasAddedHere", "Rock/a=1", "Rock/a=1;Rock/b=2", "", "Rock/b=2",
     true},
    {"EmptiedFolderHereTakesTheAddThere", "Rock/a=1", "Rock/", "Rock/a=1;Rock/b=2", "Rock/b=2",
     true},
    {"EmptyFolderAddedThere", "R/a=1", "R/a=1", "R/a=1;New/", "New/;R/a=1", false},
};

INSTANTIATE_TEST_SUITE_P(Rules, ThreeWayMergeCases, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreeWayMergeTest, RecordsThatStayAreNotReplaced) {
    FavoritesStore base;
    FavoritesStore ours;
    FavoritesStore theirs;
    Fill(base, "R/a=1;R/b=2");
    Fill(ours, "R/a=1;R/b=2");
    Fill(theirs, "R/a=1;R/c=3");
    ListPosition position = ours.HeadPosition();
    Favorite* kept = ours.Next(&position);
    // Taken before the merge, so that the checks below can tell a record that stayed from an equal
    // one put in its place.
    const DWORD id = kept->RecordId();
    MergeThreeWays(base, ours, theirs);
    EXPECT_TRUE(ours.Contains(kept));
    EXPECT_EQ(kept, ours.FindById(id));
    EXPECT_EQ("R/a=1;R/c=3", Sorted(ours));
}

TEST(ThreeWayMergeTest, EqualFavoritesOfOneSideAreToldApart) {
    // Two records of the same title and folder: one deleted there, both kept here.
    FavoritesStore base;
    FavoritesStore ours;
    FavoritesStore theirs;
    // Equal records have to be paired one to one. Base has two and theirs one, so exactly one was
    // deleted there, and one of the two in ours must go while the other stays.
    Fill(base, "R/a=1;R/a=1");
    Fill(ours, "R/a=1;R/a=1;R/b=2");
    Fill(theirs, "R/a=1");
    MergeThreeWays(base, ours, theirs);
    EXPECT_EQ("R/a=1;R/b=2", Sorted(ours));
}

}  // namespace
