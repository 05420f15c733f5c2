#include "ui/PanelFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include "mjgui/Drawing.h"
#include "mjgui/HostBridge.h"

namespace {

// The text of the panel's Add to Favorites button (the plug-in's string 119).
const char kAddButtonText[] = "Add to Favorites";

// Built the way the toolkit builds a font from a face name and a point size.
QFont ToolkitFont(const QString& family, int pointSize) {
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    }
    font.setPointSize(pointSize);
    return font;
}

}  // namespace

PanelFontChoice ChoosePanelFont(const QString& text, int maxWidth) {
    const QString faces[] = {QStringLiteral("DejaVu Sans Condensed"),
                             QStringLiteral("Liberation Sans Narrow"),
                             QApplication::font().family()};
    for (int pointSize = 8; pointSize >= 6; --pointSize) {
        for (const QString& family : faces) {
            if (!QFontDatabase::hasFamily(family)) {
                continue;
            }
            if (QFontMetrics(ToolkitFont(family, pointSize)).horizontalAdvance(text) <= maxWidth) {
                return {family, pointSize};
            }
        }
    }
    return {QApplication::font().family(), 6};
}

std::unique_ptr<CMJFont> CreatePanelFont() {
    const PanelFontChoice choice =
        ChoosePanelFont(QString::fromLatin1(kAddButtonText), kPanelButtonTextWidth);
    return std::make_unique<CMJFont>(MJTextToAnsi(choice.family).c_str(), choice.pointSize);
}
