// Timers and posted messages: delivered only after the poster returned, in order, and a
// cancelled timer never fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace {

using toolkit_test::GuiTest;

// Drives timers from a manual clock and posted messages from explicit pump calls, so firing times
// and order can be compared exactly. Each LoggingTimer writes its name and the clock reading to
// this shared log, and CountedTimer adds a count of deletions; SetUp resets both. A heap timer
// given the address of its owner's field is cancelled with SetPending(FALSE), which clears the
// field at once and leaves the deletion to the toolkit. MessageWindow records what PostMessageA
// queued once a pump call or the message loop delivers it.
std::vector<std::string> g_log;

class LoggingTimer : public CMJTimer {
public:
    // A timer is pending from construction on, with no separate start call. The field is the
    // address of the owner's pointer, which cancelling sets to null; timers on the stack leave it
    // out.
    LoggingTimer(std::string name, UINT ms, CMJTimer** field = nullptr)
        : CMJTimer(ms, MJTIMER_ONE_SHOT, field), m_name(std::move(name)) {}
    // Runs after the log entry is written, so a callback that cancels its timer still leaves a
    // trace of the firing.
    std::function<void(LoggingTimer*)> onFire;

protected:
    void OnTimer() override {
        g_log.push_back(m_name + "@" + std::to_string(MJTestGetClock()));
        if (onFire) {
            onFire(this);
        }
    }

private:
    std::string m_name;
};

// Counts destructions so tests can see who deletes a cancelled timer.
int g_destroyed = 0;
class CountedTimer : public LoggingTimer {
public:
    using LoggingTimer::LoggingTimer;
    // The tests that check this count do not delete the timer themselves, so a rise means the
    // toolkit did.
    ~CountedTimer() override { ++g_destroyed; }
};

class TimerTest : public GuiTest {
protected:
    // The clock turns manual before a test creates its timers, so real time cannot make them due.
    // The log and count are globals that outlive a test, which is why they are reset here.
    void SetUp() override {
        GuiTest::SetUp();
        MJTestSetManualClock(TRUE);
        g_log.clear();
        g_destroyed = 0;
    }
};

TEST_F(TimerTest, FiresDueTimersInOrderOfDueTime) {
    LoggingTimer late("late", 300);
    LoggingTimer early("early", 100);
    // Due at the same moment as "early"; the order of creation breaks the tie.
    LoggingTimer same("same", 100);
    EXPECT_TRUE(g_log.empty());  // never inside the call that started it
    MJTestAdvanceClock(99);
    EXPECT_TRUE(g_log.empty());
    // Moves the clock from 99 to 349 in one step, yet the callbacks read 100 and 300. The clock
    // stops at each due time on the way.
    MJTestAdvanceClock(250);
    EXPECT_EQ(g_log, (std::vector<std::string>{"early@100", "same@100", "late@300"}));
    EXPECT_FALSE(early.IsPending());
}

TEST_F(TimerTest, CancelledTimerNeverFiresAndClearsTheOwnerField) {
    CMJTimer* field = nullptr;
    // The constructor takes only the field's address; the pointer itself is stored by this
    // assignment.
    field = new CountedTimer("advance", 100, &field);
    field->SetPending(FALSE);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(g_destroyed, 0);  // deleted later, never inside the call
    MJTestAdvanceClock(1000);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(g_destroyed, 1);  // the toolkit deleted it
}

TEST_F(TimerTest, OwnerMayGoAwayBeforeTheToolkitDeletesItsCancelledTimer) {
    struct Owner {
        CMJTimer* timer = nullptr;
    };
    auto* owner = new Owner;
    owner->timer = new CountedTimer("owned", 100, &owner->timer);
    // This clears owner->timer during the call, which is the last time the timer may use that
    // address.
    owner->timer->SetPending(FALSE);
    delete owner;  // the timer must not touch the field again
    MJTestAdvanceClock(1000);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TimerTest, CancellingFromItsOwnCallbackIsSafe) {
    CMJTimer* field = nullptr;
    auto* timer = new CountedTimer("self", 100, &field);
    field = timer;
    // The timer has already fired, but cancelling still clears the field and marks it for
    // deletion. The deletion must wait, since OnTimer has yet to return into this object.
    timer->onFire = [](LoggingTimer* t) { t->SetPending(FALSE); };
    MJTestAdvanceClock(100);
    EXPECT_EQ(g_log, (std::vector<std::string>{"self@100"}));
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TimerTest, CancelledTimerIsNotDeletedWhileItsCallbackStillRuns) {
    CMJTimer* field = nullptr;
    auto* timer = new CountedTimer("nested", 100, &field);
    field = timer;
    timer->onFire = [](LoggingTimer* t) {
        t->SetPending(FALSE);
        MJTestProcessPostedMessages();  // a nested loop inside the callback reaps timers
        MJGuiProcessPendingEvents();
        EXPECT_EQ(g_destroyed, 0);
        EXPECT_FALSE(t->IsPending());  // still a live object
    };
    MJTestAdvanceClock(100);
    // Only after the outer callback has returned is the timer deleted, within the same advance of
    // the clock.
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TimerTest, RestartedFromTheCallbackFiresAgainLater) {
    LoggingTimer timer("again", 100);
    int runs = 0;
    timer.onFire = [&](LoggingTimer* t) {
        // The first and second runs restart the timer and the third does not. Each restart counts
        // from the time of firing, so a single advance of 1000 fires at 100, 200 and 300.
        if (++runs < 3) {
            t->SetPending(TRUE);
        }
    };
    MJTestAdvanceClock(1000);
    EXPECT_EQ(g_log, (std::vector<std::string>{"again@100", "again@200", "again@300"}));
}

TEST_F(TimerTest, CancellingAnotherPendingTimerFromACallback) {
    CMJTimer* second = nullptr;
    second = new CountedTimer("second", 200, &second);
    LoggingTimer first("first", 100);
    // Both timers fall due within the one advance below, so the clock cannot settle at the start
    // which ones will fire. The lambda captures the pointer by reference, since cancelling sets it
    // to null.
    first.onFire = [&](LoggingTimer*) { second->SetPending(FALSE); };
    MJTestAdvanceClock(500);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first@100"}));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TimerTest, DeletingAPendingTimerCancelsIt) {
    auto* timer = new LoggingTimer("deleted", 100);
    // No owner field was given, so the test deletes the timer itself. The destructor has to take
    // it off the schedule before the clock passes 100.
    delete timer;
    MJTestAdvanceClock(200);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(TimerTest, RealClockFiresFromTheMessageLoop) {
    // Switched before the timer is created, so its 10 ms are real time.
    MJTestSetManualClock(FALSE);
    LoggingTimer timer("real", 10);
    // The value given here becomes the result of MJGuiRunMessageLoop. Without this call the loop
    // would not end.
    timer.onFire = [](LoggingTimer*) { MJGuiQuitMessageLoop(7); };
    EXPECT_EQ(MJGuiRunMessageLoop(), 7);
    EXPECT_EQ(g_log.size(), 1u);
}

// ---- Posted messages

class MessageWindow : public CMJFrame {
public:
    // Only messages from WM_USER up are recorded and reported as handled. The rest go to CMJFrame,
    // so the window keeps its normal behaviour.
    BOOL OnEvent(CMJEvent& event) override {
        if (event.GetType() == MJEVENT_MESSAGE && event.GetCode() >= WM_USER) {
            received.push_back({event.GetCode(), event.GetParam1(), event.GetParam2()});
            if (onMessage) {
                onMessage(event);
            }
            return TRUE;
        }
        return CMJFrame::OnEvent(event);
    }
    struct Message {
        DWORD code;
        LPARAM w;
        LPARAM l;
        // EXPECT_EQ on the vectors of messages needs this comparison.
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> received;
    std::function<void(CMJEvent&)> onMessage;
};

TEST_F(TimerTest, PostedMessagesArriveAfterThePosterReturnedInOrder) {
    MessageWindow window;
    ASSERT_TRUE(window.Create(nullptr, "posts", MJFRAME_CAPTION, 0, 0, 100, 100));
    EXPECT_TRUE(PostMessageA(window.GetHandle(), 5147, 1, 2));
    EXPECT_TRUE(PostMessageA(window.GetHandle(), 5148, 3, 4));
    EXPECT_TRUE(window.received.empty());
    EXPECT_EQ(MJTestPendingPostedMessages(), 2);
    EXPECT_EQ(MJTestProcessPostedMessages(), 2);
    EXPECT_EQ(window.received, (std::vector<MessageWindow::Message>{{5147, 1, 2}, {5148, 3, 4}}));
}

TEST_F(TimerTest, MessagePostedWhileHandlingOneIsDeliveredAfterIt) {
    MessageWindow window;
    ASSERT_TRUE(window.Create(nullptr, "posts", MJFRAME_CAPTION, 0, 0, 100, 100));
    window.onMessage = [&](CMJEvent& e) {
        // Limits the new post to the first message; posting for each one would keep the queue from
        // emptying.
        if (e.GetCode() == 5147) {
            PostMessageA(window.GetHandle(), 5149, 0, 0);
            // The count is already 1 because the message being handled is recorded before
            // onMessage runs.
            EXPECT_EQ(window.received.size(), 1u);  // not delivered inside the handler
        }
    };
    PostMessageA(window.GetHandle(), 5147, 0, 0);
    // One call also delivers the message that was posted while it ran.
    MJTestProcessPostedMessages();
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[1].code, 5149u);
}

TEST_F(TimerTest, MessagesToAWindowDestroyedMeanwhileAreDropped) {
    auto* window = new MessageWindow;
    ASSERT_TRUE(window->Create(nullptr, "gone", MJFRAME_CAPTION, 0, 0, 100, 100));
    // Kept because the window object is gone by the time the handle is used again.
    const HWND handle = window->GetHandle();
    PostMessageA(handle, 5147, 0, 0);
    delete window;
    EXPECT_EQ(CMJWindow::GetMJWindow(handle), nullptr);
    EXPECT_EQ(MJTestProcessPostedMessages(), 1);  // taken from the queue, delivered to nobody
    EXPECT_FALSE(PostMessageA(handle, 5147, 0, 0));
}

TEST_F(TimerTest, MessageLoopDeliversPostedMessages) {
    MessageWindow window;
    ASSERT_TRUE(window.Create(nullptr, "loop", MJFRAME_CAPTION, 0, 0, 100, 100));
    window.onMessage = [](CMJEvent&) { MJGuiQuitMessageLoop(3); };
    PostMessageA(window.GetHandle(), WM_USER + 1, 0, 0);
    EXPECT_EQ(MJGuiRunMessageLoop(), 3);
    EXPECT_EQ(window.received.size(), 1u);
}

TEST_F(TimerTest, ObserversOfAWindowSeeItsPostedMessages) {
    // The tree's rebuild message reaches the panel through the tree's observers.
    class Observer : public CMJRouter {
    public:
        BOOL OnEvent(CMJEvent& e) override {
            codes.push_back(e.GetCode());
            return TRUE;
        }
        std::vector<DWORD> codes;
    };
    CMJFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", MJFRAME_CAPTION, 0, 0, 200, 200));
    CMJTreeControl tree;
    ASSERT_TRUE(tree.Create(5201, &frame, 0, 0, 100, 100));
    Observer observer;
    // The mask contains 0x10, the type of raw messages, so the observer receives a message posted
    // to the tree's own handle.
    tree.AddObserver(&observer, 0x80000019);
    PostMessageA(tree.GetHandle(), 5147, 0, 0);
    MJTestProcessPostedMessages();
    EXPECT_EQ(observer.codes, (std::vector<DWORD>{5147}));
}

}  // namespace
