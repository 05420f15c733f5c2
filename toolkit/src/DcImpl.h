// The state behind an HDC.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <memory>

#include "mjgui/Drawing.h"

struct CMJDCImpl {
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;  // null: measuring only
    QImage* target = nullptr;     // the image drawn on, when there is one
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP selectedBitmap = nullptr;
    QPoint current;
    COLORREF textColor = 0;
    bool transparentText = false;
};

namespace mjgui {

HDC NewDc(CMJDCImpl* impl);
CMJDCImpl* DcOf(HDC dc);
void DeleteDc(HDC dc);
// Starts painting on image (the caller keeps it alive while the context is used).
void BeginOnImage(CMJDCImpl* impl, QImage* image);

}  // namespace mjgui
