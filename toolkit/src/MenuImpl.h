/*
 * Holds a menu's Qt widget weakly, so the pointer clears when it dies.
 */
#pragma once

#include <QMenu>
#include <QPointer>

#include "mjgui/Menu.h"

struct CMJMenuImpl {
    QPointer<QMenu> menu;
    bool isBar = false;
    HMENU handle = nullptr;
    UINT defaultId = 0;
};

namespace mjgui {
QAction* FindAction(const CMJMenuImpl* impl, UINT id);
}
