// Posted window messages: queued here and delivered from the message loop (a queued Qt call
// drains the queue) or by MJTestProcessPostedMessages, never inside PostMessageA.
#include <QCoreApplication>
#include <QTimer>
#include <deque>

#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Dialog.h"
#include "mjgui/Testing.h"
#include "mjgui/Window.h"

namespace {

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct PostedState {
    std::deque<PostedMessage> queue;
    bool deliveryScheduled = false;
};

PostedState& State() {
    static PostedState* state = new PostedState;
    return *state;
}

void Deliver(const PostedMessage& m) {
    CMJWindow* target = CMJWindow::GetMJWindow(m.window);
    if (target == nullptr) {
        return;
    }
    if (m.message == WM_COMMAND && dynamic_cast<CMJDialog*>(target) != nullptr) {
        CMJWindow* from = CMJWindow::GetMJWindow(reinterpret_cast<HWND>(m.lParam));
        CMJEvent event(MJEVENT_CONTROL, HIWORD(m.wParam), from, LOWORD(m.wParam), m.lParam);
        target->OnEvent(event);
        return;
    }
    CMJEvent event(MJEVENT_MESSAGE, m.message, target, static_cast<LPARAM>(m.wParam), m.lParam);
    target->OnEvent(event);
}

}  // namespace

namespace mjgui {

void SchedulePostedDelivery() {
    auto& state = State();
    if (state.deliveryScheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    state.deliveryScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        State().deliveryScheduled = false;
        DeliverPostedMessages(false);
    });
}

// untilEmpty false: only the messages waiting now; later posts wait for the next turn of the
// loop, so a handler that re-posts cannot starve the loop.
int DeliverPostedMessages(bool untilEmpty) {
    auto& state = State();
    int delivered = 0;
    size_t budget = untilEmpty ? static_cast<size_t>(-1) : state.queue.size();
    while (!state.queue.empty() && budget-- > 0) {
        const PostedMessage m = state.queue.front();
        state.queue.pop_front();
        Deliver(m);
        ++delivered;
    }
    if (!state.queue.empty()) {
        SchedulePostedDelivery();
    }
    return delivered;
}

void DropPostedMessages() {
    State().queue.clear();
}

}  // namespace mjgui

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CMJWindow::GetMJWindow(window) == nullptr) {
        return FALSE;
    }
    State().queue.push_back({window, message, wParam, lParam});
    mjgui::SchedulePostedDelivery();
    return TRUE;
}

int MJTestProcessPostedMessages() {
    const int delivered = mjgui::DeliverPostedMessages(true);
    mjgui::ReapCancelledTimers();
    mjgui::FlushDeletions();
    return delivered;
}

int MJTestPendingPostedMessages() {
    return static_cast<int>(State().queue.size());
}
