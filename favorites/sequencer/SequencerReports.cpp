// The player's reports: stop, length, position and playback errors.
#include <cstdint>

#include "favorites/InterfacePtr.h"
#include "sequencer/ScanSequencer.h"

namespace {

// Scan time when the preference is missing, empty, not a number or 0.
constexpr DWORD kDefaultScanTime = 20000;
constexpr DWORD kLengthMargin = 100;
// Codes a play-all sequence leaves to the host.
constexpr HRESULT kPassThroughErrors[] = {MJ_HRESULT(0x80040057), MJ_HRESULT(0x800401CC)};

// The leading decimal digits of text, saturating instead of overflowing.
uint64_t DecimalValue(const char* text) {
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + static_cast<uint64_t>(*text - '0');
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return value;
}

}  // namespace

HRESULT ScanSequencer::OnStateChange(DWORD /*value*/, DWORD flag) {
    if (!Has(Running) || flag != 0)
        return S_OK;
    const auto hold = InterfacePtr<IScanSequencer>::Share(static_cast<IScanSequencer*>(this));
    if (Has(AdvancePending)) {
        // Move on from the message loop, not from inside the player's notification.
        Clear(AdvancePending);
        StartAdvanceTimer();
    } else if (!Has(ExpectStop)) {
        Stop(0);  // the player stopped for a reason of its own: the sequence ends
    }
    Clear(ExpectStop);
    return S_OK;
}

HRESULT ScanSequencer::OnStateReport(DWORD /*value*/) {
    return S_OK;
}

HRESULT ScanSequencer::OnLength(DWORD milliseconds) {
    if (Has(Running))
        clipLength_ = milliseconds;
    return S_OK;
}

HRESULT ScanSequencer::OnPosition(DWORD milliseconds) {
    if (!Has(Running) || !playerControl_)
        return S_OK;
    const auto hold = InterfacePtr<IScanSequencer>::Share(static_cast<IScanSequencer*>(this));
    if (!Has(PlayAll) && scanEnd_ == 0 && playerControl_->GetState() == PLAYER_STATE_PLAYING) {
        const DWORD scanTime = ScanTime();
        if (scanTime != 0) {
            const uint64_t end = uint64_t{scanTime} + milliseconds;
            scanEnd_ = end > UINT32_MAX ? UINT32_MAX : static_cast<DWORD>(end);
        }
    }
    if (clipLength_ != 0 && milliseconds >= clipLength_ - kLengthMargin)
        Next();
    if (Has(Running) && !Has(PlayAll) && scanEnd_ != 0 && milliseconds >= scanEnd_)
        Next();
    return S_OK;
}

DWORD ScanSequencer::ScanTime() const {
    const auto preferences = InterfacePtr<IPreferences>::Query(context_.Get(), IID_IPreferences);
    if (!preferences)
        return 0;
    char text[256] = {};
    preferences->ReadPreference(PREF_SCAN_SECONDS, text, 255, 0);
    text[255] = '\0';
    const uint64_t milliseconds = DecimalValue(text) * 1000;
    if (milliseconds == 0)
        return kDefaultScanTime;
    return milliseconds > UINT32_MAX ? UINT32_MAX : static_cast<DWORD>(milliseconds);
}

HRESULT ScanSequencer::OnError(HRESULT error) {
    // Outside a sequence the error belongs to the host.
    if (!Has(Running) || !playerControl_)
        return S_OK;
    if (Has(PlayAll)) {
        for (HRESULT code : kPassThroughErrors) {
            if (error == code)
                return S_OK;
        }
    }
    CancelTimer();
    if (Has(ClipMode))
        return E_ABORT;
    // Handled: the sequence skips to the next item.
    if (playerControl_->GetState() != PLAYER_STATE_STOPPED)
        Set(AdvancePending);
    else
        StartAdvanceTimer();
    return E_ABORT;
}
