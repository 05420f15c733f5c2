// The widget of CMJImageButton.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include "mjplatform/types.h"

namespace mjgui {

// Holds the state that painting depends on; setters request a repaint, and the style bits are
// fixed at construction.
class ImageButtonWidget : public QAbstractButton {
public:
    ImageButtonWidget(QWidget* parent, DWORD style, DWORD extra);

    void SetImage(const QImage& image) {
        m_image = image;
        // The size hint is derived from the image, so layouts must be told; a colour or pushed
        // change needs only a repaint.
        updateGeometry();
        update();
    }
    void SetFaceColor(const QColor& color) {
        m_face = color;
        update();
    }
    QColor FaceColor() const { return m_face; }
    void SetPushed(bool pushed) {
        m_pushed = pushed;
        update();
    }
    bool Pushed() const { return m_pushed; }
    // Four faces stacked vertically, or one picture on a drawn face.
    bool IsStrip() const;
    // One face of a strip or the whole picture, and 0 by 0 without an image.
    QSize FaceSize() const;
    QSize MinimumSize() const;
    QSize sizeHint() const override { return MinimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_image;
    QColor m_face;
    DWORD m_style;
    DWORD m_extra;
    // Set by the program and kept until changed, independently of the base class's isDown.
    bool m_pushed = false;
    bool m_hot = false;
};

}  // namespace mjgui
