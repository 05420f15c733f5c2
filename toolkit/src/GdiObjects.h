// Tables that map drawing handles (HFONT, HPEN, HBRUSH, HBITMAP, HICON) to Qt objects.
#pragma once

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPen>

#include "mjplatform/types.h"

namespace mjgui {

HFONT NewFont(const QFont& font);
HPEN NewPen(const QPen& pen);
HBRUSH NewBrush(const QBrush& brush);
HBITMAP NewBitmap(const QImage& image);
HICON NewIcon(const QIcon& icon);
void DeleteHandle(const void* handle);

QFont QFontOf(HFONT font);  // the application font for an unknown handle
QPen QPenOf(HPEN pen);      // black for an unknown handle
QBrush QBrushOf(HBRUSH brush);
QImage* QImageOf(HBITMAP bitmap);  // null for an unknown handle; the table keeps it
QIcon QIconOf(HICON icon);
bool IsBitmap(HBITMAP bitmap);
// A stable handle for a widget's current font, kept by the toolkit.
HFONT HandleForFont(const QFont& font);

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(const QColor& color);

}  // namespace mjgui
