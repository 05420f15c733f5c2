// ImportFavorites: the file dialog, the preset-file check, the count, the question and the
// applying merge with its save and notification.
#include "ManagerFixture.h"
#include "fakes/FakeFavoritesObserver.h"

namespace {

// Runs ImportFavorites against a store of two loaded favorites and checks four things together:
// the records in memory, the bytes on disk, the messages shown and the events an observer
// receives. With a window the import counts the new favorites, asks, and merges after a Yes;
// without one it merges straight away. Answers to dialogs are queued before the call. Some tests
// import again from inside an observer event, or while an organize dialog is set, to show where
// such an import goes.
constexpr char kNothingNew[] = "There are no unique Favorites in this file.";
constexpr char kImportTitle[] = "Import Favorites";

class ImportTest : public ManagerFixture {
protected:
    // The observer is added after Load, so its codes start with what the test itself causes.
    // savedFile keeps the exact bytes, which shows a rewrite that a comparison of records could
    // miss.
    ImportTest() {
        WritePresetFileOf(FavoritesFile(),
                          {{"Song", "Rock", "http://song"}, {"Tune", "Jazz", "http://tune"}});
        savedFile = ReadBytes(FavoritesFile());
        manager->Load();
        manager->AddFavoritesObserver(&observer);
    }
    // The observer is a member of this class and is destroyed before the manager's fixture base,
    // so the manager must let go of it here.
    ~ImportTest() override { manager->RemoveFavoritesObserver(&observer); }

    // Four records, of which Song is already in the store; an import therefore counts and adds
    // three.
    std::string ThreeNewFile() {
        const std::string path = dir.File("shared.fvx");
        WritePresetFileOf(path, {{"Song", "Rock", "http://song"},
                                 {"One", "Rock", "http://1"},
                                 {"Two", "Pop", "http://2"},
                                 {"Three", "Pop", "http://3"}});
        return path;
    }
    const std::vector<std::string> before{"Song|Rock|http://song", "Tune|Jazz|http://tune"};
    // New favorites go behind the existing ones, in the order the file lists them.
    const std::vector<std::string> afterThree{"Song|Rock|http://song", "Tune|Jazz|http://tune",
                                              "One|Rock|http://1", "Two|Pop|http://2",
                                              "Three|Pop|http://3"};
    std::string savedFile;
    FakeFavoritesObserver observer{fake.log};
};

TEST_F(ImportTest, AFileWhoseFavoritesAreAllPresentSaysSoAndChangesNothing) {
    const std::string path = dir.File("same.fvx");
    // "jazz" in lower case still matches the stored Jazz, and the order in the file does not
    // matter, so neither record counts as new.
    WritePresetFileOf(path, {{"Tune", "jazz", "http://tune"}, {"Song", "Rock", "http://song"}});
    MJAutomationOnNextMessageBox(IDOK);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, path.c_str(), 0));

    const auto boxes = Shown(MJAutomationRecord::MessageBox);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(kNothingNew, boxes[0].text);
    EXPECT_EQ(kImportTitle, boxes[0].caption);
    EXPECT_EQ(0u, boxes[0].style);
    EXPECT_EQ(before, Records());
    EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
    EXPECT_TRUE(observer.codes.empty());
}

TEST_F(ImportTest, YesAddsTheNewFavoritesSavesAndNotifies) {
    MJAutomationOnNextMessageBox(IDYES);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, ThreeNewFile().c_str(), 0));

    const auto boxes = Shown(MJAutomationRecord::MessageBox);
    ASSERT_EQ(1u, boxes.size());
    // The number counts what would be added, not what the file holds: three of its four records.
    EXPECT_EQ("Do you want to import 3 Favorite(s)?", boxes[0].text);
    EXPECT_EQ(kImportTitle, boxes[0].caption);
    EXPECT_EQ(4u, boxes[0].style);
    EXPECT_EQ(afterThree, Records());
    EXPECT_EQ(afterThree, FileRecords(FavoritesFile()));
    ASSERT_FALSE(observer.codes.empty());
    // The last code is what is fixed here; other events may come before it.
    EXPECT_EQ(EVENT_FAVORITES_CHANGED, observer.codes.back());
}

TEST_F(ImportTest, NoLeavesTheStoreAndTheFileAsTheyWere) {
    MJAutomationOnNextMessageBox(IDNO);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, ThreeNewFile().c_str(), 0));
    EXPECT_EQ(1u, Shown(MJAutomationRecord::MessageBox).size());
    EXPECT_EQ(before, Records());
    EXPECT_EQ(savedFile, ReadBytes(FavoritesFile()));
}

// Counting what an import would add changes nothing, so it tells the observers nothing: no
// event before the question, none at all after a No.
TEST_F(ImportTest, CountingAnnouncesNothing) {
    std::vector<size_t> shownAtEvent;
    observer.onEvent = [&](DWORD) { shownAtEvent.push_back(MJAutomationHistory().size()); };
    MJAutomationOnNextMessageBox(IDNO);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, ThreeNewFile().c_str(), 0));
    EXPECT_TRUE(observer.codes.empty());

    // Clears the first import's question, so that the history size seen by an event counts the
    // second import alone.
    MJAutomationReset();
    MJAutomationOnNextMessageBox(IDYES);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, ThreeNewFile().c_str(), 0));
    ASSERT_FALSE(shownAtEvent.empty());
    for (const size_t shown : shownAtEvent) {
        EXPECT_EQ(1u, shown);  // every event came after the question was answered
    }
}

TEST_F(ImportTest, WithoutAWindowItAsksNothingAndImportsAtOnce) {
    // A null window means there is nobody to ask. The merge and the save are the same as after a
    // Yes.
    EXPECT_EQ(S_OK, manager->ImportFavorites(nullptr, ThreeNewFile().c_str(), 0));
    EXPECT_TRUE(MJAutomationHistory().empty());
    EXPECT_EQ(afterThree, Records());
    EXPECT_EQ(afterThree, FileRecords(FavoritesFile()));
}

// The file needs the enclosing Presets element: a lone Preset is refused just like plain text, an
// empty file or a missing one. A window is passed, so the empty history shows that the refusal is
// silent and left to the return value.
TEST_F(ImportTest, WhatIsNotAPresetFileIsRefusedWithoutAMessage) {
    const struct {
        const char* name;
        const char* bytes;
    } files[] = {
        {"text.fvx", "Song|Rock|http://x\r\n"},
        {"preset.fvx", "<Preset>\r\n<Var Title=\"A\"/>\r\n</Preset>\r\n"},
        {"empty.fvx", ""},
    };
    for (const auto& file : files) {
        WriteBytes(dir.File(file.name), file.bytes);
        EXPECT_EQ(E_FAIL, manager->ImportFavorites(&window, dir.File(file.name).c_str(), 0))
            << file.name;
    }
    EXPECT_EQ(E_FAIL, manager->ImportFavorites(&window, dir.File("missing.fvx").c_str(), 0));
    EXPECT_TRUE(MJAutomationHistory().empty());
    EXPECT_EQ(before, Records());

    // The check is case-insensitive and skips white space.
    WriteBytes(
        dir.File("lower.fvx"),
        " \r\n\t<presets>\r\n <Preset>\r\n  <Var Title=\"New\"/>\r\n  <Var Category=\"Rock\"/>\r\n"
        "  <Var URL=\"http://new\"/>\r\n </Preset>\r\n</presets>\r\n");
    // Imported without a window, so no answer has to be queued.
    EXPECT_EQ(S_OK, manager->ImportFavorites(nullptr, dir.File("lower.fvx").c_str(), 0));
    EXPECT_EQ("New|Rock|http://new", Records().back());
}

TEST_F(ImportTest, AFileDialogChoosesTheFileWhenNoneIsGiven) {
    const std::string path = ThreeNewFile();
    MJAutomationOnNextFileDialog(path.c_str());
    MJAutomationOnNextMessageBox(IDYES);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, nullptr, 0));

    const auto dialogs = Shown(MJAutomationRecord::FileDialog);
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ(kImportTitle, dialogs[0].text);
    EXPECT_EQ("Favorites Export Files (*.fvx)|*.fvx", dialogs[0].caption);
    EXPECT_EQ(12u, dialogs[0].style);
    EXPECT_EQ(dir.Prefix(), dialogs[0].directory);
    // A file chosen for import is remembered under the same preference as an exported one, so it
    // also decides where the next export dialog opens.
    EXPECT_EQ(path, fake.preferences.values[PREF_LAST_EXPORT_FILE]);
    EXPECT_EQ(afterThree, Records());
}

TEST_F(ImportTest, ACancelledFileDialogImportsNothing) {
    MJAutomationOnNextFileDialog(nullptr);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, nullptr, 0));
    EXPECT_EQ(before, Records());
    // Asks with count, since the subscript operator of a map would insert the missing entry.
    EXPECT_EQ(0u, fake.preferences.values.count(PREF_LAST_EXPORT_FILE));
    // The busy flag went with it: the next import runs.
    EXPECT_EQ(S_OK, manager->ImportFavorites(nullptr, ThreeNewFile().c_str(), 0));
    EXPECT_EQ(afterThree, Records());
}

// The observer is called while the outer import is still running, so the imports it starts find
// the manager busy. A proper file then gets S_OK although none of it is merged, junk gets E_FAIL
// because the check still runs, and a request without a path fails, having no file to check.
TEST_F(ImportTest, AnImportAskedForDuringAnotherOnlyChecksItsFile) {
    const std::string other = dir.File("other.fvx");
    WritePresetFileOf(other, {{"Other", "Rock", "http://other"}});
    WriteBytes(dir.File("junk.fvx"), "junk");
    std::vector<HRESULT> nested;
    observer.onEvent = [&](DWORD) {
        // Stops later events of the outer import from repeating the three calls.
        if (nested.empty()) {
            nested.push_back(manager->ImportFavorites(nullptr, other.c_str(), 0));
            nested.push_back(manager->ImportFavorites(nullptr, dir.File("junk.fvx").c_str(), 0));
            nested.push_back(manager->ImportFavorites(&window, nullptr, 0));
        }
    };
    EXPECT_EQ(S_OK, manager->ImportFavorites(nullptr, ThreeNewFile().c_str(), 0));
    EXPECT_EQ((std::vector<HRESULT>{S_OK, E_FAIL, E_FAIL}), nested);
    EXPECT_EQ(afterThree, Records());
    EXPECT_TRUE(MJAutomationHistory().empty());  // the nested request opened no dialog
}

TEST_F(ImportTest, AnImportIntoAnEmptyStoreLoadsTheFavoritesFirst) {
    // The new manager has not loaded anything. The expected result includes Tune, which is not in
    // the imported file, so the import must have read the favorites file first; otherwise its save
    // would have replaced that file without Tune.
    StartNewManager();
    EXPECT_EQ(S_OK, manager->ImportFavorites(nullptr, ThreeNewFile().c_str(), 0));
    EXPECT_EQ(afterThree, Records());
}

// With a working copy set, the manager passes the import on to the copy: the live store stays as
// it was, while the copy receives the favorites and writes them to the favorites file.
TEST_F(ImportTest, DuringOrganizeTheImportGoesIntoTheWorkingCopy) {
    FavoritesManager* copy = new FavoritesManager(true);
    copy->AddRef();
    // The copy takes over the live favorites before it is set, so the import finds Song there and
    // adds three.
    copy->TakeStateFrom(*impl);
    int dialog = 0;
    impl->SetOrganizeDialog(&dialog, copy);

    MJAutomationOnNextMessageBox(IDYES);
    EXPECT_EQ(S_OK, manager->ImportFavorites(&window, ThreeNewFile().c_str(), 0));
    EXPECT_EQ(before, Records());
    // The qualified name picks the free function, which the fixture's own Records would otherwise
    // hide.
    EXPECT_EQ(afterThree, ::Records(copy->Store()));
    EXPECT_EQ(afterThree, FileRecords(FavoritesFile()));  // the copy saved
    EXPECT_TRUE(observer.codes.empty());                  // the copy tells no host observer

    // The manager is detached from the copy before the copy is released, so it is not left
    // pointing to it.
    impl->SetOrganizeDialog(nullptr, nullptr);
    copy->ReleaseHostContext();
    copy->Release();
}

}  // namespace
