// One child control of a panel, as the panel registered it: the control's interface, its size
// in pixels and the two words its creation receives.
#pragma once

#include "favorites/PanelInterfaces.h"
#include "favorites/SharedString.h"

struct PanelChild {
    DWORD id = 0;
    SharedString name;
    IPanelControl* control = nullptr;  // one reference
    LONG width = 0;
    LONG height = 0;
    DWORD style = 0;
    DWORD extra = 0;
};
