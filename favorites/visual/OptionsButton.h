// The Options menu button: an image button whose click, and with it its menu, comes at the
// press of the mouse button rather than at the release.
#pragma once

#include "mjgui/Button.h"

class OptionsButton final : public CMJImageButton {
public:
    // A press is always reported handled and never passed on; when its flags parameter is
    // below 0x10000 the button raises a click (control event code 1, the press point in
    // param2) through its observers at once. Every other event goes to the image button.
    BOOL OnEvent(CMJEvent& event) override;
};
