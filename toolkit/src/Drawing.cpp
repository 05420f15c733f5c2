// Colours, pens, brushes, fonts, images and device contexts on QPainter.
#include <QApplication>
#include <QBitmap>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>
#include <unordered_map>

#include "CanvasWidget.h"
#include "DcImpl.h"
#include "GdiObjects.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Bitmap.h"
#include "mjgui/Drawing.h"
#include "mjgui/ResourceProvider.h"

namespace {

// Maps handle values to contexts. An HDC is only a number looked up here, so a handle already
// deleted is not found instead of leading to freed memory.
std::unordered_map<uintptr_t, CMJDCImpl*>& Dcs() {
    static auto* dcs = new std::unordered_map<uintptr_t, CMJDCImpl*>;
    return *dcs;
}
// Grows by 4 for each context and is not wound back, giving 0x30000, 0x30004 and so on, so an old
// handle does not come to mean a newer context.
uintptr_t g_nextDc = 0x30000;

// Null both for an unknown handle and for a context that can only measure; the drawing methods
// then do nothing or return FALSE.
QPainter* Painter(HDC dc) {
    CMJDCImpl* d = mjgui::DcOf(dc);
    return d != nullptr ? d->painter : nullptr;
}

// Windows draws a rectangle's right and bottom edges outside; Qt's fillRect takes a size.
QRect ToQRect(const RECT& r) {
    // The rectangle {10, 10, 30, 20} becomes 20 by 10 pixels and covers columns 10 to 29.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

namespace mjgui {

// The table takes ownership of impl, which lives until DeleteDc is called with the returned
// handle.
HDC NewDc(CMJDCImpl* impl) {
    const uintptr_t handle = g_nextDc;
    g_nextDc += 4;
    Dcs()[handle] = impl;
    return reinterpret_cast<HDC>(handle);
}

CMJDCImpl* DcOf(HDC dc) {
    auto it = Dcs().find(reinterpret_cast<uintptr_t>(dc));
    return it != Dcs().end() ? it->second : nullptr;
}

void DeleteDc(HDC dc) {
    auto it = Dcs().find(reinterpret_cast<uintptr_t>(dc));
    if (it == Dcs().end()) {
        return;
    }
    CMJDCImpl* impl = it->second;
    Dcs().erase(it);
    // Only the context's own painter is ended. One borrowed through the painter field, as
    // CMJPaintDC does, goes on working for its owner.
    if (impl->ownPainter && impl->ownPainter->isActive()) {
        impl->ownPainter->end();
    }
    delete impl;
}

void BeginOnImage(CMJDCImpl* impl, QImage* image) {
    // A QImage accepts one active painter at a time, and make_unique below builds the new painter
    // before the old one is destroyed. The old one must therefore end first, or selecting the same
    // image again would fail.
    if (impl->ownPainter && impl->ownPainter->isActive()) {
        impl->ownPainter->end();
    }
    impl->target = image;
    // Stays null for a null image, which leaves the context able to measure text but not to draw.
    impl->painter = nullptr;
    if (image != nullptr && !image->isNull()) {
        impl->ownPainter = std::make_unique<QPainter>(image);
        impl->painter = impl->ownPainter.get();
    }
}

}  // namespace mjgui

// Reads the application's palette at each call, so the answer follows palette changes. An unknown
// index gives 0, which is black.
COLORREF MJGetSysColor(int index) {
    mjgui::EnsureApplication();
    const QPalette palette = QApplication::palette();
    switch (index) {
        case MJCOLOR_WINDOW:
            return mjgui::ToColorRef(palette.color(QPalette::Base));
        case MJCOLOR_WINDOWTEXT:
            return mjgui::ToColorRef(palette.color(QPalette::Text));
        case MJCOLOR_MENU:
            return mjgui::ToColorRef(palette.color(QPalette::Window));
        case MJCOLOR_BTNFACE:
            return mjgui::ToColorRef(palette.color(QPalette::Button));
        case MJCOLOR_BTNSHADOW:
            return mjgui::ToColorRef(palette.color(QPalette::Dark));
        case MJCOLOR_BTNTEXT:
            return mjgui::ToColorRef(palette.color(QPalette::ButtonText));
        case MJCOLOR_BTNHIGHLIGHT:
            return mjgui::ToColorRef(palette.color(QPalette::Light));
        default:
            return 0;
    }
}

// ---- Colours, pens, brushes, fonts

CMJColor::CMJColor(int systemColorIndex) : m_rgb(MJGetSysColor(systemColorIndex)) {}
// Only the three colour bytes are kept: 0x02112233 becomes 0x112233.
CMJColor::CMJColor(COLORREF rgb) : m_rgb(rgb & 0xFFFFFF) {}
CMJColor::CMJColor(BYTE red, BYTE green, BYTE blue) : m_rgb(RGB(red, green, blue)) {}

CMJPen::CMJPen(int style, int width, COLORREF color) : m_owned(true) {
    QPen pen(mjgui::ToQColor(color));
    // Qt takes width 0 as a cosmetic pen that ignores scaling, so the least width here is 1.
    pen.setWidth(std::max(width, 1));
    pen.setStyle(style == MJPEN_DASH  ? Qt::DashLine
                 : style == MJPEN_DOT ? Qt::DotLine
                                      : Qt::SolidLine);
    // Qt's default square cap would lengthen lines by half the pen's width at both ends, and
    // LineTo relies on exact ends.
    pen.setCapStyle(Qt::FlatCap);
    m_pen = mjgui::NewPen(pen);
}
// A borrowed handle is not deleted by the destructor, so its owner must keep it alive as long as
// this object is used.
CMJPen::CMJPen(HPEN borrowed) : m_pen(borrowed), m_owned(false) {}
CMJPen::~CMJPen() {
    if (m_owned) {
        mjgui::DeleteHandle(m_pen);
    }
}
COLORREF CMJPen::GetColor() const {
    return mjgui::ToColorRef(mjgui::QPenOf(m_pen).color());
}

// The second argument is ignored; the brush is always solid.
CMJBrush::CMJBrush(const CMJColor& color, int) : CMJBrush(color.GetColorRef()) {}
CMJBrush::CMJBrush(COLORREF color)
    : m_brush(mjgui::NewBrush(QBrush(mjgui::ToQColor(color)))), m_owned(true) {}
CMJBrush::CMJBrush(HBRUSH borrowed) : m_brush(borrowed), m_owned(false) {}
CMJBrush::~CMJBrush() {
    if (m_owned) {
        mjgui::DeleteHandle(m_brush);
    }
}
COLORREF CMJBrush::GetColor() const {
    return mjgui::ToColorRef(mjgui::QBrushOf(m_brush).color());
}

CMJFont::CMJFont(LPCSTR faceName, int pointSize, BOOL bold, BOOL italic) : m_owned(true) {
    mjgui::EnsureApplication();
    // Starts from the application's font, so whatever the arguments leave open keeps its value
    // there: an empty or unknown face keeps the family, and a size of 0 or less keeps the size.
    // Bold and italic are set in every case.
    QFont font = QApplication::font();
    const QString family = mjgui::FromAnsi(faceName);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    }
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    font.setBold(bold != FALSE);
    font.setItalic(italic != FALSE);
    m_font = mjgui::NewFont(font);
}
CMJFont::CMJFont(HFONT borrowed) : m_font(borrowed), m_owned(false) {}
CMJFont::~CMJFont() {
    if (m_owned) {
        mjgui::DeleteHandle(m_font);
    }
}

// ---- Bitmaps

HBITMAP MJCreateBitmapFromImageData(const BYTE* data, size_t size) {
    // loadFromData takes the length as an int, hence the upper bound.
    if (data == nullptr || size == 0 || size > 0x7FFFFFFF) {
        return nullptr;
    }
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(size)) || image.isNull()) {
        return nullptr;
    }
    // Whatever format the data had, the bitmap holds 32-bit pixels with alpha. The caller owns the
    // handle and frees it with MJDeleteBitmap.
    return mjgui::NewBitmap(image.convertToFormat(QImage::Format_ARGB32));
}

void MJDeleteBitmap(HBITMAP bitmap) {
    // A null handle, or one that is not a bitmap, is ignored.
    if (mjgui::IsBitmap(bitmap)) {
        mjgui::DeleteHandle(bitmap);
    }
}

BOOL MJGetBitmapSize(HBITMAP bitmap, SIZE* size) {
    const QImage* image = mjgui::QImageOf(bitmap);
    if (image == nullptr || size == nullptr) {
        return FALSE;
    }
    *size = {image->width(), image->height()};
    return TRUE;
}

CMJBitmapImage::CMJBitmapImage() : m_bitmap(nullptr) {}
CMJBitmapImage::~CMJBitmapImage() {
    Release();
}

void CMJBitmapImage::Release() {
    if (m_bitmap != nullptr) {
        mjgui::DeleteHandle(m_bitmap);
        // Cleared so that a second Release, or the destructor after it, does not delete the handle
        // again.
        m_bitmap = nullptr;
    }
}

BOOL CMJBitmapImage::LoadFromResource(DWORD resourceId) {
    MJResourceProvider* provider = MJGetResourceProvider();
    const BYTE* data = nullptr;
    size_t size = 0;
    if (provider == nullptr || !provider->FindBitmapData(resourceId, &data, &size)) {
        return FALSE;
    }
    return LoadFromData(data, size);
}

BOOL CMJBitmapImage::LoadFromData(const BYTE* data, size_t size) {
    HBITMAP bitmap = MJCreateBitmapFromImageData(data, size);
    if (bitmap == nullptr) {
        return FALSE;
    }
    // The old bitmap goes only after the new one has loaded, so a failed load leaves the image as
    // it was.
    Release();
    m_bitmap = bitmap;
    return TRUE;
}

BOOL CMJBitmapImage::CreateCompatible(const CMJDC*, int width, int height) {
    // Each side must lie between 1 and 16384; otherwise the call fails and the present bitmap
    // stays.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return FALSE;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled, here with opaque black.
    image.fill(Qt::black);
    Release();
    m_bitmap = mjgui::NewBitmap(image);
    return TRUE;
}

BOOL CMJBitmapImage::CopyFrom(HBITMAP bitmap) {
    const QImage* image = mjgui::QImageOf(bitmap);
    if (image == nullptr) {
        return FALSE;
    }
    // The pixels are copied before Release, because the given handle may be this object's own.
    const QImage copy = image->copy();
    Release();
    m_bitmap = mjgui::NewBitmap(copy);
    return TRUE;
}

int CMJBitmapImage::GetWidth() const {
    const QImage* image = mjgui::QImageOf(m_bitmap);
    return image != nullptr ? image->width() : 0;
}

int CMJBitmapImage::GetHeight() const {
    const QImage* image = mjgui::QImageOf(m_bitmap);
    return image != nullptr ? image->height() : 0;
}

COLORREF CMJBitmapImage::GetPixel(int x, int y) const {
    const QImage* image = mjgui::QImageOf(m_bitmap);
    // Positions outside the image, or a missing bitmap, give 0, which looks the same as a black
    // pixel.
    if (image == nullptr || !image->valid(x, y)) {
        return 0;
    }
    return mjgui::ToColorRef(image->pixelColor(x, y));
}

// ---- Icons

CMJIcon::CMJIcon() : m_icon(nullptr), m_owned(true) {}
CMJIcon::CMJIcon(HICON borrowed) : m_icon(borrowed), m_owned(false) {}
CMJIcon::~CMJIcon() {
    if (m_owned && m_icon != nullptr) {
        mjgui::DeleteHandle(m_icon);
    }
}

BOOL CMJIcon::LoadFromResource(DWORD resourceId) {
    CMJBitmapImage image;
    if (!image.LoadFromResource(resourceId)) {
        return FALSE;
    }
    // This points into the local image object, so the pixmap must be made from it before the
    // function returns.
    const QImage* q = mjgui::QImageOf(image.GetHandle());
    // A borrowed icon is only let go of, not deleted. From here on the object owns its new one,
    // whatever it held before.
    if (m_owned && m_icon != nullptr) {
        mjgui::DeleteHandle(m_icon);
    }
    m_icon = mjgui::NewIcon(QIcon(QPixmap::fromImage(*q)));
    m_owned = true;
    return TRUE;
}

BOOL CMJIcon::CreateFromBitmap(const CMJBitmapImage& image, COLORREF transparentColor) {
    const QImage* q = mjgui::QImageOf(image.GetHandle());
    if (q == nullptr) {
        return FALSE;
    }
    QPixmap pixmap = QPixmap::fromImage(*q);
    // Pixels of exactly transparentColor become see-through, and the others stay as they are.
    pixmap.setMask(pixmap.createMaskFromColor(mjgui::ToQColor(transparentColor)));
    if (m_owned && m_icon != nullptr) {
        mjgui::DeleteHandle(m_icon);
    }
    m_icon = mjgui::NewIcon(QIcon(pixmap));
    m_owned = true;
    return TRUE;
}

// ---- Device contexts

CMJDC::CMJDC() : m_dc(mjgui::NewDc(new CMJDCImpl)), m_owned(true) {}
CMJDC::CMJDC(HDC borrowed) : m_dc(borrowed), m_owned(false) {}
CMJDC::~CMJDC() {
    if (m_owned) {
        mjgui::DeleteDc(m_dc);
    }
}

BOOL CMJDC::IsDrawable() const {
    return Painter(m_dc) != nullptr ? TRUE : FALSE;
}

HPEN CMJDC::SelectPen(const CMJPen* pen) {
    return SelectPen(pen != nullptr ? pen->GetHandle() : nullptr);
}
// Returns the previous pen so that the caller can put it back. Selecting does not transfer
// ownership, so the pen must live as long as it is selected; brushes and fonts follow the same
// rule. Null can mean that nothing was selected before or that the context is unknown.
HPEN CMJDC::SelectPen(HPEN pen) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr) {
        return nullptr;
    }
    HPEN previous = d->pen;
    d->pen = pen;
    return previous;
}

HBRUSH CMJDC::SelectBrush(const CMJBrush* brush) {
    return SelectBrush(brush != nullptr ? brush->GetHandle() : nullptr);
}
HBRUSH CMJDC::SelectBrush(HBRUSH brush) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr) {
        return nullptr;
    }
    HBRUSH previous = d->brush;
    d->brush = brush;
    return previous;
}

HFONT CMJDC::SelectFont(const CMJFont* font) {
    return SelectFont(font != nullptr ? font->GetHandle() : nullptr);
}
HFONT CMJDC::SelectFont(HFONT font) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr) {
        return nullptr;
    }
    HFONT previous = d->font;
    d->font = font;
    return previous;
}

HBITMAP CMJDC::SelectBitmap(CMJBitmapImage* image) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr) {
        return nullptr;
    }
    HBITMAP previous = d->selectedBitmap;
    d->selectedBitmap = image != nullptr ? image->GetHandle() : nullptr;
    // Drawing now goes to the bitmap's own image, so the bitmap must not be released or reloaded
    // while it is selected. Selecting null detaches the painter and leaves a context that only
    // measures.
    mjgui::BeginOnImage(d, mjgui::QImageOf(d->selectedBitmap));
    return previous;
}

void CMJDC::FillRect(const RECT& rect, const CMJBrush* brush) {
    FillRect(rect, brush != nullptr ? brush->GetHandle() : nullptr);
}
void CMJDC::FillRect(const RECT& rect, HBRUSH brush) {
    if (QPainter* p = Painter(m_dc)) {
        p->fillRect(ToQRect(rect), mjgui::QBrushOf(brush));
    }
}
void CMJDC::FillSolidRect(const RECT& rect, COLORREF color) {
    if (QPainter* p = Painter(m_dc)) {
        p->fillRect(ToQRect(rect), mjgui::ToQColor(color));
    }
}

void CMJDC::MoveTo(int x, int y) {
    if (CMJDCImpl* d = mjgui::DcOf(m_dc)) {
        d->current = QPoint(x, y);
    }
}

void CMJDC::LineTo(int x, int y) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr) {
        return;
    }
    const QPoint from = d->current;
    // The position moves even when the context cannot draw, so a chain of LineTo calls stays
    // consistent.
    d->current = QPoint(x, y);
    if (d->painter == nullptr || from == d->current) {
        return;
    }
    // Leave the end point out, as Windows does: draw to one pixel short along the line.
    const QPen pen = mjgui::QPenOf(d->pen);
    const int dx = x - from.x();
    const int dy = y - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Goes steps - 1 of the steps along the longer axis. From (0, 0) to (10, 5) there are 10
    // steps, so the last point is (9, 4), as 5 * 9 / 10 rounds down to 4.
    const QPoint last(from.x() + (steps > 0 ? dx * (steps - 1) / steps : 0),
                      from.y() + (steps > 0 ? dy * (steps - 1) / steps : 0));
    d->painter->save();
    d->painter->setRenderHint(QPainter::Antialiasing, false);
    // Thin horizontal and vertical lines are filled as rectangles, which fixes exactly which
    // pixels are covered.
    if (pen.width() <= 1) {
        d->painter->setPen(Qt::NoPen);
        d->painter->setBrush(pen.color());
        if (dy == 0) {
            // From (10, 5) to (4, 5), last.x is 5, so 6 pixels from column 5 to column 10 are
            // filled: the start is included and the end at 4 left out, also when drawing
            // leftwards.
            d->painter->drawRect(QRect(std::min(from.x(), last.x()), from.y(), std::abs(dx), 1));
        } else if (dx == 0) {
            d->painter->drawRect(QRect(from.x(), std::min(from.y(), last.y()), 1, std::abs(dy)));
        } else {
            d->painter->setPen(pen);
            d->painter->drawLine(from, last);
        }
    } else {
        d->painter->setPen(pen);
        d->painter->drawLine(from, last);
    }
    d->painter->restore();
}

// Leaves the current position at (x2, y2), where a following LineTo goes on.
void CMJDC::DrawLine(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void CMJDC::FrameRect(const RECT& rect, const CMJBrush* brush) {
    if (QPainter* p = Painter(m_dc)) {
        const QColor c = mjgui::QBrushOf(brush != nullptr ? brush->GetHandle() : nullptr).color();
        const QRect r = ToQRect(rect);
        // The frame is one pixel thick and lies inside the rectangle. QRect's right() and bottom()
        // name the last pixel covered, so {0, 0, 10, 10} gets its right edge in column 9.
        p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }
}

void CMJDC::SetTextColor(COLORREF color) {
    if (CMJDCImpl* d = mjgui::DcOf(m_dc)) {
        d->textColor = color;
    }
}

void CMJDC::SetBackgroundTransparent(BOOL transparent) {
    if (CMJDCImpl* d = mjgui::DcOf(m_dc)) {
        d->transparentText = transparent != FALSE;
    }
}

void CMJDC::TextOut(int x, int y, LPCSTR text) {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    if (d == nullptr || d->painter == nullptr) {
        return;
    }
    const QFont font = mjgui::QFontOf(d->font);
    const QString s = mjgui::FromAnsi(text);
    const QFontMetrics metrics(font);
    // The painter may be shared with the paint event's context, so its font and pen are put back
    // afterwards.
    d->painter->save();
    d->painter->setFont(font);
    // Opaque text first fills its box with the selected brush; there is no separate background
    // colour.
    if (!d->transparentText) {
        d->painter->fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                             mjgui::QBrushOf(d->brush));
    }
    d->painter->setPen(mjgui::ToQColor(d->textColor));
    // y is the top of the text, but drawText expects the baseline: with y 20 and an ascent of 12
    // it is drawn at 32.
    d->painter->drawText(x, y + metrics.ascent(), s);
    d->painter->restore();
}

SIZE CMJDC::GetTextExtent(LPCSTR text, int length) const {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    // Needs only a font and no painter, so contexts without an image can measure too. The height
    // is that of the font, whatever the text contains.
    const QFontMetrics metrics(mjgui::QFontOf(d != nullptr ? d->font : nullptr));
    const QString s = mjgui::FromAnsi(text, length);
    return SIZE{metrics.horizontalAdvance(s), metrics.height()};
}

void CMJDC::GetTextExtent(LPCSTR text, SIZE* size) const {
    if (size != nullptr) {
        *size = GetTextExtent(text, -1);
    }
}

namespace {

// Returned by value, so the pixels stay steady even if the destination draws on the same image. A
// source without an image gives a null QImage, which makes Blit return FALSE.
QImage SourceImage(const CMJDC* source) {
    CMJDCImpl* s = source != nullptr ? mjgui::DcOf(source->GetHandle()) : nullptr;
    return s != nullptr && s->target != nullptr ? *s->target : QImage();
}

QImage Transparent(QImage part, COLORREF transparent) {
    // The loop below reads each line as 32-bit QRgb values, which only fits a 32-bit format.
    part = part.convertToFormat(QImage::Format_ARGB32);
    // COLORREF keeps red in its lowest byte and QRgb in its third, so the key is converted before
    // comparing: red is 0x0000FF in the first and 0xFF0000 in the second. Alpha is masked off on
    // both sides.
    const QRgb key = mjgui::ToQColor(transparent).rgb() & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key) {
                // Alpha 0, so the pixel leaves the destination unchanged when it is drawn.
                line[x] = 0;
            }
        }
    }
    return part;
}

}  // namespace

BOOL CMJDC::Blit(int x, int y, int width, int height, const CMJDC* source, int srcX, int srcY) {
    QPainter* p = Painter(m_dc);
    const QImage src = SourceImage(source);
    if (p == nullptr || src.isNull()) {
        return FALSE;
    }
    p->save();
    // Source mode overwrites the destination, alpha included, instead of blending with it. The
    // mode must be restored, since later drawing on the same painter expects blending.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(QPoint(x, y), src, QRect(srcX, srcY, width, height));
    p->restore();
    return TRUE;
}

BOOL CMJDC::Blit(int x, int y, int width, int height, const CMJDC* source, int srcX, int srcY,
                 COLORREF transparentColor) {
    QPainter* p = Painter(m_dc);
    const QImage src = SourceImage(source);
    if (p == nullptr || src.isNull()) {
        return FALSE;
    }
    // Drawn with the painter's normal blending, because Source mode would write the cleared pixels
    // over the destination.
    p->drawImage(QPoint(x, y), Transparent(src.copy(srcX, srcY, width, height), transparentColor));
    return TRUE;
}

BOOL CMJDC::DrawImage(int x, int y, const CMJBitmapImage* image, int srcX, int srcY, int width,
                      int height) {
    QPainter* p = Painter(m_dc);
    const QImage* q = image != nullptr ? mjgui::QImageOf(image->GetHandle()) : nullptr;
    if (p == nullptr || q == nullptr) {
        return FALSE;
    }
    // A negative width or height stands for that of the whole image.
    p->drawImage(
        QPoint(x, y), *q,
        QRect(srcX, srcY, width < 0 ? q->width() : width, height < 0 ? q->height() : height));
    return TRUE;
}

BOOL CMJDC::DrawImageTransparent(int x, int y, const CMJBitmapImage* image, COLORREF transparent,
                                 int srcX, int srcY, int width, int height) {
    QPainter* p = Painter(m_dc);
    const QImage* q = image != nullptr ? mjgui::QImageOf(image->GetHandle()) : nullptr;
    if (p == nullptr || q == nullptr) {
        return FALSE;
    }
    const QImage part =
        q->copy(srcX, srcY, width < 0 ? q->width() : width, height < 0 ? q->height() : height);
    p->drawImage(QPoint(x, y), Transparent(part, transparent));
    return TRUE;
}

CMJPaintDC::CMJPaintDC(CMJWindow* window) : CMJDC() {
    CMJDCImpl* d = mjgui::DcOf(m_dc);
    HDC painting = mjgui::CurrentPaintDc(window);
    CMJDCImpl* source = painting != nullptr ? mjgui::DcOf(painting) : nullptr;
    if (source != nullptr) {
        // During a paint event the event's painter is shared, since the canvas image takes no
        // second one. ownPainter stays empty, so destroying this object does not end the painting.
        d->painter = source->painter;
        d->target = source->target;
    } else if (QImage* canvas = mjgui::CanvasOf(window)) {
        // Outside a paint event it draws on the window's canvas directly; a window without a
        // canvas leaves a context that only measures.
        mjgui::BeginOnImage(d, canvas);
    }
}
CMJPaintDC::~CMJPaintDC() = default;

CMJClientDC::CMJClientDC(CMJWindow* window) : CMJDC() {
    if (QImage* canvas = mjgui::CanvasOf(window)) {
        mjgui::BeginOnImage(mjgui::DcOf(m_dc), canvas);
        // Asked for before any drawing is done, which works because update() only schedules a
        // paint event: what is drawn until control returns to the event loop is shown. A full
        // repaint would instead clear the canvas first.
        mjgui::RequestCanvasBlit(window);
    }
}
CMJClientDC::~CMJClientDC() = default;

// Has no image behind it, so it serves for measuring text and its drawing calls do nothing.
CMJScreenDC::CMJScreenDC() : CMJDC() {}
CMJScreenDC::~CMJScreenDC() = default;

// The argument is ignored. Nothing can be drawn until SelectBitmap supplies an image.
CMJMemoryDC::CMJMemoryDC(const CMJDC*) : CMJDC() {}
CMJMemoryDC::~CMJMemoryDC() = default;

// ---- System objects

namespace {

// Shared drawing objects, each made on first request by CMJDrawHelper and null until then.
struct SystemObjects {
    CMJFont* controlsFont = nullptr;
    CMJBrush* menu = nullptr;
    CMJBrush* window = nullptr;
    CMJBrush* face = nullptr;
    CMJPen* shadow = nullptr;
    CMJPen* highlight = nullptr;
};

SystemObjects& System() {
    static auto* objects = new SystemObjects;
    return *objects;
}

}  // namespace

namespace mjgui {

void DeleteSystemObjects() {
    SystemObjects& s = System();
    delete s.controlsFont;
    delete s.menu;
    delete s.window;
    delete s.face;
    delete s.shadow;
    delete s.highlight;
    // Resetting the pointers lets the getters build new objects later and makes a second call
    // harmless. Pointers handed out earlier are no longer valid.
    s = SystemObjects();
}

}  // namespace mjgui

// The object stays owned by the cache, so callers must not delete it; the same holds for the
// brushes and pens below.
CMJFont* CMJDrawHelper::GetControlsFont() {
    SystemObjects& s = System();
    if (s.controlsFont == nullptr) {
        mjgui::EnsureApplication();
        // No face and size 0 give the application's own font, neither bold nor italic.
        s.controlsFont = new CMJFont(nullptr, 0);
    }
    return s.controlsFont;
}

CMJBrush* CMJDrawHelper::GetMenuBrush() {
    SystemObjects& s = System();
    if (s.menu == nullptr) {
        // The colour is fixed at first use; a later palette change shows only after
        // DeleteSystemObjects has emptied the cache.
        s.menu = new CMJBrush(MJGetSysColor(MJCOLOR_MENU));
    }
    return s.menu;
}

CMJBrush* CMJDrawHelper::GetWindowBrush() {
    SystemObjects& s = System();
    if (s.window == nullptr) {
        s.window = new CMJBrush(MJGetSysColor(MJCOLOR_WINDOW));
    }
    return s.window;
}

CMJBrush* CMJDrawHelper::Get3dFaceBrush() {
    SystemObjects& s = System();
    if (s.face == nullptr) {
        s.face = new CMJBrush(MJGetSysColor(MJCOLOR_BTNFACE));
    }
    return s.face;
}

// Read from the palette at each call, so it can differ from the cached Get3dFaceBrush after a
// palette change.
COLORREF CMJDrawHelper::Get3dFaceColor() {
    return MJGetSysColor(MJCOLOR_BTNFACE);
}

CMJPen* CMJDrawHelper::Get3dShadowPen() {
    SystemObjects& s = System();
    if (s.shadow == nullptr) {
        s.shadow = new CMJPen(MJPEN_SOLID, 1, MJGetSysColor(MJCOLOR_BTNSHADOW));
    }
    return s.shadow;
}

CMJPen* CMJDrawHelper::Get3dHighlightPen() {
    SystemObjects& s = System();
    if (s.highlight == nullptr) {
        s.highlight = new CMJPen(MJPEN_SOLID, 1, MJGetSysColor(MJCOLOR_BTNHIGHLIGHT));
    }
    return s.highlight;
}
