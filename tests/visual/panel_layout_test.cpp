// The panel's layout: scaling by truncation, the positions of the tree and the two buttons,
// the button row's width rules, and what the layout does as the panel is sized and moved.
#include <gtest/gtest.h>

#include "PanelHost.h"
#include "visual/AddButtonWrapper.h"
#include "visual/ButtonRowRule.h"
#include "visual/OptionsButtonWrapper.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

// Compares where the panel's controls end up with rectangles worked out by hand. Two tests call
// the button row's width functions directly, without a window. The others set an input such as the
// mapping factors, the font or the geometry hook, attach the panel so that its children exist, and
// then read the rectangles back. Text turns a rectangle into a string, so a failed comparison
// prints both sides. The Add button's width depends on the font, so tests take its measured
// minimum through AddButtonWidth instead of a fixed number.
std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Reads the control's own rectangle, which can differ from the one its layout item reports when
// the host's geometry hook does the placing. The control must exist, so call this after Attach.
std::string RectOf(ControlWrapper* wrapper) {
    RECT r;
    wrapper->GetControl()->GetRect(&r);
    return Text(r);
}

class PanelLayoutTest : public PanelTest {
protected:
    std::string TreeRect() const { return RectOf(window->Tree()); }
    std::string AddRect() const { return RectOf(window->AddButton()); }
    std::string OptionsRect() const { return RectOf(window->OptionsButton()); }
};

// Below 97 the width stays at 97, and from 97 to 108 it follows the text. From 109 on it jumps to
// 111 and stays there, so 109 and 120 give the same width.
TEST(ButtonRowRuleTest, TheAddButtonWidensForItsTextUpToTheOptionsButton) {
    const struct {
        int minimum, width;
    } cases[] = {{0, 97},    {90, 97},   {97, 97},   {98, 98},
                 {105, 105}, {108, 108}, {109, 111}, {120, 111}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.width, AddButtonWidth(c.minimum)) << c.minimum;
    }
}

// The x starts at 111 and moves left by what the image has over 55; a narrower image changes
// nothing. The Add button starts at 2, so with image 56 the x is 110: a width of 108 ends at 110
// and fits, while 109 would end at 111 and pushes the button to 109 + 3 = 112.
TEST(ButtonRowRuleTest, AWiderOptionsImageMovesTheButtonLeftButNotOntoTheAddButton) {
    const struct {
        int image, add, x, width;
    } cases[] = {
        {55, 97, 111, 55},  {40, 97, 111, 55},  // the default button
        {70, 90, 96, 70},   {70, 94, 96, 70},   // 111 - (70 - 55)
        {70, 95, 98, 70},   {70, 97, 100, 70},  // 96 would be under the Add button
        {60, 111, 114, 60}, {56, 108, 110, 56}, {56, 109, 112, 56},
    };
    for (const auto& c : cases) {
        const OptionsButtonSpan span = OptionsButtonPlacement(c.image, c.add);
        EXPECT_EQ(c.x, span.x) << c.image << " " << c.add;
        EXPECT_EQ(c.width, span.width) << c.image << " " << c.add;
    }
}

TEST_F(PanelLayoutTest, PlacesTheTreeAboveTheButtonRowScaledByTruncation) {
    const struct {
        int horizontal, vertical;
        SIZE panel;
        const char *tree, *options;
        POINT add;
        LONG buttonHeight;
    } cases[] = {
        {100, 100, {166, 200}, "(1,1)-(165,177)", "(111,180)-(166,200)", {2, 180}, 20},
        // 1.5 * 164 = 246 and 1.2 * 176 = 211.2: truncated, not rounded.
        {150, 120, {249, 240}, "(1,1)-(247,212)", "(166,216)-(248,240)", {3, 216}, 24},
    };
    for (const auto& c : cases) {
        // The factors are set before the window is made again, so that creation and layout both
        // run under them.
        CMJSystemInfo::SetScreenMappingFactors(c.horizontal, c.vertical);
        RecreateWindow();
        Attach();
        SIZE size;
        window->GetDefaultSize(&size);
        EXPECT_EQ(c.panel.cx, size.cx);
        EXPECT_EQ(c.panel.cy, size.cy);
        window->GetSavedSize(&size);
        EXPECT_EQ(c.panel.cx, size.cx);
        EXPECT_EQ(c.tree, TreeRect()) << c.horizontal;
        // Origin and size are truncated separately and then added. At 150 the Options button
        // starts at 166 (166.5) and is 82 wide (82.5), so it ends at 248, one short of the panel's
        // 249.
        EXPECT_EQ(c.options, OptionsRect()) << c.horizontal;
        // The Add button is as wide as the rule gives for its text in the font it has.
        const int minimum = window->AddButton()->Button().GetMinimumSize().cx;
        const LONG width = static_cast<LONG>(AddButtonWidth(minimum) * c.horizontal * 0.01);
        EXPECT_EQ(Text(RECT{c.add.x, c.add.y, c.add.x + width, c.add.y + c.buttonHeight}),
                  AddRect())
            << c.horizontal << " minimum " << minimum;
    }
}

TEST_F(PanelLayoutTest, WithAnEightPointPanelFontTheButtonsShareTheirRow) {
    const CMJFont font("DejaVu Sans Condensed", 8);
    // The site must have the font before Attach, which hands it to the children and lays them out.
    host.panelSite.font = font.GetHandle();
    Attach();
    RECT add, options;
    window->AddButton()->GetControl()->GetRect(&add);
    window->OptionsButton()->GetControl()->GetRect(&options);
    const SIZE minimum = window->AddButton()->Button().GetMinimumSize();
    EXPECT_GE(add.right - add.left, minimum.cx);
    EXPECT_LE(add.right, options.left);
    // The font is a local and is gone before the fixture is torn down, so the site must not keep
    // its handle.
    host.panelSite.font = nullptr;
}

TEST_F(PanelLayoutTest, AWiderOptionsImageIsRecordedAndMovesTheButton) {
    // The host hands out an Options image 70 wide.
    toolkit_test::TestResources wider;
    wider.AddBitmap((9u << 16) | 101,
                    toolkit_test::MakePng(70, 80, [](int, int) { return RGB(255, 0, 255); }));
    Attach();
    EXPECT_EQ(70, window->OptionsButton()->ImageWidth());
    // 111 - 15 = 96 would lie under the Add button: its width + 3.
    const int add = AddButtonWidth(window->AddButton()->Button().GetMinimumSize().cx);
    RECT options;
    window->OptionsButton()->GetControl()->GetRect(&options);
    // The Add button is at least 97 wide, so it ends at 99 or later and 96 is out of reach in any
    // font. The left edge therefore comes from the Add button's width, not from the image.
    EXPECT_EQ(add + 3, options.left);
    EXPECT_EQ(70, options.right - options.left);
}

TEST_F(PanelLayoutTest, SizingKeepsTheTreeFillingAndTheButtonsInTheirCorners) {
    Attach();
    // Both sides grow by 100 over the default 166x200. The tree takes the whole gain, the Options
    // button moves right and down by it, and the Add button moves down but keeps its left edge at
    // 2.
    window->SetSize(SIZE{266, 300});
    EXPECT_EQ("(1,1)-(265,277)", TreeRect());
    EXPECT_EQ("(211,280)-(266,300)", OptionsRect());
    RECT add;
    window->AddButton()->GetControl()->GetRect(&add);
    EXPECT_EQ(2, add.left);
    EXPECT_EQ(280, add.top);
    RECT container;
    window->GetContainerRect(&container);
    EXPECT_EQ("(0,0)-(266,300)", Text(container));
}

TEST_F(PanelLayoutTest, PositionMovesTheDockedChildrenAndRelayoutKeepsIt) {
    Attach();
    window->SetPosition(POINT{10, 20});
    EXPECT_EQ("(11,21)-(175,197)", TreeRect());
    EXPECT_EQ("(121,200)-(176,220)", OptionsRect());
    POINT at;
    window->GetPosition(&at);
    EXPECT_EQ(10, at.x);
    EXPECT_EQ(20, at.y);

    EXPECT_EQ(1, window->Relayout());
    EXPECT_EQ("(11,21)-(175,197)", TreeRect());
    EXPECT_EQ("(121,200)-(176,220)", OptionsRect());
    // The log still holds everything since Attach, so this one entry also shows that neither
    // attaching nor SetPosition reports a layout change. The entry carries the size, not the
    // position.
    EXPECT_EQ(std::vector<std::string>{"PanelSite.PanelLayoutChanged(7, 166x200)"},
              host.log.TextsOf({"PanelLayoutChanged"}));
    EXPECT_TRUE(window->Tree()->GetControl()->IsShown());
}

TEST_F(PanelLayoutTest, TheHostsGeometryHookMayPlaceTheControls) {
    // Set before Attach because the first layout already goes through the hook.
    host.geometry.handles = true;
    Attach();
    const DWORD treeWindow = window->Tree()->GetControl()->GetMJxWindowID();
    ASSERT_EQ(1u, host.geometry.positions.count(treeWindow));
    EXPECT_EQ(1, host.geometry.positions[treeWindow].x);
    EXPECT_EQ(164, host.geometry.sizes[treeWindow].cx);
    // The hook took care of it: the control itself stayed where it was created.
    EXPECT_EQ("(0,0)-(164,176)", TreeRect());

    void* item = nullptr;
    // The layout item remembers the rectangle it was asked to take, even though the hook placed
    // the control. The query adds a reference, which the Release below gives back.
    window->Tree()->QueryInterface(IID_ILayoutItem, &item);
    RECT rect;
    static_cast<ILayoutItem*>(item)->GetRect(&rect);
    EXPECT_EQ("(1,1)-(165,177)", Text(rect));
    static_cast<ILayoutItem*>(item)->Release();
}

TEST_F(PanelLayoutTest, LayoutModeTwoHidesThePanelAndKeepsModeOne) {
    Attach();
    window->Show(1);
    EXPECT_EQ(1, window->GetLayoutMode());
    EXPECT_EQ(1, window->SetLayoutMode(1));
    // The 0 means the mode was not taken: the panel hides, but GetLayoutMode goes on answering 1.
    EXPECT_EQ(0, window->SetLayoutMode(2));
    EXPECT_EQ(0, window->IsVisible());
    EXPECT_EQ(1, window->GetLayoutMode());
    EXPECT_FALSE(window->Tree()->GetControl()->IsShown());
    // A mode-2 request does nothing in mode 1.
    window->Show(1);
    EXPECT_EQ(0, window->ModeRequest(1, 0));
    EXPECT_EQ(1, window->IsVisible());
}

}  // namespace
