/*
 * Drives the manager's dialog commands and gathers what they left behind. The constructor
 * registers an observer, and the destructor checks that the automation answered every dialog
 * before it removes the observer. In between, tests read results from three places: the manager's
 * folder list, the automation history and the favorites file on disk.
 */
#include "DialogCommandFixture.h"

#include <filesystem>

#include "ListTexts.h"
#include "store/FavoritesFiles.h"

namespace {

// Reads a preset file into its own store.
class FileReader final : public FavoritesFilesHost {
public:
    // A one-off read needs no host services, so these callbacks do nothing. DefaultFolderName
    // still terminates the buffer, so the caller never reads an unset name.
    void LoadFavorites() override {}
    void RememberCurrentFolder(const char*) override {}
    void NotifyChanged() override {}
    IPreferences* OpenPreferences() override { return nullptr; }
    void DefaultFolderName(char* buffer, int size) override {
        if (size > 0) {
            buffer[0] = '\0';
        }
    }
};

}  // namespace

DialogCommandFixture::DialogCommandFixture() {
    manager->AddFavoritesObserver(static_cast<IFavoritesObserver*>(&observer));
}

DialogCommandFixture::~DialogCommandFixture() {
    // Posted messages run first, so that whatever they trigger is included in the checks below and
    // still finds the observer registered.
    MJTestProcessPostedMessages();
    EXPECT_EQ(MJAutomationFailures(), 0) << "a script left its dialog open";
    EXPECT_EQ(MJAutomationUnanswered(), 0) << "a dialog or message box found no answer";
    manager->RemoveFavoritesObserver(static_cast<IFavoritesObserver*>(&observer));
}

std::vector<std::string> DialogCommandFixture::Folders() {
    return FolderNamesOf(*manager);
}

std::vector<std::string> DialogCommandFixture::MessagesShown() {
    std::vector<std::string> shown;
    for (const MJAutomationRecord& record : MJAutomationHistory()) {
        if (record.kind == MJAutomationRecord::MessageBox) {
            shown.push_back(record.caption + ": " + record.text);
        }
    }
    return shown;
}

int DialogCommandFixture::DialogsShown(WORD templateNumber) {
    int count = 0;
    for (const MJAutomationRecord& record : MJAutomationHistory()) {
        if (record.kind == MJAutomationRecord::Dialog &&
            record.style == ((34u << 16) | templateNumber)) {
            ++count;
        }
    }
    return count;
}

bool DialogCommandFixture::FileExists() const {
    return std::filesystem::exists(FavoritesFile());
}

std::vector<std::string> DialogCommandFixture::FileRecords() const {
    // A fresh store sees only what was saved, not the manager's state in memory.
    FileReader reader;
    FavoritesStore store(&reader);
    FavoritesFiles files(store, reader);
    files.ReadPresetFile(FavoritesFile().c_str(), kIgnoreDeleteRequests);
    return ::Records(store);
}
