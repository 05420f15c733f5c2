// The toolkit's bridge for hosts: a host's own widget as a toolkit window, and the toolkit's
// text conversion for the host's Qt strings.
#include <QWidget>
#include <memory>

#include "PlayerTestSupport.h"
#include "mjgui/Frame.h"
#include "mjgui/Gui.h"
#include "mjgui/HostBridge.h"

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { MJGuiInitialize(0); }
    void TearDown() override { MJGuiTerminate(); }
};

TEST_F(HostBridgeTest, AHostWidgetIsAToolkitWindowThatChildWindowsLiveIn) {
    auto widget = std::make_unique<QWidget>();
    widget->resize(300, 200);
    CMJWindow window;
    ASSERT_TRUE(MJBindHostWidget(&window, widget.get()));
    EXPECT_FALSE(MJBindHostWidget(&window, widget.get()));  // bound already
    EXPECT_EQ(CMJWindow::GetMJWindow(window.GetHandle()), &window);
    EXPECT_EQ(MJWidgetOfWindow(&window), widget.get());
    SIZE size;
    window.GetSize(&size);
    EXPECT_EQ(size.cx, 300);

    CMJChildWindow child;
    ASSERT_TRUE(child.Create(7, &window, 10, 20, 100, 50));
    QWidget* childWidget = MJWidgetOfWindow(&child);
    ASSERT_NE(childWidget, nullptr);
    EXPECT_EQ(childWidget->parentWidget(), widget.get());
    EXPECT_EQ(childWidget->geometry(), QRect(10, 20, 100, 50));
    child.Destroy();

    // The host's widget belongs to the host: when it goes, the window just has none.
    const HWND handle = window.GetHandle();
    widget.reset();
    EXPECT_FALSE(window.IsValid());
    EXPECT_EQ(CMJWindow::GetMJWindow(handle), nullptr);
}

TEST_F(HostBridgeTest, DestroyingTheWindowLeavesTheHostsWidget) {
    QWidget widget;
    CMJWindow window;
    ASSERT_TRUE(MJBindHostWidget(&window, &widget));
    window.Destroy();
    EXPECT_FALSE(window.IsValid());
    EXPECT_TRUE(MJBindHostWidget(&window, &widget));  // and it can be bound again
}

TEST_F(HostBridgeTest, TextGoesBetweenTheCodePageAndQtWholeCharactersAtATime) {
    const QString text = QString::fromUtf8("Caf\xC3\xA9 \xE2\x99\xAB");  // "Café ♫"
    const std::string ansi = MJTextToAnsi(text);
    EXPECT_EQ(ansi, "Caf\xC3\xA9 \xE2\x99\xAB");
    EXPECT_EQ(MJTextFromAnsi(ansi.c_str()), text);
    char buffer[6];
    EXPECT_EQ(MJCopyTextToAnsi(text, buffer, sizeof buffer), 5);  // "Café": é does not split
    EXPECT_STREQ(buffer, "Caf\xC3\xA9");
    char small[5];
    EXPECT_EQ(MJCopyTextToAnsi(text, small, sizeof small), 3);
    EXPECT_STREQ(small, "Caf");
    EXPECT_TRUE(MJTextFromAnsi(nullptr).isEmpty());
}

}  // namespace
