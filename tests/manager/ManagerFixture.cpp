/*
 * Builds a favorites manager on a fake host for each test and, when taking it down, checks that
 * references balance and that no queued dialog answer is left. Tests give commands through manager
 * and look inside through impl, two pointers to the same object. The helpers turn stores, files
 * and logged calls into plain texts that can be compared.
 */
#include "ManagerFixture.h"

#include "entry/ComponentFactory.h"
#include "mjgui/Automation.h"
#include "mjgui/Gui.h"
#include "store/PresetReader.h"
#include "store/PresetWriter.h"

ManagerFixture::ManagerFixture() {
    MJGuiInitialize(0);
    MJAutomationReset();
    window.Create(nullptr, "Player", 0, 0, 0, 400, 300);
    // Set before the manager is connected, so that the host already names the scratch directory
    // when asked.
    fake.preferences.values[PREF_FAVORITES_FILE] = dir.File("player.ini");
    StartNewManager();
}

void ManagerFixture::StartNewManager() {
    // Null only in the call from the constructor.
    if (manager != nullptr) {
        manager->ReleaseHostContext();
        EXPECT_EQ(0u, manager->Release());
    }
    manager = static_cast<IFavoritesManager*>(NewFavoritesManager());
    // A new manager starts with no reference counted. This one is the fixture's, which is why a
    // single Release must bring the count to 0.
    manager->AddRef();
    impl = static_cast<FavoritesManager*>(manager);
    manager->SetHostContext(&fake.context);
}

ManagerFixture::~ManagerFixture() {
    manager->ReleaseHostContext();
    EXPECT_EQ(0u, manager->Release());
    // Checked after the manager is gone, since it may hold references to host objects until then.
    EXPECT_EQ("", fake.UnbalancedReferences());
    EXPECT_EQ(0, MJAutomationPendingAnswers()) << "an answer was queued for a dialog never shown";
    MJAutomationReset();
    window.Destroy();
    MJGuiTerminate();
}

Favorite* ManagerFixture::Put(const FavoriteSpec& spec) {
    impl->Load();
    return impl->Store().Append(MakeFavorite(spec));
}

std::vector<std::string> ManagerFixture::Records() const {
    return ::Records(impl->Store());
}

std::vector<std::string> ManagerFixture::CallsSince(const FakeObject& object, size_t mark) const {
    // The dot keeps an object from matching another whose name merely begins with its own.
    const std::string prefix = object.Name() + ".";
    std::vector<std::string> calls;
    for (const std::string& text : fake.log.TextsSince(mark)) {
        if (text.rfind(prefix, 0) == 0) {
            calls.push_back(text.substr(prefix.size()));
        }
    }
    return calls;
}

void ManagerFixture::WritePresetFileOf(const std::string& path,
                                       const std::vector<FavoriteSpec>& specs) {
    FavoritesStore store;
    for (const FavoriteSpec& spec : specs) {
        store.Append(MakeFavorite(spec));
    }
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(1, WritePresetFile(store, path.c_str(), nullptr, "")) << path;
}

std::vector<std::string> ManagerFixture::FileRecords(const std::string& path) {
    FavoritesStore store;
    ReadPresetFile(store, path.c_str(), kHonorDeleteRequests);
    return ::Records(store);
}

std::vector<MJAutomationRecord> ManagerFixture::Shown(MJAutomationRecord::Kind kind) {
    std::vector<MJAutomationRecord> shown;
    for (const MJAutomationRecord& record : MJAutomationHistory()) {
        if (record.kind == kind) {
            shown.push_back(record);
        }
    }
    return shown;
}
