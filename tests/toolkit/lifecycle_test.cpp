// Opening and closing the toolkit repeatedly in one process, as test fixtures and a host that
// loads and unloads the plug-in do. This program opens the toolkit itself.
#include <gtest/gtest.h>

#include "mjgui/mjgui.h"

namespace {

class Counter : public CMJTimer {
public:
    explicit Counter(int* fired) : CMJTimer(100), m_fired(fired) {}

protected:
    void OnTimer() override { ++*m_fired; }

private:
    int* m_fired;
};

TEST(Lifecycle, ToolkitCanBeOpenedAndClosedRepeatedly) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(MJGuiInitialize(0));
        EXPECT_TRUE(MJGuiIsInitialized());
        MJTestSetManualClock(TRUE);
        int fired = 0;
        Counter timer(&fired);
        MJTestAdvanceClock(100);
        EXPECT_EQ(fired, 1);
        CMJFrame frame;
        ASSERT_TRUE(frame.Create(nullptr, "cycle", MJFRAME_CAPTION, 0, 0, 100, 100));
        CMJButton button;
        ASSERT_TRUE(button.Create(1, &frame, 0, 0, 50, 20, "b"));
        EXPECT_NE(CMJDrawHelper::GetControlsFont(), nullptr);
        MJTestSetManualClock(FALSE);
        MJGuiTerminate();
        EXPECT_FALSE(MJGuiIsInitialized());
        // Objects that outlive the toolkit have no window any more and go quietly.
        EXPECT_FALSE(frame.IsValid());
        EXPECT_FALSE(button.IsValid());
        EXPECT_EQ(CMJWindow::GetMJWindow(frame.GetHandle()), nullptr);
    }
}

TEST(Lifecycle, NestedOpeningsNeedAsManyClosings) {
    MJGuiInitialize(0);
    MJGuiInitialize(0);
    MJGuiTerminate();
    EXPECT_TRUE(MJGuiIsInitialized());
    CMJFrame frame;
    EXPECT_TRUE(frame.Create(nullptr, "still open", 0, 0, 0, 50, 50));
    MJGuiTerminate();
    EXPECT_FALSE(MJGuiIsInitialized());
    MJGuiTerminate();  // one too many does nothing
    EXPECT_FALSE(MJGuiIsInitialized());
}

TEST(Lifecycle, CancelledTimersAreReapedWhenTheToolkitCloses) {
    MJGuiInitialize(0);
    MJTestSetManualClock(TRUE);
    int fired = 0;
    CMJTimer* field = nullptr;
    struct Owned : public CMJTimer {
        Owned(CMJTimer** f, bool* gone) : CMJTimer(100, MJTIMER_ONE_SHOT, f), m_gone(gone) {}
        ~Owned() override { *m_gone = true; }
        void OnTimer() override {}
        bool* m_gone;
    };
    bool gone = false;
    field = new Owned(&field, &gone);
    field->SetPending(FALSE);
    EXPECT_FALSE(gone);
    MJTestSetManualClock(FALSE);
    MJGuiTerminate();
    EXPECT_TRUE(gone);
    EXPECT_EQ(fired, 0);
}

}  // namespace
