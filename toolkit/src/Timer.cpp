// Timers. Pending timers sit in one list ordered by due time and start order; the real clock
// is watched by a single Qt timer armed for the earliest one, the manual clock fires them from
// MJTestAdvanceClock. Cancelled timers handed to the toolkit wait in the reap list.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "Internal.h"
#include "TimerQueue.h"
#include "mjgui/Testing.h"
#include "mjgui/Timer.h"

struct XMJTimerImpl {
    XMJTimer* timer;
    UINT interval;
    DWORD flags;
    CMJTimer** ownerField;
    bool deletedByToolkit = false;  // created with an owner field and cancelled once
    bool pending = false;
    uint64_t due = 0;
    uint64_t order = 0;

    static void FireTimer(XMJTimer* timer) { timer->Fire(); }
};

namespace {

struct TimerState {
    std::vector<XMJTimerImpl*> pending;  // sorted by (due, order)
    std::vector<XMJTimer*> reap;
    uint64_t nextOrder = 0;
    bool manual = false;
    uint64_t manualNow = 0;
    QTimer* driver = nullptr;
    std::vector<XMJTimer*> firing;  // timers whose callback is running, innermost last
    bool reapScheduled = false;
};

// Never destroyed, so that the exit reaper and late destructors can still reach it.
TimerState& State() {
    static TimerState* state = new TimerState;
    return *state;
}

uint64_t RealNowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Unschedule(XMJTimerImpl* impl) {
    auto& list = State().pending;
    list.erase(std::remove(list.begin(), list.end(), impl), list.end());
    impl->pending = false;
}

void Schedule(XMJTimerImpl* impl, uint64_t due) {
    auto& state = State();
    Unschedule(impl);
    impl->pending = true;
    impl->due = due;
    impl->order = ++state.nextOrder;
    auto pos = std::upper_bound(state.pending.begin(), state.pending.end(), impl,
                                [](const XMJTimerImpl* a, const XMJTimerImpl* b) {
                                    return a->due != b->due ? a->due < b->due : a->order < b->order;
                                });
    state.pending.insert(pos, impl);
}

void ScheduleReap() {
    auto& state = State();
    if (state.reapScheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    state.reapScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        State().reapScheduled = false;
        mjgui::ReapCancelledTimers();
    });
}

// Deletes the cancelled timers still waiting at process exit.
struct ExitReaper {
    ~ExitReaper() { mjgui::DeleteAllCancelledTimers(); }
} exitReaper;

}  // namespace

namespace mjgui {

uint64_t NowMs() {
    return State().manual ? State().manualNow : RealNowMs();
}

void RescheduleDriver() {
    auto& state = State();
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    if (state.driver == nullptr) {
        state.driver = new QTimer(QCoreApplication::instance());
        state.driver->setSingleShot(true);
        QObject::connect(state.driver, &QTimer::timeout, [] {
            if (!State().manual) {
                FireDueTimers(RealNowMs());
            }
        });
        QObject::connect(state.driver, &QObject::destroyed, [] { State().driver = nullptr; });
    }
    if (state.manual || state.pending.empty()) {
        state.driver->stop();
        return;
    }
    const uint64_t now = RealNowMs();
    const uint64_t due = state.pending.front()->due;
    state.driver->start(static_cast<int>(due > now ? std::min<uint64_t>(due - now, 1u << 30) : 0));
}

void FireDueTimers(uint64_t now) {
    auto& state = State();
    while (!state.pending.empty() && state.pending.front()->due <= now) {
        XMJTimerImpl* impl = state.pending.front();
        XMJTimer* timer = impl->timer;
        if (impl->flags & MJTIMER_REPEATING) {
            Schedule(impl, impl->due + std::max<UINT>(impl->interval, 1));
        } else {
            Unschedule(impl);
        }
        // While its callback runs the timer is never reaped, even when the callback cancels it
        // and then runs a nested loop. Compared by address only: the callback may delete it.
        state.firing.push_back(timer);
        XMJTimerImpl::FireTimer(timer);
        state.firing.pop_back();
    }
    if (state.firing.empty()) {
        ReapCancelledTimers();
    }
    RescheduleDriver();
}

void ReapCancelledTimers() {
    auto& state = State();
    std::vector<XMJTimer*> keep;
    while (!state.reap.empty()) {
        XMJTimer* timer = state.reap.back();
        state.reap.pop_back();
        if (std::find(state.firing.begin(), state.firing.end(), timer) != state.firing.end()) {
            keep.push_back(timer);
        } else {
            delete timer;
        }
    }
    // Kept timers go when the outermost firing ends (FireDueTimers reaps then).
    state.reap.insert(state.reap.end(), keep.begin(), keep.end());
}

void DeleteAllCancelledTimers() {
    ReapCancelledTimers();
}

void RescheduleTimers() {
    RescheduleDriver();
}

void ResetTimers() {
    auto& state = State();
    ReapCancelledTimers();
    if (state.driver != nullptr) {
        delete state.driver;
        state.driver = nullptr;
    }
}

}  // namespace mjgui

XMJTimer::XMJTimer(UINT milliseconds, DWORD flags, CMJTimer** ownerField)
    : m_timer(new XMJTimerImpl{this, milliseconds, flags, ownerField}) {
    Schedule(m_timer, mjgui::NowMs() + milliseconds);
    mjgui::RescheduleDriver();
}

XMJTimer::~XMJTimer() {
    Unschedule(m_timer);
    auto& reap = State().reap;
    reap.erase(std::remove(reap.begin(), reap.end(), this), reap.end());
    if (m_timer->ownerField != nullptr && *m_timer->ownerField != nullptr &&
        static_cast<XMJTimer*>(*m_timer->ownerField) == this) {
        *m_timer->ownerField = nullptr;
    }
    delete m_timer;
}

void XMJTimer::SetPending(BOOL pending) {
    auto& reap = State().reap;
    if (pending) {
        reap.erase(std::remove(reap.begin(), reap.end(), this), reap.end());
        Schedule(m_timer, mjgui::NowMs() + m_timer->interval);
        mjgui::RescheduleDriver();
        return;
    }
    Unschedule(m_timer);
    if (m_timer->ownerField != nullptr) {
        if (*m_timer->ownerField != nullptr &&
            static_cast<XMJTimer*>(*m_timer->ownerField) == this) {
            *m_timer->ownerField = nullptr;
        }
        // The owner may be gone by the time the toolkit deletes the timer: forget its field.
        m_timer->ownerField = nullptr;
        m_timer->deletedByToolkit = true;
    }
    if (m_timer->deletedByToolkit) {
        if (std::find(reap.begin(), reap.end(), this) == reap.end()) {
            reap.push_back(this);
            ScheduleReap();
        }
    }
    mjgui::RescheduleDriver();
}

BOOL XMJTimer::IsPending() const {
    return m_timer->pending ? TRUE : FALSE;
}
UINT XMJTimer::GetInterval() const {
    return m_timer->interval;
}
void XMJTimer::SetInterval(UINT milliseconds) {
    m_timer->interval = milliseconds;
}

CMJTimer::CMJTimer(UINT milliseconds, DWORD flags, CMJTimer** ownerField)
    : XMJTimer(milliseconds, flags, ownerField) {}

CMJTimer::~CMJTimer() = default;

void CMJTimer::Fire() {
    OnTimer();
}

// ---- Manual clock

void MJTestSetManualClock(BOOL manual) {
    auto& state = State();
    const bool wanted = manual != FALSE;
    if (wanted == state.manual) {
        return;
    }
    const uint64_t oldNow = mjgui::NowMs();
    state.manual = wanted;
    if (wanted) {
        state.manualNow = 0;
    }
    const uint64_t newNow = mjgui::NowMs();
    // Keep every pending timer's remaining time.
    for (XMJTimerImpl* impl : state.pending) {
        const uint64_t remaining = impl->due > oldNow ? impl->due - oldNow : 0;
        impl->due = newNow + remaining;
    }
    mjgui::RescheduleDriver();
}

BOOL MJTestIsManualClock() {
    return State().manual ? TRUE : FALSE;
}

void MJTestAdvanceClock(DWORD milliseconds) {
    auto& state = State();
    if (!state.manual) {
        return;
    }
    const uint64_t target = state.manualNow + milliseconds;
    // Step through due times so that a callback reading the clock sees its own due time.
    while (!state.pending.empty() && state.pending.front()->due <= target) {
        state.manualNow = std::max(state.manualNow, state.pending.front()->due);
        mjgui::FireDueTimers(state.manualNow);
    }
    state.manualNow = target;
    mjgui::ReapCancelledTimers();
}

DWORD MJTestGetClock() {
    return static_cast<DWORD>(State().manual ? State().manualNow : 0);
}
