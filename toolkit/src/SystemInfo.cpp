/*
 * Reports the screen scale and the size of window frames. The scale is a percentage: the pair
 * given to the setter wins when both values are positive, then the primary screen's logical DPI,
 * then 100. Frame sizes come from fixed constants and style bits.
 */
#include <QGuiApplication>
#include <QScreen>

#include "Internal.h"
#include "mjgui/SystemInfo.h"

namespace {
int g_fixedHorizontal = 0;
int g_fixedVertical = 0;

// Decoration of framed windows: a 4-pixel border on each side and a caption; tool windows
// have a smaller caption, popups none.
constexpr int kBorder = 4;
constexpr int kCaption = 22;
constexpr int kToolCaption = 18;
}  // namespace

void CMJSystemInfo::GetScreenMappingFactors(int* horizontal, int* vertical) {
    int h = 100;
    int v = 100;
    if (g_fixedHorizontal > 0 && g_fixedVertical > 0) {
        h = g_fixedHorizontal;
        v = g_fixedVertical;
    } else if (QGuiApplication::primaryScreen() != nullptr) {
        QScreen* screen = QGuiApplication::primaryScreen();
        // 96 DPI gives 100, 120 gives 125 and 144 gives 150; adding 0.5 rounds to the nearest
        // whole number.
        h = static_cast<int>(screen->logicalDotsPerInchX() * 100.0 / 96.0 + 0.5);
        v = static_cast<int>(screen->logicalDotsPerInchY() * 100.0 / 96.0 + 0.5);
    }
    if (horizontal != nullptr) {
        *horizontal = h;
    }
    if (vertical != nullptr) {
        *vertical = v;
    }
}

void CMJSystemInfo::SetScreenMappingFactors(int horizontal, int vertical) {
    g_fixedHorizontal = horizontal;
    g_fixedVertical = vertical;
}

void CMJSystemInfo::GetFrameSize(SIZE* size, DWORD style) {
    if (size == nullptr) {
        return;
    }
    if (style & 0x00000200) {  // popup: no decoration
        *size = {0, 0};
        return;
    }
    // A tool window yields 8 by 26 pixels, other framed windows 8 by 30.
    const int caption = (style & 0x00080000) ? kToolCaption : kCaption;
    *size = {2 * kBorder, 2 * kBorder + caption};
}
