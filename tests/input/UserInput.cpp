/*
 * Drives the GUI controls as a user would, by sending Qt mouse, key, wheel and focus events to the
 * widget behind each control. A function first finds that widget with MJWidgetOfWindow, then works
 * out the part that takes the input (a viewport or a combo box's line edit) and the point to hit.
 * The bool functions return false when the widget or target cannot be used; true mostly means that
 * the input was sent, not that the control reacted to it. The remaining functions read back what
 * is selected, shown or scrolled.
 */
#include "UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include "mjgui/HostBridge.h"

namespace user_input {

namespace {

// The modifiers are bit flags, so kCtrl | kShift yields both Qt modifiers; other bits are ignored.
Qt::KeyboardModifiers QtModifiers(int modifiers) {
    Qt::KeyboardModifiers out;
    if (modifiers & kCtrl) {
        out |= Qt::ControlModifier;
    }
    if (modifiers & kShift) {
        out |= Qt::ShiftModifier;
    }
    return out;
}

Qt::MouseButton QtButton(Button button) {
    return button == Button::Right ? Qt::RightButton : Qt::LeftButton;
}

Qt::Key QtKey(Key key) {
    switch (key) {
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Home:
            return Qt::Key_Home;
        case Key::End:
            return Qt::Key_End;
        case Key::PageUp:
            return Qt::Key_PageUp;
        case Key::PageDown:
            return Qt::Key_PageDown;
        case Key::Space:
            return Qt::Key_Space;
        case Key::Return:
            return Qt::Key_Return;
        case Key::Escape:
            return Qt::Key_Escape;
        case Key::Tab:
            return Qt::Key_Tab;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::F2:
            return Qt::Key_F2;
    }
    return Qt::Key_unknown;
}

// Gives null both when the box has no widget and when the widget is not a QListWidget, so callers
// need one check.
QListWidget* ListOf(CMJListBox& box) {
    return qobject_cast<QListWidget*>(MJWidgetOfWindow(&box));
}

// Where keys typed into a control go: the line edit of an editable combo box, else the widget.
QWidget* KeyTarget(CMJWindow& control) {
    QWidget* w = MJWidgetOfWindow(&control);
    // An editable combo box keeps its text in a child line edit, so keys go there directly.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit()) {
        return combo->lineEdit();
    }
    return w;
}

// Mouse input of a list or tree goes to its viewport.
QWidget* MouseTarget(QWidget* w) {
    // Item views handle mouse events in the viewport, and their item rectangles use its
    // coordinates. A null widget passes through as null.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        return area->viewport();
    }
    return w;
}

// Searches the whole tree from the first top-level row, each node before its children, and stops
// at the first exact match. With duplicate texts the topmost one is used; no match gives an
// invalid index.
QModelIndex NodeIndex(QAbstractItemView* view, const char* text) {
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, MJTextFromAnsi(text), 1,
                             Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

bool MouseOnNode(CMJTreeControl& tree, const char* text, Button button, bool twice) {
    auto* view = qobject_cast<QAbstractItemView*>(MJWidgetOfWindow(&tree));
    if (view == nullptr) {
        return false;
    }
    const QModelIndex index = NodeIndex(view, text);
    if (!index.isValid()) {
        return false;
    }
    // Scrolling has to come before the rectangle is read, since visualRect depends on the scroll
    // position. A QTreeView also expands collapsed ancestors of the node here.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), QtButton(button), {}, at);
    if (twice) {
        QTest::mouseDClick(view->viewport(), QtButton(button), {}, at);
    }
    return true;
}

}  // namespace

bool ClickRow(CMJListBox& box, int row, int modifiers, Button button) {
    QListWidget* list = ListOf(box);
    // The range check comes before item(row) is used: with 3 rows, 0 to 2 are accepted, while -1
    // and 3 return false without a click.
    if (list == nullptr || row < 0 || row >= list->count()) {
        return false;
    }
    list->scrollToItem(list->item(row));
    // The rectangle is read after scrollToItem, so its centre is where the row is now.
    QTest::mouseClick(list->viewport(), QtButton(button), QtModifiers(modifiers),
                      list->visualItemRect(list->item(row)).center());
    return true;
}

bool DoubleClickRow(CMJListBox& box, int row) {
    QListWidget* list = ListOf(box);
    if (list == nullptr || row < 0 || row >= list->count()) {
        return false;
    }
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A double click as the window system delivers it: press, release, double click, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

bool ClickBelowRows(CMJListBox& box, Button button) {
    QListWidget* list = ListOf(box);
    if (list == nullptr) {
        return false;
    }
    const int last = list->count() - 1;
    // The point lies 4 pixels under the last row: a row bottom of 57 gives y = 61. An empty list
    // is clicked at y = 4.
    const int below = last >= 0 ? list->visualItemRect(list->item(last)).bottom() + 4 : 4;
    // When the rows fill the viewport there is no empty area to hit, so nothing is clicked. With a
    // viewport height of 60, y = 61 is refused.
    if (below >= list->viewport()->height()) {
        return false;
    }
    QTest::mouseClick(list->viewport(), QtButton(button), {}, QPoint(10, below));
    return true;
}

int CurrentRow(CMJListBox& box) {
    QListWidget* list = ListOf(box);
    // -1 stands for a missing list as well as for a list without a current row.
    return list != nullptr ? list->currentRow() : -1;
}

bool ClickTreeNode(CMJTreeControl& tree, const char* text, Button button) {
    return MouseOnNode(tree, text, button, false);
}

bool DoubleClickTreeNode(CMJTreeControl& tree, const char* text) {
    return MouseOnNode(tree, text, Button::Left, true);
}

bool ClickTreeExpandButton(CMJTreeControl& tree, const char* text) {
    auto* view = qobject_cast<QTreeView*>(MJWidgetOfWindow(&tree));
    if (view == nullptr) {
        return false;
    }
    // What was posted before the user's click reaches the tree first, as the loop delivers it.
    QCoreApplication::sendPostedEvents();
    const QModelIndex index = NodeIndex(view, text);
    // Unlike MouseOnNode, this expands nothing: a node inside a collapsed parent has an empty
    // rectangle and returns false.
    const QRect row = index.isValid() ? view->visualRect(index) : QRect();
    if (row.isEmpty()) {
        return false;
    }
    // The button sits in the indentation just left of the row's image and text.
    const QPoint at(row.left() - view->indentation() / 2, row.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

namespace {

QModelIndex IndexShownAt(CMJWindow& view, int x, int y) {
    auto* items = qobject_cast<QAbstractItemView*>(MJWidgetOfWindow(&view));
    if (items == nullptr) {
        return {};
    }
    // x and y count from the widget's corner, but indexAt expects viewport coordinates. With the
    // viewport at (1, 1), the point (10, 10) becomes (9, 9).
    return items->indexAt(QPoint(x, y) - items->viewport()->pos());
}

}  // namespace

std::string TextShownAt(CMJWindow& view, int x, int y) {
    // A point without an item gives an invalid index, whose data is empty, so the result is an
    // empty string; otherwise the text is UTF-8.
    return IndexShownAt(view, x, y).data(Qt::DisplayRole).toString().toStdString();
}

long long ImageShownAt(CMJWindow& view, int x, int y) {
    // Copies of one QIcon share a cache key, so equal values mean the same image. Icons built
    // separately can differ in key even if they look alike. 0 means no item or no icon.
    const QIcon icon = IndexShownAt(view, x, y).data(Qt::DecorationRole).value<QIcon>();
    return icon.isNull() ? 0 : static_cast<long long>(icon.cacheKey());
}

bool Click(CMJWindow& control) {
    QWidget* w = MJWidgetOfWindow(&control);
    if (w == nullptr) {
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

bool ClickAt(CMJWindow& window, int x, int y) {
    QWidget* w = MJWidgetOfWindow(&window);
    if (w == nullptr) {
        return false;
    }
    QWidget* target = MouseTarget(w);
    // Converts from widget to viewport coordinates; when the target is the widget itself, the
    // point stays unchanged.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, QPoint(x, y)));
    return true;
}

bool PressKey(CMJWindow& control, Key key, int modifiers) {
    QWidget* w = KeyTarget(control);
    if (w == nullptr) {
        return false;
    }
    QTest::keyClick(w, QtKey(key), QtModifiers(modifiers));
    return true;
}

bool TypeKeys(CMJWindow& control, const char* text) {
    QWidget* w = KeyTarget(control);
    if (w == nullptr) {
        return false;
    }
    // The text is sent as separate key clicks, one per character, so the control reacts to each in
    // turn.
    QTest::keyClicks(w, MJTextFromAnsi(text));
    return true;
}

bool Wheel(CMJWindow& control, int notches) {
    QWidget* w = MouseTarget(MJWidgetOfWindow(&control));
    if (w == nullptr) {
        return false;
    }
    const QPoint at = w->rect().center();
    // Qt reports 120 units per wheel notch, so -2 notches send -240. Positive values turn the
    // wheel away from the user, which scrolls up.
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    return true;
}

int VerticalScrollPosition(CMJWindow& control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(MJWidgetOfWindow(&control));
    // -1 marks a control that is not a scroll area.
    return area != nullptr ? area->verticalScrollBar()->value() : -1;
}

bool TabInto(CMJWindow& control) {
    QWidget* w = MJWidgetOfWindow(&control);
    if (w == nullptr) {
        return false;
    }
    // Sends just the event, with Tab as the reason, because widgets may react to that reason:
    // QLineEdit, for example, selects its text. The application's focus widget does not change.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &in);
    return true;
}

bool ChooseFromDropDown(CMJPopupList& list, int index) {
    auto* combo = qobject_cast<QComboBox*>(MJWidgetOfWindow(&list));
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return false;
    }
    // The arrow at the right end opens the list, for editable boxes too.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* view = combo->view();
    // A drop-down that did not open has no entry to click.
    if (view == nullptr || !view->isVisible()) {
        return false;
    }
    // The entry is taken from the column the combo box displays, which need not be column 0.
    const QModelIndex entry = view->model()->index(index, combo->modelColumn());
    view->scrollTo(entry);
    const QPoint at = view->visualRect(entry).center();
    // The drop-down takes an entry at the release of the button.
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Taking an entry closes the drop-down, so a list that is still open means the choice failed.
    return !view->isVisible();
}

}  // namespace user_input
