// A toolkit timer that runs a function: the player's clocks run on the toolkit's timers, so that
// tests drive them with the toolkit's manual clock. Created stopped; Start (re)arms it, Stop
// disarms it, also from inside its own callback. Deleting it never happens inside its callback.
#pragma once

#include <functional>

#include "mjgui/Timer.h"

class CallbackTimer final : public CMJTimer {
public:
    CallbackTimer(UINT milliseconds, DWORD flags, std::function<void()> callback)
        : CMJTimer(milliseconds, flags), callback_(std::move(callback)) {
        SetPending(0);
    }

    void Start() { SetPending(1); }
    void Start(UINT milliseconds) {
        SetInterval(milliseconds);
        SetPending(1);
    }
    void Stop() { SetPending(0); }
    bool IsRunning() const { return IsPending() != FALSE; }

protected:
    void OnTimer() override { callback_(); }

private:
    std::function<void()> callback_;
};
