// A user's hands for tests: real mouse, key, wheel and focus events sent through Qt to the widget
// under a toolkit control, as the window system would deliver them. The suites use these instead
// of the toolkit's automation wherever a control must work for a person, so that a control that
// only answers the automation is caught. Only the implementation includes Qt.
#pragma once

#include <string>

#include "mjgui/mjgui.h"

namespace user_input {

enum Modifiers : int { kNoModifier = 0, kCtrl = 1, kShift = 2 };
enum class Button { Left, Right };
enum class Key {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    Return,
    Escape,
    Tab,
    Delete,
    F2
};

// Mouse on the rows of a list box; the row is scrolled into view first. FALSE for a bad row.
bool ClickRow(CMJListBox& box, int row, int modifiers = kNoModifier, Button button = Button::Left);
bool DoubleClickRow(CMJListBox& box, int row);
// A click in the empty part of a list box, below its last row.
bool ClickBelowRows(CMJListBox& box, Button button = Button::Left);
// The row the box's view has as current (which need not be selected), -1 for none.
int CurrentRow(CMJListBox& box);

// Mouse on the node of a tree shown with that text (the first in display order).
bool ClickTreeNode(CMJTreeControl& tree, const char* text, Button button = Button::Left);
bool DoubleClickTreeNode(CMJTreeControl& tree, const char* text);
// Mouse on the expand button left of a shown tree node (the first with that text).
bool ClickTreeExpandButton(CMJTreeControl& tree, const char* text);
// What a list or tree shows at a point of its client area: the row's text ("" where there is
// no row), and a key that differs between different images (0 for no row or no image).
std::string TextShownAt(CMJWindow& view, int x, int y);
long long ImageShownAt(CMJWindow& view, int x, int y);

// A left click at the middle of a control (buttons, radios, edits).
bool Click(CMJWindow& control);
// A left click at a point of a window, in its client coordinates.
bool ClickAt(CMJWindow& window, int x, int y);
// A key pressed and released on the control (its line edit for an editable popup list).
bool PressKey(CMJWindow& control, Key key, int modifiers = kNoModifier);
// Text typed into a control key by key, where its cursor is.
bool TypeKeys(CMJWindow& control, const char* text);
// Wheel notches over the middle of a control: positive turns away from the user (scrolls up).
bool Wheel(CMJWindow& control, int notches);
// The position of a control's vertical scroll bar, -1 when it has none.
int VerticalScrollPosition(CMJWindow& control);
// The focus arriving from the keyboard (Tab), as the window system tells the widget.
bool TabInto(CMJWindow& control);

// Opens the drop-down list of a popup list with a click and clicks its entry at index.
bool ChooseFromDropDown(CMJPopupList& list, int index);

}  // namespace user_input
