// One-shot and repeating timers delivered by the message loop (or by the manual test clock,
// Testing.h). A timer never fires inside the call that started it.
//
// Ownership: the creator owns a timer until it cancels it with SetPending(0). A timer that was
// constructed with an owner field (CMJTimer** pointing at the creator's pointer to it) is handed
// to the toolkit by SetPending(0): the field is cleared at once (when it still points to this
// timer) and the toolkit deletes the object later (from the message loop, MJTestAdvanceClock,
// MJTestProcessPostedMessages or MJGuiTerminate), never inside the call and never while the
// timer's own callback runs, so cancelling from inside the callback is safe. Such a timer must
// not be deleted by its creator after SetPending(0). A timer without an owner field is only stopped
// by SetPending(0) and is deleted by its creator (deleting a pending timer cancels it).
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJTimer;
struct XMJTimerImpl;

// fires once, then is no longer pending
inline constexpr DWORD MJTIMER_ONE_SHOT = 0;
// fires every interval until cancelled
inline constexpr DWORD MJTIMER_REPEATING = 1;

class MJGUI_API XMJTimer {
public:
    virtual ~XMJTimer();
    XMJTimer(const XMJTimer&) = delete;
    XMJTimer& operator=(const XMJTimer&) = delete;

    // pending non-zero (re)starts the timer: it fires one interval from now. 0 cancels it; a
    // cancelled timer never fires. See the ownership rule above.
    void SetPending(BOOL pending);
    BOOL IsPending() const;
    UINT GetInterval() const;
    // Takes effect from the next start (SetPending(1) or a repeating timer's next round).
    void SetInterval(UINT milliseconds);

protected:
    XMJTimer(UINT milliseconds, DWORD flags, CMJTimer** ownerField);
    virtual void Fire() = 0;

private:
    friend struct XMJTimerImpl;
    XMJTimerImpl* m_timer;
};

// Derive and override OnTimer. The timer starts pending at construction.
class MJGUI_API CMJTimer : public XMJTimer {
public:
    CMJTimer(UINT milliseconds, DWORD flags = MJTIMER_ONE_SHOT, CMJTimer** ownerField = nullptr);
    ~CMJTimer() override;

protected:
    // The callback. A one-shot timer is no longer pending when this runs.
    virtual void OnTimer() = 0;

private:
    void Fire() final;
};
