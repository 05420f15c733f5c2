/*
 * Holds what a sequence works on: the items, the sinks told about them, and the link to the host's
 * player. Callers add items and sinks and set a context; the playback code then walks the list
 * through current_. The list, the sink map and the context each own a reference to what they hold,
 * and the destructor gives back whatever is left.
 */
#include "sequencer/ScanSequencer.h"

#include <new>

#include "sequencer/AdvanceTimer.h"

IUnknown* NewScanSequencer() {
    ScanSequencer* sequencer = new (std::nothrow) ScanSequencer;
    return sequencer ? static_cast<IScanSequencer*>(sequencer) : nullptr;
}

ScanSequencer::~ScanSequencer() {
    // A cancelled timer never fires and is deleted by the toolkit.
    if (timer_)
        timer_->SetPending(0);
    for (int i = 0; i < items_.Size(); ++i)
        static_cast<IPropertySet*>(items_[i])->Release();
    items_.SetSize(0);
    for (MapPosition pos = sinks_.StartPosition(); pos != nullptr;) {
        PtrMapKey key;
        void* sink;
        sinks_.Next(pos, key, sink);
        static_cast<IScanSequencerSink*>(sink)->Release();
    }
    sinks_.RemoveAll();
    if (notifier_) {
        notifier_->RemoveStateSink(static_cast<IPlayerStateSink*>(this));
        notifier_.Reset();
    }
    playerControl_.Reset();
    context_.Reset();
}

// Each answer is cast to its own base first: the bases sit at different addresses, so a bare this
// could give the caller the wrong vtable.
void* ScanSequencer::FindInterface(REFIID iid) {
    if (IsEqualGUID(iid, IID_IUnknown))
        return InnerUnknown();
    if (IsEqualGUID(iid, IID_IAggregatable))
        return static_cast<IAggregatable*>(this);
    if (IsEqualGUID(iid, IID_IScanSequencer))
        return static_cast<IScanSequencer*>(this);
    if (IsEqualGUID(iid, IID_IScanSequencerAdvise))
        return static_cast<IScanSequencerAdvise*>(this);
    if (IsEqualGUID(iid, IID_IPlayerStateSink))
        return static_cast<IPlayerStateSink*>(this);
    if (IsEqualGUID(iid, IID_IPlaybackTimeSink))
        return static_cast<IPlaybackTimeSink*>(this);
    if (IsEqualGUID(iid, IID_IPlaybackErrorSink))
        return static_cast<IPlaybackErrorSink*>(this);
    return nullptr;
}

// ---- Items

ULONG ScanSequencer::AddItem(IPropertySet* item) {
    if (!item)
        return static_cast<ULONG>(items_.Size());
    item->AddRef();
    items_.SetAtGrow(items_.Size(), item);
    // The sinks hear of the item once it is in the list; the size is read again afterwards because
    // a sink may change the list.
    NotifySinks([item](IScanSequencerSink* sink) { sink->OnItemAdded(item); });
    return static_cast<ULONG>(items_.Size());
}

HRESULT ScanSequencer::RemoveItem(LONG index) {
    if (index < 0 || index >= items_.Size())
        return S_OK;
    IPropertySet* item = static_cast<IPropertySet*>(items_[index]);
    items_.RemoveAt(index);
    item->Release();
    // Steps back so that the next advance lands on the item that slid into the gap: removing index
    // 2 while current_ is 2 leaves 1, and a step of 1 leads to 2 again.
    if (index == current_)
        --current_;
    return S_OK;
}

// Index -1 stands for the first item. An index with no item gives null with S_OK, so callers must
// test the pointer, which carries no added reference.
HRESULT ScanSequencer::GetItem(LONG index, IPropertySet** item) {
    if (!item)
        return E_POINTER;
    if (index == -1)
        index = 0;
    *item =
        index >= 0 && index < items_.Size() ? static_cast<IPropertySet*>(items_[index]) : nullptr;
    return S_OK;
}

// ---- Sinks

HRESULT ScanSequencer::AddSink(IUnknown* object) {
    if (!object)
        return S_OK;
    IScanSequencerSink* sink = nullptr;
    if (FAILED(object->QueryInterface(IID_IScanSequencerSink, reinterpret_cast<void**>(&sink))) ||
        !sink)
        return S_OK;
    // The same object added twice keeps one entry: the earlier reference is let go.
    void* earlier = nullptr;
    if (sinks_.Lookup(object, earlier))
        static_cast<IScanSequencerSink*>(earlier)->Release();
    // The key is the pointer as passed, so RemoveSink needs that same pointer; the value keeps the
    // reference from QueryInterface.
    sinks_.Set(object, sink);
    return S_OK;
}

HRESULT ScanSequencer::RemoveSink(IUnknown* object) {
    void* sink = nullptr;
    if (object && sinks_.Lookup(object, sink)) {
        sinks_.Remove(object);
        static_cast<IScanSequencerSink*>(sink)->Release();
    }
    return S_OK;
}

// ---- Host context

HRESULT ScanSequencer::SetContext(IUnknown* hostContext) {
    if (!hostContext)
        return E_FAIL;
    // A second context replaces the first, which is let go properly.
    if (context_)
        ReleaseContext();
    context_ = InterfacePtr<IUnknown>::Share(hostContext);

    const auto site = InterfacePtr<IPlayerSite>::Query(context_.Get(), IID_IPlayerSite);
    if (!site)
        return S_OK;
    const auto player = InterfacePtr<IUnknown>::Adopt(site->GetPlayer());
    notifier_ = InterfacePtr<IPlayerNotifier>::Query(player.Get(), IID_IPlayerNotifier);
    if (notifier_) {
        notifier_->AddStateSink(static_cast<IPlayerStateSink*>(this));
        Set(NotifierAdvised);
    }
    return S_OK;
}

HRESULT ScanSequencer::ReleaseContext() {
    if (notifier_) {
        // Emptying the member first makes a nested call skip this block, while the local keeps the
        // notifier alive.
        const InterfacePtr<IPlayerNotifier> notifier = std::move(notifier_);
        Clear(NotifierAdvised);
        notifier->RemoveStateSink(static_cast<IPlayerStateSink*>(this));
    }
    context_.Reset();
    return S_OK;
}

int ScanSequencer::IsScanning() {
    // Play-all sets Running too, so flags of 0x11 give 0 and flags of 1 give 1.
    return Has(Running) && !Has(PlayAll) ? 1 : 0;
}
