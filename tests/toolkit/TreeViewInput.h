// Real mouse and key input for a tree control: the Qt view under the control, and points on a
// node's row in that view's viewport, for QTest events.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include "mjgui/TreeControl.h"

namespace toolkit_test {

// The one tree view shown on screen (the tests show a single tree at a time); null when there
// is none or more than one.
inline QTreeView* ShownTreeView() {
    QTreeView* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QTreeView* view : top->findChildren<QTreeView*>()) {
            if (view->isVisible()) {
                if (shown != nullptr) {
                    return nullptr;
                }
                shown = view;
            }
        }
    }
    return shown;
}

// Where the user points at a node: on its text (dx pixels into the row), or on its expand
// button left of the row. The control's rectangles are in its client area, around the viewport.
inline QPoint OnText(QTreeView* view, const CMJTreeControl& tree, DWORD node, int dx = 12) {
    RECT r{};
    tree.GetItemRect(node, &r);
    return QPoint(r.left + dx, (r.top + r.bottom) / 2) - view->viewport()->pos();
}
inline QPoint OnExpandButton(QTreeView* view, const CMJTreeControl& tree, DWORD node) {
    RECT r{};
    tree.GetItemRect(node, &r);
    return QPoint(r.left - view->indentation() / 2, (r.top + r.bottom) / 2) -
           view->viewport()->pos();
}

// A double click as the window system delivers it: press, release, double-click press, release
// (QTest::mouseDClick alone sends only the double-click press).
inline void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

}  // namespace toolkit_test
