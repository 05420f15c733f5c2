/*
 * Creates the button's window, gives it its picture and menu, and records the picture's width for
 * whoever places the button.
 */
#include "visual/OptionsButtonWrapper.h"

#include "favorites/FavoritesResources.h"
#include "mjgui/Drawing.h"

namespace {

constexpr DWORD kButtonEvents = 0x80000000;
// The high word holds 9 and the low word the bitmap's identifier, so an identifier of 5 would give
// 0x90005.
constexpr DWORD kOptionsImage = (9u << 16) | kBitmapOptionsButton;

}  // namespace

OptionsButtonWrapper::OptionsButtonWrapper(IUnknown* owner) : ControlWrapper(owner) {
    RepeatAsOwnEvents();
    button_.AddObserver(&Router(), kButtonEvents, MJ_ALL_CODES);
}

void OptionsButtonWrapper::CreateControl(CMJWindow* parent, DWORD id, const POINT& position,
                                         const SIZE& size, DWORD style, DWORD extra) {
    button_.Create(id, parent, position.x, position.y, size.cx, size.cy, style, extra, 0);
    auto* image = new CMJBitmapImage;
    // The picture must be loaded before its width is read below.
    image->LoadFromResource(kOptionsImage);
    button_.SetButtonImage(image);
    imageWidth_ = image->GetWidth();
    button_.CreatePopupMenu();
}

void OptionsButtonWrapper::RefreshControlColors() {
    button_.SetButtonFaceColor(CMJDrawHelper::Get3dFaceColor());
}
