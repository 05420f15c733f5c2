/*
 * Builds the fakes around a sequencer and ties them into a loop: playing a favorite opens and
 * starts an item in the host's player, and a stop request sends a stop report from within the
 * player's stop hook. The constructor starts the toolkit and registers the favorites manager
 * before it creates the sequencer and connects the sink and the context. Tests then drive it with
 * position reports and the manual clock, while played, stopRequested and inStopReport record the
 * reactions. TearDown releases the sequencer and checks that the references were given back,
 * before the destructor frees the items and ends the toolkit.
 */
#include "SequencerFixture.h"

#include <cstring>

#include "entry/ComponentFactory.h"
#include "favorites/ComponentIds.h"
#include "mjgui/Gui.h"
#include "mjgui/Testing.h"

// The item's map owns the buffer; the reference count only shows whether borrowers gave it back,
// and TearDown expects it to be 0 while the buffer still exists.
class FakeItem::Buffer final : public IDataBuffer, public FakeObject {
public:
    Buffer(CallLog& log, std::string name, std::string bytes)
        : FakeObject(log, std::move(name)), bytes_(std::move(bytes)) {}
    MJ_FAKE_IUNKNOWN(&IID_IDataBuffer)

    HRESULT STDMETHODCALLTYPE GetData(BYTE** data, ULONG* size) override {
        *data = Data();
        *size = Size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetData(const void*, ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resize(ULONG) override { return E_NOTIMPL; }
    ULONG STDMETHODCALLTYPE Size() override { return static_cast<ULONG>(bytes_.size()); }
    BYTE* STDMETHODCALLTYPE Data() override {
        return bytes_.empty() ? nullptr : reinterpret_cast<BYTE*>(bytes_.data());
    }

private:
    std::string bytes_;
};

FakeItem::FakeItem(CallLog& log, std::string name) : FakeObject(log, std::move(name)) {}

// Defined here because destroying the unique_ptr<Buffer> entries needs the complete Buffer type,
// which the header only declares.
FakeItem::~FakeItem() = default;

HRESULT FakeItem::SetUInt(const char* name, ULONG value) {
    uints_[name] = value;
    return S_OK;
}

HRESULT FakeItem::GetUInt(const char* name, ULONG* value) {
    auto found = uints_.find(name);
    if (found == uints_.end())
        return E_FAIL;
    *value = found->second;
    return S_OK;
}

HRESULT FakeItem::GetText(const char* name, IDataBuffer** value) {
    auto found = texts_.find(name);
    if (found == texts_.end())
        return E_FAIL;
    *value = found->second.get();
    // The reference belongs to the caller, who must release it, or BufferReferences stays above 0
    // and TearDown fails.
    found->second->AddRef();
    return S_OK;
}

void FakeItem::SetTextBytes(const std::string& name, const std::string& bytes) {
    texts_[name] = std::make_unique<Buffer>(Log(), Name() + "." + name, bytes);
}

LONG FakeItem::BufferReferences() const {
    LONG references = 0;
    for (const auto& [name, buffer] : texts_)
        references += buffer->RefCount();
    return references;
}

namespace {
std::string ItemName(IPropertySet* item) {
    // The downcast holds only for sequences made of FakeItem objects.
    return item ? static_cast<FakeItem*>(item)->Name() : std::string("null");
}
}  // namespace

HRESULT FakeSequencerSink::OnItemAdded(IPropertySet* item) {
    Record("OnItemAdded", {ItemName(item)});
    return S_OK;
}

HRESULT FakeSequencerSink::OnItemStarted(IPropertySet* item) {
    Record("OnItemStarted", {ItemName(item)});
    // The hook runs after the call is recorded, so whatever it triggers appears later in the log.
    if (onStarted)
        onStarted();
    return S_OK;
}

HRESULT FakeSequencerSink::OnStopped(DWORD keepPlaying) {
    Record("OnStopped", {Arg(keepPlaying)});
    if (onStopped)
        onStopped();
    return S_OK;
}

ULONG RefCountOf(IUnknown* object) {
    // Release returns the count left after undoing the AddRef, which is the count before this
    // call.
    object->AddRef();
    return object->Release();
}

SequencerTest::SequencerTest() {
    MJGuiInitialize(0);
    MJTestSetManualClock(TRUE);
    environment.RegisterSingleton(SID_FavoritesManager, &favorites);

    favorites.onPlay = [this](DWORD id) {
        EXPECT_FALSE(inStopReport) << "favorite " << id << " opened inside the stop report";
        played.push_back(id);
        host.control.Open(("favorite:" + std::to_string(id)).c_str());
        host.control.Play();
    };
    host.control.onOpen = [this] {
        EXPECT_FALSE(inStopReport) << "item opened inside the stop report";
    };
    host.control.onStop = [this] {
        stopRequested = true;
        // Saving the old value keeps the flag set when a stop is requested from inside another
        // stop report; a plain reset to false would end the outer report too early.
        const bool outer = inStopReport;
        inStopReport = true;
        host.notifier.SendStopReport();
        inStopReport = outer;
    };

    sequencer = static_cast<IScanSequencer*>(NewScanSequencer());
    // This is the test's own reference; the single Release in TearDown is expected to destroy the
    // sequencer.
    sequencer->AddRef();
    sequencer->AddSink(&sink);
    sequencer->SetContext(&host.context);
}

void SequencerTest::TearDown() {
    if (!sequencer)
        return;
    sequencer->ReleaseContext();
    sequencer->Release();
    sequencer = nullptr;
    Elapse(0);  // the toolkit deletes cancelled timers
    EXPECT_EQ(host.UnbalancedReferences(), "");
    EXPECT_EQ(sink.RefCount(), 0) << "the sequencer was not destroyed";
    EXPECT_EQ(favorites.RefCount(), 1) << "only the singleton registry may hold the manager";
    for (const auto& item : items_) {
        EXPECT_EQ(item->RefCount(), 0) << item->Name();
        EXPECT_EQ(item->BufferReferences(), 0) << item->Name();
        EXPECT_FALSE(item->OverReleased()) << item->Name();
    }
}

SequencerTest::~SequencerTest() {
    items_.clear();
    MJTestSetManualClock(FALSE);
    MJGuiTerminate();
}

FakeItem* SequencerTest::NewItem(const std::string& name) {
    items_.push_back(std::make_unique<FakeItem>(host.log, name));
    return items_.back().get();
}

FakeItem* SequencerTest::Favorite(const std::string& name, ULONG id) {
    FakeItem* item = NewItem(name);
    item->SetUInt("InternalID", id);
    item->SetUInt("DataProvider", 1);
    // SetTextBytes adds no terminator, so it is appended here: the name "A" gives a two-byte
    // buffer.
    item->SetTextBytes("title", name + std::string(1, '\0'));
    return item;
}

FakeItem* SequencerTest::UrlItem(const std::string& name, const std::string& url) {
    FakeItem* item = NewItem(name);
    item->SetTextBytes("URL", url + std::string(1, '\0'));
    return item;
}

void SequencerTest::AddItems(const std::vector<FakeItem*>& items) {
    for (FakeItem* item : items)
        sequencer->AddItem(item);
}

// From 500 with limit 2000, a stop requested at the second report returns 1000 after 500 ms of
// clock time. Start above 0, since 0 also means no request, and keep step non-zero so the loop
// advances.
DWORD SequencerTest::PlayUntilStopRequest(DWORD first, DWORD limit, DWORD step) {
    stopRequested = false;
    for (DWORD position = first; position <= limit; position += step) {
        host.notifier.SendPosition(position);
        if (stopRequested)
            return position;
        Elapse(step);
    }
    return 0;
}

void SequencerTest::Elapse(DWORD milliseconds) {
    MJTestAdvanceClock(milliseconds);
}

void SequencerTest::PlayerStopsByItself() {
    // The state changes before the report goes out, so a sequencer that reads it while handling
    // the report sees a stopped player. Neither stopRequested nor inStopReport is touched, as
    // nobody asked for this stop.
    host.control.state = PLAYER_STATE_STOPPED;
    host.notifier.SendStopReport();
}
