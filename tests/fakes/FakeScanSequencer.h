// The host's scan sequencer singleton as the favorites manager fills it: records every call and
// keeps the items it is given (one reference each) until Stop or destruction.
#pragma once

#include <string>
#include <vector>

#include "fakes/FakeObject.h"
#include "favorites/SequencerInterfaces.h"

class FakeScanSequencer final : public IScanSequencer, public FakeObject {
public:
    explicit FakeScanSequencer(CallLog& log, std::string name = "ScanSequencer")
        : FakeObject(log, std::move(name)) {}
    ~FakeScanSequencer();
    MJ_FAKE_IUNKNOWN(&IID_IScanSequencer)

    // AddItem records the item as "InternalID|title|DataProvider" (a missing value is empty).
    ULONG STDMETHODCALLTYPE AddItem(IPropertySet* item) override;
    HRESULT STDMETHODCALLTYPE RemoveItem(LONG index) override;
    HRESULT STDMETHODCALLTYPE GoTo(LONG index) override;
    HRESULT STDMETHODCALLTYPE Next() override;
    HRESULT STDMETHODCALLTYPE Previous() override;
    // index -1 means 0; outside the list gives null.
    HRESULT STDMETHODCALLTYPE GetItem(LONG index, IPropertySet** item) override;
    HRESULT STDMETHODCALLTYPE AddSink(IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE RemoveSink(IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE Start(DWORD playAll) override;
    // Drops the items only while running, as the real sequencer does.
    HRESULT STDMETHODCALLTYPE Stop(DWORD keepPlaying) override;
    HRESULT STDMETHODCALLTYPE SetContext(IUnknown* hostContext) override;
    HRESULT STDMETHODCALLTYPE ReleaseContext() override;
    int STDMETHODCALLTYPE IsScanning() override;

    // The items held now, as "InternalID|title|DataProvider".
    std::vector<std::string> ItemTexts() const;
    const std::vector<IPropertySet*>& Items() const { return items_; }

    bool running = false;
    HRESULT startResult = S_OK;  // Start sets running only when this is S_OK

private:
    void DropItems();

    std::vector<IPropertySet*> items_;
};

// "InternalID|title|DataProvider" of an item (a missing value is empty).
std::string ItemText(IPropertySet* item);
