/*
 * Connects the image button to the wrapper's router at construction, before any window exists,
 * then creates the window and refreshes its face colour on request.
 */
#include "visual/AddButtonWrapper.h"

#include "mjgui/Drawing.h"

namespace {

constexpr DWORD kButtonEvents = 0x80000009;
// The button's text stands beside its picture.
constexpr DWORD kAddButtonExtra = MJIB_TEXT_BESIDE_IMAGE;

}  // namespace

AddButtonWrapper::AddButtonWrapper(IUnknown* owner) : ControlWrapper(owner) {
    button_.AddObserver(&Router(), kButtonEvents, MJ_ALL_CODES);
}

void AddButtonWrapper::CreateControl(CMJWindow* parent, DWORD id, const POINT& position,
                                     const SIZE& size, DWORD style, DWORD) {
    // The caller's extra value is ignored; kAddButtonExtra is what puts the text beside the
    // picture.
    button_.Create(id, parent, position.x, position.y, size.cx, size.cy, style, kAddButtonExtra, 0);
}

void AddButtonWrapper::RefreshControlColors() {
    button_.SetButtonFaceColor(CMJDrawHelper::Get3dFaceColor());
}
