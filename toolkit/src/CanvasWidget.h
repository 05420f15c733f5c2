// Widgets that the toolkit's own windows draw on: each keeps a canvas image that the paint
// event (MJCODE_WINDOW_PAINT) and client device contexts draw into.
#pragma once

#include <QWidget>

#include "mjplatform/types.h"

class CMJWindow;
class QImage;

namespace mjgui {

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The context of the paint event being delivered to the window, or null.
HDC CurrentPaintDc(CMJWindow* window);
// The window's canvas (sized to the window), null for windows that have none.
QImage* CanvasOf(CMJWindow* window);
// Shows what was drawn on the canvas without asking the window to paint again.
void RequestCanvasBlit(CMJWindow* window);
// Paints a canvas window into its canvas now (for rendering to files).
void PaintCanvasNow(QWidget* widget);

}  // namespace mjgui
