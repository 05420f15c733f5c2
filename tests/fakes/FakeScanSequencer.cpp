/*
 * Plays the host's sequencer for tests without scanning anything: calls go to the shared log and
 * most of them just answer S_OK. Items pass from AddItem into items_, which owns one reference to
 * each until RemoveItem or DropItems gives it back. Start and Stop flip the running flag that
 * IsScanning reports, and that flag decides whether Stop empties the list. The log and ItemTexts
 * build their texts with the same ItemText, so tests can compare the two directly.
 */
#include "fakes/FakeScanSequencer.h"

namespace {

std::string UIntText(IPropertySet* item, const char* name) {
    ULONG value = 0;
    return item->GetUInt(name, &value) == S_OK ? std::to_string(value) : "";
}

std::string TextValue(IPropertySet* item, const char* name) {
    IDataBuffer* buffer = nullptr;
    if (item->GetText(name, &buffer) != S_OK || buffer == nullptr)
        return "";
    BYTE* data = nullptr;
    ULONG size = 0;
    buffer->GetData(&data, &size);
    // The text is stored with its terminating NUL; show what precedes it, and mark a missing one.
    std::string text;
    if (data != nullptr && size > 0) {
        // The last byte is cut off whatever it holds: "Tune" stored in 5 bytes gives "Tune", while
        // the 3 bytes "abc" without a NUL give "ab<no NUL>".
        text.assign(reinterpret_cast<const char*>(data), size - 1);
        if (data[size - 1] != '\0')
            text += "<no NUL>";
    }
    buffer->Release();
    return text;
}

}  // namespace

std::string ItemText(IPropertySet* item) {
    return UIntText(item, "InternalID") + "|" + TextValue(item, "title") + "|" +
           UIntText(item, "DataProvider");
}

FakeScanSequencer::~FakeScanSequencer() {
    DropItems();
}

// Returns the number of items after the call; a null item is logged as "null" and leaves the count
// as it was.
ULONG FakeScanSequencer::AddItem(IPropertySet* item) {
    Record("AddItem", {item ? ItemText(item) : "null"});
    if (item) {
        item->AddRef();
        items_.push_back(item);
    }
    return static_cast<ULONG>(items_.size());
}

HRESULT FakeScanSequencer::RemoveItem(LONG index) {
    Record("RemoveItem", {std::to_string(index)});
    if (index >= 0 && index < static_cast<LONG>(items_.size())) {
        items_[index]->Release();
        items_.erase(items_.begin() + index);
    }
    return S_OK;
}

HRESULT FakeScanSequencer::GoTo(LONG index) {
    Record("GoTo", {std::to_string(index)});
    return S_OK;
}

HRESULT FakeScanSequencer::Next() {
    Record("Next");
    return S_OK;
}

HRESULT FakeScanSequencer::Previous() {
    Record("Previous");
    return S_OK;
}

HRESULT FakeScanSequencer::GetItem(LONG index, IPropertySet** item) {
    Record("GetItem", {std::to_string(index)});
    // The log has already taken the index as passed, so a test still sees -1 there. The item is
    // lent without an AddRef and is covered by the list's own reference.
    if (index == -1)
        index = 0;
    if (item)
        *item = index >= 0 && index < static_cast<LONG>(items_.size()) ? items_[index] : nullptr;
    return S_OK;
}

HRESULT FakeScanSequencer::AddSink(IUnknown*) {
    Record("AddSink");
    return S_OK;
}

HRESULT FakeScanSequencer::RemoveSink(IUnknown*) {
    Record("RemoveSink");
    return S_OK;
}

HRESULT FakeScanSequencer::Start(DWORD playAll) {
    Record("Start", {Arg(playAll)});
    if (startResult == S_OK)
        running = true;
    return startResult;
}

HRESULT FakeScanSequencer::Stop(DWORD keepPlaying) {
    Record("Stop", {Arg(keepPlaying)});
    // A Stop before a successful Start is logged but keeps the items, so a caller may stop first
    // and then start with what it has added.
    if (running) {
        running = false;
        DropItems();
    }
    return S_OK;
}

HRESULT FakeScanSequencer::SetContext(IUnknown*) {
    Record("SetContext");
    return S_OK;
}

HRESULT FakeScanSequencer::ReleaseContext() {
    Record("ReleaseContext");
    return S_OK;
}

int FakeScanSequencer::IsScanning() {
    Record("IsScanning");
    return running ? 1 : 0;
}

std::vector<std::string> FakeScanSequencer::ItemTexts() const {
    std::vector<std::string> texts;
    for (IPropertySet* item : items_)
        texts.push_back(ItemText(item));
    return texts;
}

void FakeScanSequencer::DropItems() {
    for (IPropertySet* item : items_)
        item->Release();
    items_.clear();
}
