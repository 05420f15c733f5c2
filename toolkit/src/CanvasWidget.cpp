/*
 * Paints canvas windows through an image kept for each of them. Normally paintEvent has PaintInto
 * send the window a paint event with a context on that image, then copies the image to the screen.
 * After RequestCanvasBlit it only copies, so that drawing done outside a paint event is not wiped
 * by a fresh background. EnsureCanvas keeps the image at the widget's size.
 */
#include "CanvasWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "DcImpl.h"
#include "WindowImpl.h"

namespace mjgui {

namespace {

void EnsureCanvas(CMJWindowImpl* impl, QWidget* w) {
    // A QImage with a zero side is null and cannot be painted on, so 0 by 20 becomes 1 by 20.
    const QSize size = w->size().expandedTo(QSize(1, 1));
    if (impl->canvas.size() != size) {
        QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(w->palette().color(QPalette::Window));
        QPainter p(&canvas);
        // The old picture stays at the top left; area gained by growing shows the background.
        p.drawImage(0, 0, impl->canvas);
        // The painter ends first, because copying an image that is still being painted on forces a
        // deep copy.
        p.end();
        impl->canvas = canvas;
    }
}

void PaintInto(CMJWindowImpl* impl, QWidget* w) {
    EnsureCanvas(impl, w);
    impl->canvas.fill(w->palette().color(QPalette::Window));
    auto* dc = new CMJDCImpl;
    BeginOnImage(dc, &impl->canvas);
    HDC handle = NewDc(dc);
    impl->paintDc = handle;
    CMJEvent ev(MJEVENT_WINDOW, MJCODE_WINDOW_PAINT, impl->owner, reinterpret_cast<LPARAM>(handle));
    CMJWindow* owner = impl->owner;
    Dispatch(owner, ev);
    // The window may have been destroyed while painting.
    if (CMJWindowImpl* still = CMJWindowImpl::FromClient(w)) {
        still->paintDc = nullptr;
    }
    DeleteDc(handle);
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    // This promises Qt that every pixel gets painted, so Qt skips erasing. Both branches of
    // paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);  // key events (Escape) reach frames such as pickers
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    CMJWindowImpl* impl = CMJWindowImpl::FromClient(this);
    if (impl == nullptr) {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    // The request holds for one paint event, and a canvas of the wrong size overrides it with a
    // full paint.
    if (impl->blitOnly && impl->canvas.size() == size()) {
        impl->blitOnly = false;
    } else {
        impl->blitOnly = false;
        PaintInto(impl, this);
        // Looked up again because the paint handler may have destroyed the window.
        impl = CMJWindowImpl::FromClient(this);
        if (impl == nullptr) {
            return;
        }
    }
    QPainter p(this);
    p.drawImage(0, 0, impl->canvas);
}

HDC CurrentPaintDc(CMJWindow* window) {
    return window != nullptr ? window->GetImpl()->paintDc : nullptr;
}

QImage* CanvasOf(CMJWindow* window) {
    QWidget* w = ClientWidget(window);
    if (w == nullptr || dynamic_cast<CanvasWidget*>(w) == nullptr) {
        return nullptr;
    }
    EnsureCanvas(window->GetImpl(), w);
    return &window->GetImpl()->canvas;
}

void RequestCanvasBlit(CMJWindow* window) {
    QWidget* w = ClientWidget(window);
    if (w != nullptr) {
        window->GetImpl()->blitOnly = true;
        w->update();
    }
}

void PaintCanvasNow(QWidget* widget) {
    for (auto* canvas : widget->findChildren<CanvasWidget*>()) {
        if (CMJWindowImpl* impl = CMJWindowImpl::FromClient(canvas)) {
            PaintInto(impl, canvas);
        }
    }
    // findChildren leaves out the widget itself, so it is painted here.
    if (auto* canvas = dynamic_cast<CanvasWidget*>(widget)) {
        if (CMJWindowImpl* impl = CMJWindowImpl::FromClient(canvas)) {
            PaintInto(impl, canvas);
        }
    }
}

}  // namespace mjgui
