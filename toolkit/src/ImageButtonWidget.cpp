/*
 * Measures and paints a button that has two looks, chosen by the MJBS_CENTER bit of its style.
 * Without the bit the image is a strip of four faces, and the enabled, pushed and hover states
 * select one; with it the code draws a bevel and puts the whole image, and possibly text, on top.
 * Both looks share the face colour, and FaceSize feeds both the size calculation and the strip
 * painting.
 */
#include "ImageButtonWidget.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "mjgui/Button.h"

namespace mjgui {

namespace {

// Magenta pixels of button images show the face colour.
QImage WithFace(const QImage& part, const QColor& face) {
    // With 32 bits per pixel a scan line can be read as an array of QRgb; other formats would
    // break the cast below.
    QImage out = part.convertToFormat(QImage::Format_ARGB32);
    const QRgb faceRgb = face.rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The mask drops alpha, so 0x80FF00FF matches as well as 0xFFFF00FF; both become the
            // opaque face colour.
            if ((line[x] & 0xFFFFFF) == 0xFF00FF) {
                line[x] = faceRgb;
            }
        }
    }
    return out;
}

}  // namespace

ImageButtonWidget::ImageButtonWidget(QWidget* parent, DWORD style, DWORD extra)
    : QAbstractButton(parent),
      m_face(palette().color(QPalette::Button)),
      m_style(style),
      m_extra(extra) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

bool ImageButtonWidget::IsStrip() const {
    return (m_style & MJBS_CENTER) == 0;
}

QSize ImageButtonWidget::FaceSize() const {
    if (m_image.isNull()) {
        return QSize(0, 0);
    }
    // A 20 by 88 strip has faces of 20 by 22. The division drops a remainder, so a height of 90
    // also gives 22.
    return IsStrip() ? QSize(m_image.width(), m_image.height() / 4) : m_image.size();
}

QSize ImageButtonWidget::MinimumSize() const {
    const QSize face = FaceSize();
    if (IsStrip()) {
        return face;
    }
    // Room for border and padding: a 16 by 16 picture with text 30 wide and 13 high needs 16 + 8 +
    // 30 + 4 = 58 by max(22, 19) = 22.
    int width = face.width() + 8;
    int height = face.height() + 6;
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        width += metrics.horizontalAdvance(text()) + (face.width() > 0 ? 4 : 0);
        height = std::max(height, metrics.height() + 6);
    }
    return QSize(width, height);
}

void ImageButtonWidget::enterEvent(QEnterEvent* event) {
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButtonWidget::leaveEvent(QEvent* event) {
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ImageButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_face);
    // The program's pushed state and the user's mouse or key press look the same.
    const bool down = m_pushed || isDown();
    if (IsStrip()) {
        const QSize face = FaceSize();
        if (face.isEmpty()) {
            return;
        }
        // Disabled wins over pushed, and pushed over hover. With faces 22 high, a disabled button
        // copies from row 66.
        const int index = !isEnabled() ? 3 : down ? 1 : m_hot ? 2 : 0;
        const QImage part =
            WithFace(m_image.copy(0, index * face.height(), face.width(), face.height()), m_face);
        p.drawImage(QPoint((width() - face.width()) / 2, (height() - face.height()) / 2), part);
        return;
    }
    // A raised face when released, sunken when pushed.
    const QColor light = m_face.lighter(150);
    const QColor dark = m_face.darker(160);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The content moves one pixel right and down with the sunken face.
    const int shift = down ? 1 : 0;
    const QImage picture = m_image.isNull() ? QImage() : WithFace(m_image, m_face);
    const bool beside = (m_extra & MJIB_TEXT_BESIDE_IMAGE) != 0 && !text().isEmpty();
    if (!beside) {
        if (!picture.isNull()) {
            p.drawImage(QPoint((width() - picture.width()) / 2 + shift,
                               (height() - picture.height()) / 2 + shift),
                        picture);
        }
        return;
    }
    const QFontMetrics metrics(font());
    const int contentWidth =
        picture.width() + (picture.isNull() ? 0 : 4) + metrics.horizontalAdvance(text());
    // The content is centred but starts at least 4 pixels in: in a width of 100, content of 60
    // starts at 20, and content of 98 at 4 instead of 1.
    int x = std::max((width() - contentWidth) / 2, 4) + shift;
    if (!picture.isNull()) {
        p.drawImage(QPoint(x, (height() - picture.height()) / 2 + shift), picture);
        x += picture.width() + 4;
    }
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                         : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(x, shift, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace mjgui
