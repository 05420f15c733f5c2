// Starting and stopping a sequence, moving through it and starting its items.
#include <new>
#include <string>

#include "binding/SingletonBinding.h"
#include "favorites/ComponentIds.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/InterfacePtr.h"
#include "sequencer/AdvanceTimer.h"
#include "sequencer/ScanSequencer.h"
#include "support/BufferText.h"

IPlayerControl* ScanSequencer::QueryPlayerControl() const {
    const auto site = InterfacePtr<IPlayerSite>::Query(context_.Get(), IID_IPlayerSite);
    if (!site)
        return nullptr;
    const auto player = InterfacePtr<IUnknown>::Adopt(site->GetPlayer());
    // The caller takes the control's reference.
    return InterfacePtr<IPlayerControl>::Query(player.Get(), IID_IPlayerControl).Detach();
}

HRESULT ScanSequencer::Start(DWORD playAll) {
    // A running sequence keeps going; the caller stops it before starting a new one.
    if (Has(Running) || playerControl_)
        return S_OK;
    playerControl_ = InterfacePtr<IPlayerControl>::Adopt(QueryPlayerControl());
    if (!playerControl_)
        return E_FAIL;
    const auto hold = InterfacePtr<IScanSequencer>::Share(static_cast<IScanSequencer*>(this));
    AddRef();  // the sequence's own reference, let go by Stop

    if (const auto errors =
            InterfacePtr<IPlayerErrorSource>::Query(playerControl_.Get(), IID_IPlayerErrorSource)) {
        errors->AddErrorSink(static_cast<IPlaybackErrorSink*>(this));
    }

    savedSettingA_ = playerControl_->GetSettingA();
    savedSettingB_ = playerControl_->GetSettingB();
    if (playAll) {
        Set(PlayAll);
    } else {
        Clear(PlayAll);
        if (const auto settings =
                InterfacePtr<IPlayerSettings>::Query(playerControl_.Get(), IID_IPlayerSettings)) {
            settings->SetScanSwitch(1);
        }
        playerControl_->SetSettingA(1);
        playerControl_->SetSettingB(0);
    }

    if (playerControl_->GetState() == PLAYER_STATE_STOPPED) {
        Next();
    } else if (items_.Size() == 0) {
        Set(Running | ClipMode);
        Next();
    } else {
        // The stop report starts the first item.
        Set(Running | AdvancePending);
        playerControl_->Stop();
    }

    // Nothing to play: leave the player as it was and let go of everything Start took.
    if (!Has(Running) && playerControl_) {
        RestorePlayer();
        EndSession();
    }
    return S_OK;
}

HRESULT ScanSequencer::Stop(DWORD keepPlaying) {
    if (!Has(Running))
        return S_OK;
    // The pending-move flags go too, so that a stop report still on its way when the next
    // sequence starts is not taken for a move.
    Clear(Running | ClipMode | AdvancePending | ExpectStop);
    // PlayAll is not cleared above because RestorePlayer still needs it to tell the modes apart.
    RestorePlayer();

    for (int i = 0; i < items_.Size(); ++i)
        static_cast<IPropertySet*>(items_[i])->Release();
    items_.SetSize(0);
    current_ = -1;
    clipLength_ = 0;
    step_ = 1;
    // playerControl_ is still set here, so a Start made from within OnStopped returns without
    // doing anything.
    NotifySinks([keepPlaying](IScanSequencerSink* sink) { sink->OnStopped(keepPlaying); });

    CancelTimer();
    if (!keepPlaying && playerControl_)
        playerControl_->Stop();
    EndSession();
    return S_OK;
}

void ScanSequencer::RestorePlayer() {
    if (!playerControl_)
        return;
    if (const auto errors =
            InterfacePtr<IPlayerErrorSource>::Query(playerControl_.Get(), IID_IPlayerErrorSource)) {
        errors->RemoveErrorSink(static_cast<IPlaybackErrorSink*>(this));
    }
    if (Has(PlayAll)) {
        Clear(PlayAll);
        return;
    }
    playerControl_->SetSettingA(savedSettingA_);
    playerControl_->SetSettingB(savedSettingB_);
    savedSettingA_ = 0;
    savedSettingB_ = 0;
    if (const auto settings =
            InterfacePtr<IPlayerSettings>::Query(playerControl_.Get(), IID_IPlayerSettings)) {
        settings->SetScanSwitch(0);
    }
}

void ScanSequencer::EndSession() {
    playerControl_.Reset();
    Release();  // may be the last reference: nothing may follow
}

// ---- Moving through the sequence

HRESULT ScanSequencer::Next() {
    if (!playerControl_)
        return S_OK;
    if (Has(Running) && Has(ClipMode)) {
        CancelTimer();
        const int clip = LOWORD(playerControl_->GetCurrentClip());
        const int count = LOWORD(playerControl_->GetClipCount());
        if (clip < count - 1)
            playerControl_->NextClip();
        else
            playerControl_->GoToClip(0);
    } else if (Has(Running)) {
        Set(AdvancePending);
        CancelTimer();
        playerControl_->Stop();
    } else if (items_.Size() > 0) {
        // Only Start gets here while idle: it holds the player control.
        const auto hold = InterfacePtr<IScanSequencer>::Share(static_cast<IScanSequencer*>(this));
        current_ = 0;
        Set(Running);
        StartItem(0);
    }
    return S_OK;
}

HRESULT ScanSequencer::Previous() {
    if (!playerControl_ || !Has(Running))
        return S_OK;
    if (Has(ClipMode)) {
        CancelTimer();
        const int clip = LOWORD(playerControl_->GetCurrentClip());
        const int count = LOWORD(playerControl_->GetClipCount());
        // Clip 0 wraps to the last one. The check on count keeps a player without clips from being
        // sent to clip -1.
        if (clip > 0)
            playerControl_->PreviousClip();
        else if (count > 0)
            playerControl_->GoToClip(static_cast<DWORD>(count - 1));
    } else {
        Set(AdvancePending);
        // Used by the next Advance, which then sets the step back to 1, so playback runs forward
        // again after one step back.
        step_ = -1;
        CancelTimer();
        playerControl_->Stop();
    }
    return S_OK;
}

HRESULT ScanSequencer::GoTo(LONG index) {
    if (!Has(Running) || !playerControl_)
        return E_FAIL;
    if (Has(ClipMode)) {
        CancelTimer();
        // The unsigned comparison also rejects a negative index, which becomes a very large
        // number.
        if (static_cast<DWORD>(index) < LOWORD(playerControl_->GetClipCount()))
            playerControl_->GoToClip(static_cast<DWORD>(index));
    } else {
        Set(AdvancePending);
        // With a step of 0, Advance lands on index itself. The index is not checked here: Advance
        // turns one outside the list, negative ones included, into 0.
        current_ = index;
        step_ = 0;
        CancelTimer();
        playerControl_->Stop();
    }
    return S_OK;
}

void ScanSequencer::Advance(CMJTimer* fired) {
    if (timer_ == fired)
        timer_ = nullptr;
    if (!playerControl_)
        return;
    const auto hold = InterfacePtr<IScanSequencer>::Share(static_cast<IScanSequencer*>(this));
    scanEnd_ = 0;
    const DWORD count = static_cast<DWORD>(items_.Size());
    if (count > 0) {
        // Unsigned: a step back from the first item, like a step past the last, lands on 0.
        DWORD index = static_cast<DWORD>(current_) + static_cast<DWORD>(step_);
        if (index >= count)
            index = 0;
        step_ = 1;
        current_ = static_cast<LONG>(index);
        StartItem(static_cast<int>(index));
    } else {
        Set(Running | ClipMode);
        playerControl_->NextClip();
    }
}

void ScanSequencer::StartItem(int index) {
    // Held for the start: a sink may remove it from the list.
    const auto item = InterfacePtr<IPropertySet>::Share(static_cast<IPropertySet*>(items_[index]));
    IPropertySet* started = item.Get();
    NotifySinks([started](IScanSequencerSink* sink) { sink->OnItemStarted(started); });
    if (!playerControl_ || !Has(Running)) {  // a sink ended the sequence
        return;
    }
    // A length reported for the previous item says nothing about this one.
    clipLength_ = 0;
    if (playerControl_->GetState() != PLAYER_STATE_STOPPED)
        Set(ExpectStop);

    ULONG id = 0;
    IDataBuffer* url = nullptr;
    if (SUCCEEDED(item->GetUInt("InternalID", &id))) {
        ULONG provider = 0;
        if (SUCCEEDED(item->GetUInt("DataProvider", &provider)) &&
            provider == DATA_PROVIDER_FAVORITES) {
            if (const auto player =
                    InterfacePtr<IFavoritePlayer>::Adopt(static_cast<IFavoritePlayer*>(
                        GetSingleton(SID_FavoritesManager, IID_IFavoritePlayer)))) {
                player->PlayFavoriteById(id);
            }
        }
    } else if (SUCCEEDED(item->GetText("URL", &url)) && url) {
        const std::string text = BufferText(InterfacePtr<IDataBuffer>::Adopt(url).Get());
        if (playerControl_->Open(text.c_str()) == S_OK && playerControl_)
            playerControl_->Play();
    }
}

// ---- The advance timer

void ScanSequencer::StartAdvanceTimer() {
    // Cancelling first keeps at most one advance timer pending.
    CancelTimer();
    timer_ = new (std::nothrow) AdvanceTimer(this);
}

void ScanSequencer::CancelTimer() {
    if (timer_) {
        CMJTimer* timer = timer_;
        timer_ = nullptr;
        timer->SetPending(0);
    }
    // Reset even when no timer was pending: stepping to another clip relies on this to give that
    // clip its own scan time. With a scan time of 20000 and a first position of 500, the new end
    // is 20500.
    scanEnd_ = 0;
}
