// The world a sequencer test runs in: a fake host whose player reports every stop it is asked
// for from inside the Stop call (as a player may), a favorites manager that opens the favorite
// it is asked to play in that player, the toolkit's manual clock, and a sink of the sequencer.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeFavoritePlayer.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/SequencerInterfaces.h"

// An item of the sequence: unsigned and text properties, with a real reference count.
class FakeItem final : public IPropertySet, public FakeObject {
public:
    FakeItem(CallLog& log, std::string name);
    ~FakeItem();
    MJ_FAKE_IUNKNOWN(&IID_IPropertySet)

    HRESULT STDMETHODCALLTYPE SetUInt(const char* name, ULONG value) override;
    HRESULT STDMETHODCALLTYPE GetUInt(const char* name, ULONG* value) override;
    HRESULT STDMETHODCALLTYPE FirstUInt(const char**, ULONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE NextUInt(const char**, ULONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetBufferValue(const char*, IDataBuffer*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetBufferValue(const char*, IDataBuffer**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FirstBufferValue(const char**, IDataBuffer**) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE NextBufferValue(const char**, IDataBuffer**) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetText(const char*, IDataBuffer*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetText(const char* name, IDataBuffer** value) override;
    HRESULT STDMETHODCALLTYPE FirstText(const char**, IDataBuffer**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE NextText(const char**, IDataBuffer**) override { return E_FAIL; }

    // A text property whose buffer holds exactly these bytes (no NUL is added).
    void SetTextBytes(const std::string& name, const std::string& bytes);
    // References still held on the text buffers handed out.
    LONG BufferReferences() const;

private:
    class Buffer;
    std::map<std::string, ULONG> uints_;
    std::map<std::string, std::unique_ptr<Buffer>> texts_;
};

// A sink of the sequencer, logging as "Sink" with the item's name.
class FakeSequencerSink final : public IScanSequencerSink, public FakeObject {
public:
    explicit FakeSequencerSink(CallLog& log) : FakeObject(log, "Sink") {}
    MJ_FAKE_IUNKNOWN(&IID_IScanSequencerSink)

    HRESULT STDMETHODCALLTYPE OnItemAdded(IPropertySet* item) override;
    HRESULT STDMETHODCALLTYPE OnItemStarted(IPropertySet* item) override;
    HRESULT STDMETHODCALLTYPE OnStopped(DWORD keepPlaying) override;

    std::function<void()> onStarted, onStopped;
};

class SequencerTest : public ::testing::Test {
protected:
    SequencerTest();
    ~SequencerTest() override;
    void TearDown() override;

    // A favorite item (InternalID id, DataProvider 1) named name.
    FakeItem* Favorite(const std::string& name, ULONG id);
    // An item with a "URL" text property holding url and its NUL.
    FakeItem* UrlItem(const std::string& name, const std::string& url);
    FakeItem* NewItem(const std::string& name);
    void AddItems(const std::vector<FakeItem*>& items);

    // Plays the current clip: a position report every step ms from first, the clock running
    // along, until the sequencer asks the player to stop or the position passes limit. Returns
    // the position of the report at which it asked, or 0 when it never did.
    DWORD PlayUntilStopRequest(DWORD first, DWORD limit, DWORD step = 500);
    // Lets the toolkit clock run (the advance timer fires from here).
    void Elapse(DWORD milliseconds);
    // The player stops by itself (end of clip, user) and reports it.
    void PlayerStopsByItself();

    // Favorite ids handed to the favorites manager, in order.
    std::vector<DWORD> played;
    bool stopRequested = false;
    bool inStopReport = false;

    FakeHost host;
    FakeFavoritePlayer favorites{host.log, "FavoritePlayer"};
    FakeSequencerSink sink{host.log};
    TestHostEnvironment environment;  // holds favorites: destroyed first
    IScanSequencer* sequencer = nullptr;

private:
    std::vector<std::unique_ptr<FakeItem>> items_;
};

// The current reference count of an object.
ULONG RefCountOf(IUnknown* object);
