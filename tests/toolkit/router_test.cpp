// Observer filtering by event mask and code filter, and safety of changes during notification.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mjgui/Event.h"
#include "mjgui/Router.h"

namespace {

// An observer that records what reaches it and can run an action on each event.
class Recorder : public CMJRouter {
public:
    // The code is stored before the action runs, so an event is on record even if the action
    // removes observers or deletes the subject. The action must not destroy this recorder, because
    // handled is read afterwards.
    BOOL OnEvent(CMJEvent& event) override {
        seen.push_back(event.GetCode());
        if (action) {
            action(event);
        }
        return handled;
    }
    std::vector<DWORD> seen;
    std::function<void(CMJEvent&)> action;
    // The answer OnEvent gives; FALSE leaves the event unhandled.
    BOOL handled = FALSE;
};

// The two masks go to AddObserver, while type and code make up the event that is sent.
struct FilterCase {
    const char* name;
    DWORD eventMask;
    DWORD codeMask;
    DWORD type;
    DWORD code;
    bool passes;
};

class RouterFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RouterFilter, PassesOnlyMatchingTypeAndCode) {
    const FilterCase& c = GetParam();
    CMJRouter subject;
    Recorder observer;
    subject.AddObserver(&observer, c.eventMask, c.codeMask);
    CMJEvent event(c.type, c.code, &subject);
    subject.NotifyObservers(event);
    EXPECT_EQ(observer.seen.size(), c.passes ? 1u : 0u);
}

// An event needs a type contained in the event mask and a code the filter accepts. 0x80000019
// contains 0x10 and 0x1 but not 0x2, which decides the three tree mask cases. Codes 101 and 8483
// are both odd, so a plain bit test against filter 1 would be non-zero and let them pass; these
// rows demand a stricter match. A filter of 0xFFFFFFFF lets 8483, 5147 and 100 through.
INSTANTIATE_TEST_SUITE_P(
    Masks, RouterFilter,
    ::testing::Values(
        FilterCase{"click_with_click_filter", 0x80000000, 1, 0x80000000, 1, true},
        FilterCase{"other_code_with_click_filter", 0x80000000, 1, 0x80000000, 2, false},
        // A window event whose code has bit 0 set must not pass a click filter.
        FilterCase{"press_code_101_with_click_filter", 0x80000001, 1, 0x00000001, 101, false},
        FilterCase{"change_8483_with_click_filter", 0x80000000, 1, 0x80000000, 8483, false},
        FilterCase{"all_codes", 0x80000000, 0xFFFFFFFF, 0x80000000, 8483, true},
        FilterCase{"command_code_0x200", 0x80000000, 0x200, 0x80000000, 0x200, true},
        FilterCase{"raw_message_in_tree_mask", 0x80000019, 0xFFFFFFFF, 0x10, 5147, true},
        FilterCase{"mouse_in_tree_mask", 0x80000019, 0xFFFFFFFF, 0x1, 100, true},
        FilterCase{"window_event_not_in_tree_mask", 0x80000019, 0xFFFFFFFF, 0x2, 182, false},
        FilterCase{"control_not_in_message_mask", 0x10, 0xFFFFFFFF, 0x80000000, 1, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(Router, NotifiesInOrderAndReportsHandled) {
    CMJRouter subject;
    Recorder first;
    Recorder second;
    std::vector<int> order;
    first.action = [&](CMJEvent&) { order.push_back(1); };
    second.action = [&](CMJEvent&) { order.push_back(2); };
    subject.AddObserver(&first, MJ_ALL_EVENTS);
    subject.AddObserver(&second, MJ_ALL_EVENTS);
    CMJEvent event(0x80000000, 1);
    EXPECT_FALSE(subject.NotifyObservers(event));
    // The first observer still returns FALSE, so the TRUE below comes from the second alone. A
    // refusal by one observer does not hide that another handled the event.
    second.handled = TRUE;
    EXPECT_TRUE(subject.NotifyObservers(event));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST(Router, AddingTwiceReplacesTheMasks) {
    CMJRouter subject;
    Recorder observer;
    subject.AddObserver(&observer, 0x80000000, 1);
    // If this added a second entry beside the first, the click would arrive as well and seen would
    // be {1, 2}.
    subject.AddObserver(&observer, 0x80000000, 2);
    CMJEvent click(0x80000000, 1);
    CMJEvent change(0x80000000, 2);
    subject.NotifyObservers(click);
    subject.NotifyObservers(change);
    EXPECT_EQ(observer.seen, (std::vector<DWORD>{2}));
}

TEST(Router, ObserverRemovedDuringNotificationIsNotCalled) {
    CMJRouter subject;
    Recorder first;
    Recorder second;
    // The first observer runs while the second is still waiting for the same event, so a removal
    // has to take effect within the running notification.
    first.action = [&](CMJEvent&) { subject.RemoveObserver(&second); };
    subject.AddObserver(&first, MJ_ALL_EVENTS);
    subject.AddObserver(&second, MJ_ALL_EVENTS);
    CMJEvent event(0x80000000, 1);
    subject.NotifyObservers(event);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_FALSE(subject.HasObserver(&second));
}

TEST(Router, ObserverAddedDuringNotificationWaitsForTheNext) {
    CMJRouter subject;
    Recorder first;
    Recorder late;
    // The action also runs for the second event and adds the same observer again. That replaces
    // the entry, so late still receives that event once.
    first.action = [&](CMJEvent&) { subject.AddObserver(&late, MJ_ALL_EVENTS); };
    subject.AddObserver(&first, MJ_ALL_EVENTS);
    CMJEvent event(0x80000000, 1);
    subject.NotifyObservers(event);
    EXPECT_TRUE(late.seen.empty());
    subject.NotifyObservers(event);
    EXPECT_EQ(late.seen.size(), 1u);
}

TEST(Router, DestroyedObserverLeavesEverySubject) {
    CMJRouter a;
    CMJRouter b;
    {
        // Destroyed at the end of the block while both subjects still have it registered.
        Recorder gone;
        a.AddObserver(&gone, MJ_ALL_EVENTS);
        b.AddObserver(&gone, MJ_ALL_EVENTS);
    }
    CMJEvent event(0x80000000, 1);
    EXPECT_FALSE(a.NotifyObservers(event));  // would touch freed memory otherwise
    EXPECT_FALSE(b.NotifyObservers(event));
}

TEST(Router, SubjectDestroyedByItsOwnObserverStopsNotifying) {
    auto* subject = new CMJRouter;
    Recorder first;
    Recorder second;
    // Deletes the router while its own NotifyObservers is on the stack, so that call must not
    // touch its members once the action returns.
    first.action = [&](CMJEvent&) { delete subject; };
    subject->AddObserver(&first, MJ_ALL_EVENTS);
    subject->AddObserver(&second, MJ_ALL_EVENTS);
    // The event belongs to the test and names no source, so it can be sent again through another
    // router after the subject is gone.
    CMJEvent event(0x80000000, 1);
    subject->NotifyObservers(event);
    EXPECT_TRUE(second.seen.empty());
    // second is still usable and observes nothing.
    CMJRouter other;
    other.AddObserver(&second, MJ_ALL_EVENTS);
    other.NotifyObservers(event);
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST(Router, ChainedRoutersForwardWithTheirOwnFilters) {
    // control -> wrapper router (all) -> window observer (clicks only)
    class Forwarder : public CMJRouter {
    public:
        // Passing on the result of NotifyObservers lets the final observer's answer travel back to
        // the first sender.
        BOOL OnEvent(CMJEvent& event) override { return NotifyObservers(event); }
    };
    CMJRouter control;
    Forwarder wrapper;
    Recorder window;
    control.AddObserver(&wrapper, 0x80000009);
    // This mask contains both event types sent below, so only the code filter of 1 holds back the
    // press with code 101.
    wrapper.AddObserver(&window, 0x80000001, 1);
    CMJEvent click(0x80000000, 1, &control, 5203);
    CMJEvent press(0x1, 101, &control);
    control.NotifyObservers(click);
    control.NotifyObservers(press);
    ASSERT_EQ(window.seen, (std::vector<DWORD>{1}));
    // The wrapper forwards the same event object, so the source is still the control and not the
    // wrapper.
    EXPECT_EQ(click.GetSource(), &control);
    EXPECT_EQ(click.GetParam1(), 5203);
}

}  // namespace
