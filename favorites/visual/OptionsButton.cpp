/*
 * Replaces the image button's handling of a mouse press with a click event sent to the observers.
 */
#include "visual/OptionsButton.h"

BOOL OptionsButton::OnEvent(CMJEvent& event) {
    if (event.GetType() != MJEVENT_MOUSE || event.GetCode() != MJCODE_MOUSE_DOWN) {
        return CMJImageButton::OnEvent(event);
    }
    if (event.GetParam1() < 0x10000) {
        const LPARAM point = event.GetParam2();
        // The SHORT casts keep the sign: a packed 0xFFFF becomes -1, not 65535.
        const POINT at{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
        CMJEvent click(MJEVENT_CONTROL, MJCODE_CLICKED, this, static_cast<LPARAM>(GetId()),
                       MAKELONG(at.x, at.y));
        NotifyObservers(click);
    }
    return TRUE;
}
