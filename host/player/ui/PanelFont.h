// The compact font the player gives the Visual Favorites panel (IPanelSite slot 5): a side
// panel's small type, small enough that the panel's Add to Favorites button, its text beside a
// 16-pixel bitmap, fits the 97 pixels the panel's layout gives it and never reaches the Options
// button beside it.
#pragma once

#include <QFont>
#include <QString>
#include <memory>

class CMJFont;

// The width, in pixels, the button's text may take: 97, less the bitmap (16), the button's
// padding (8) and the gap between bitmap and text (4).
inline constexpr int kPanelButtonTextWidth = 97 - 16 - 8 - 4;

// The face and point size of the largest compact font in which text fits maxWidth pixels.
struct PanelFontChoice {
    QString family;
    int pointSize = 0;
};
PanelFontChoice ChoosePanelFont(const QString& text, int maxWidth);

// The toolkit font of that choice, for the text the panel's button carries.
std::unique_ptr<CMJFont> CreatePanelFont();
