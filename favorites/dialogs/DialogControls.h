// What the dialogs do with their control objects: make them, tell which one an event comes from,
// and let go of them when a run ends.
#pragma once

#include <initializer_list>
#include <memory>
#include <new>

#include "mjgui/Event.h"
#include "mjgui/Window.h"

// Makes a new control object; false when it cannot be made.
template <typename Control>
bool MakeControl(std::unique_ptr<Control>& control) {
    control.reset(new (std::nothrow) Control);
    return control != nullptr;
}

// Makes every one of the control objects; false when any of them cannot be made.
template <typename... Controls>
bool MakeControls(std::unique_ptr<Controls>&... controls) {
    const bool made[] = {MakeControl(controls)...};
    for (bool one : made) {
        if (!one) {
            return false;
        }
    }
    return true;
}

inline bool IsFrom(const CMJEvent& event, const CMJWindow* control) {
    return control != nullptr && event.GetSource() == static_cast<const CMJRouter*>(control);
}

// Detaches every control that is there from its template item.
inline void DetachControls(std::initializer_list<CMJWindow*> controls) {
    for (CMJWindow* control : controls) {
        if (control != nullptr) {
            control->DetachWindowItem();
        }
    }
}
