// The scan and play-all sequencer: plays a list of items one after another in the host's player,
// each to its end (play-all) or for the scan time (scan). It learns when to move on from the
// player's reports and tells its own sinks what it does.
#pragma once

#include "favorites/InterfacePtr.h"
#include "favorites/PlayerInterfaces.h"
#include "favorites/SequencerInterfaces.h"
#include "favorites/SinkInterfaces.h"
#include "support/ObjectFramework.h"
#include "support/PtrArray.h"
#include "support/PtrMap.h"

class CMJTimer;

class ScanSequencer final : public IScanSequencer,
                            public IScanSequencerAdvise,
                            public IPlayerStateSink,
                            public IPlaybackTimeSink,
                            public IPlaybackErrorSink,
                            public ObjectFramework {
public:
    enum Flag : DWORD {
        Running = 1,          // a sequence is running
        NotifierAdvised = 2,  // the state sink is registered with the host's notifier
        ClipMode = 4,         // stepping through the clips of the playing presentation
        AdvancePending = 8,   // the player was told to stop; the move follows the stop report
        PlayAll = 0x10,       // play-all mode; clear = scan mode
        ExpectStop = 0x20,    // an item was started on a busy player: its stop report is ours
    };

    ScanSequencer() = default;

    MJ_DELEGATE_IUNKNOWN

    // IScanSequencer
    ULONG STDMETHODCALLTYPE AddItem(IPropertySet* item) override;
    HRESULT STDMETHODCALLTYPE RemoveItem(LONG index) override;
    HRESULT STDMETHODCALLTYPE GoTo(LONG index) override;
    HRESULT STDMETHODCALLTYPE Next() override;
    HRESULT STDMETHODCALLTYPE Previous() override;
    HRESULT STDMETHODCALLTYPE GetItem(LONG index, IPropertySet** item) override;
    // Also IScanSequencerAdvise slots 3 and 4.
    HRESULT STDMETHODCALLTYPE AddSink(IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE RemoveSink(IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE Start(DWORD playAll) override;
    HRESULT STDMETHODCALLTYPE Stop(DWORD keepPlaying) override;
    HRESULT STDMETHODCALLTYPE SetContext(IUnknown* hostContext) override;
    HRESULT STDMETHODCALLTYPE ReleaseContext() override;
    int STDMETHODCALLTYPE IsScanning() override;

    // IPlayerStateSink
    HRESULT STDMETHODCALLTYPE OnStateChange(DWORD value, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE OnStateReport(DWORD value) override;

    // IPlaybackTimeSink
    HRESULT STDMETHODCALLTYPE OnLength(DWORD milliseconds) override;
    HRESULT STDMETHODCALLTYPE OnPosition(DWORD milliseconds) override;

    // IPlaybackErrorSink
    HRESULT STDMETHODCALLTYPE OnError(HRESULT error) override;

    // Run by the advance timer when it has fired: moves to the next item (or clip).
    void Advance(CMJTimer* fired);

private:
    ~ScanSequencer() override;

    void* FindInterface(REFIID iid) override;

    bool Has(DWORD flag) const { return (flags_ & flag) != 0; }
    void Set(DWORD flag) { flags_ |= flag; }
    void Clear(DWORD flag) { flags_ &= ~flag; }

    // The player control of the host context's player, with a reference; null when the context
    // or any object on the way is missing.
    IPlayerControl* QueryPlayerControl() const;
    // Undoes what Start did to the player: the error sink and, after a scan, the settings.
    void RestorePlayer();
    // Lets go of the player control and of the reference Start took.
    void EndSession();

    void StartItem(int index);
    // The scan time from the host's preferences, in milliseconds; 0 when they cannot be read.
    DWORD ScanTime() const;
    void StartAdvanceTimer();
    void CancelTimer();

    // Calls notify on every sink, each held for the call (a sink may remove itself).
    template <typename Notify>
    void NotifySinks(Notify notify);

    InterfacePtr<IUnknown> context_;
    InterfacePtr<IPlayerControl> playerControl_;
    PtrArray items_;  // IPropertySet*, one reference each
    LONG current_ = -1;
    LONG step_ = 1;
    PtrMap sinks_;  // object given to AddSink -> its IScanSequencerSink, one reference each
    DWORD flags_ = 0;
    DWORD scanEnd_ = 0;          // position at which the scan moves on; 0 = not known yet
    CMJTimer* timer_ = nullptr;  // the pending advance timer; cleared when it is cancelled
    DWORD clipLength_ = 0;       // 0 = unknown
    InterfacePtr<IPlayerNotifier> notifier_;
    DWORD savedSettingA_ = 0;
    DWORD savedSettingB_ = 0;
};

template <typename Notify>
void ScanSequencer::NotifySinks(Notify notify) {
    const int count = sinks_.Count();
    if (count == 0)
        return;
    IScanSequencerSink** held = new IScanSequencerSink*[count];
    int n = 0;
    for (MapPosition pos = sinks_.StartPosition(); pos != nullptr && n < count;) {
        PtrMapKey key;
        void* value;
        sinks_.Next(pos, key, value);
        held[n] = static_cast<IScanSequencerSink*>(value);
        held[n++]->AddRef();
    }
    for (int i = 0; i < n; ++i)
        notify(held[i]);
    for (int i = 0; i < n; ++i)
        held[i]->Release();
    delete[] held;
}

// A new sequencer with reference count 0 through its primary interface (the caller takes the
// first reference), or null when it cannot be allocated.
IUnknown* NewScanSequencer();
