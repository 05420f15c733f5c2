/*
 * Forwards the image button's calls to an ImageButtonWidget, which is looked up afresh for each
 * call and may be absent. The button owns its picture object and hands the widget a QImage, so a
 * picture set before Create is kept and applied there. Face colour and pushed state live only in
 * the widget: without one, setting them does nothing and reading them gives 0 or FALSE.
 */
#include <QPointer>

#include "GdiObjects.h"
#include "ImageButtonWidget.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Button.h"
#include "mjgui/Drawing.h"

namespace {

// Null both when the button has no widget and when it is bound to a widget of another class, so
// callers test the result.
mjgui::ImageButtonWidget* WidgetOfButton(const CMJWindow* button) {
    return dynamic_cast<mjgui::ImageButtonWidget*>(mjgui::WidgetOf(button));
}

}  // namespace

void XMJImageButton::GetMinimumSize(SIZE* size) const {
    if (size != nullptr) {
        *size = GetMinimumSize();
    }
}

SIZE XMJImageButton::GetMinimumSize() const {
    mjgui::ImageButtonWidget* w = WidgetOfButton(this);
    const QSize s = w != nullptr ? w->MinimumSize() : QSize(0, 0);
    return SIZE{s.width(), s.height()};
}

CMJImageButton::CMJImageButton() : m_image(nullptr) {}

CMJImageButton::~CMJImageButton() {
    m_window->Unbind();
    delete m_image;
}

BOOL CMJImageButton::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                            DWORD style, DWORD extra, DWORD) {
    mjgui::EnsureApplication();
    auto* w = new mjgui::ImageButtonWidget(nullptr, style, extra);
    if (!mjgui::CreateChild(this, w, id, parent, x, y, width, height, style)) {
        return FALSE;
    }
    if (m_image != nullptr) {
        if (const QImage* q = mjgui::QImageOf(m_image->GetHandle())) {
            w->SetImage(*q);
        }
    }
    return TRUE;
}

void CMJImageButton::SetButtonImage(CMJBitmapImage* image) {
    // Setting the same pointer again must not delete it; the widget is still refreshed below,
    // which shows changes made to the picture itself.
    if (image != m_image) {
        delete m_image;
        m_image = image;
    }
    if (mjgui::ImageButtonWidget* w = WidgetOfButton(this)) {
        // A null picture, or one without a known bitmap, clears the widget's image.
        const QImage* q = m_image != nullptr ? mjgui::QImageOf(m_image->GetHandle()) : nullptr;
        w->SetImage(q != nullptr ? *q : QImage());
    }
}

BOOL CMJImageButton::SetButtonImage(DWORD resourceId) {
    auto* image = new CMJBitmapImage;
    // A failed load leaves the current picture in place; on success the other overload takes
    // ownership of the new object.
    if (!image->LoadFromResource(resourceId)) {
        delete image;
        return FALSE;
    }
    SetButtonImage(image);
    return TRUE;
}

const CMJBitmapImage* CMJImageButton::GetButtonImage() const {
    return m_image;
}

void CMJImageButton::SetButtonFaceColor(COLORREF color) {
    if (mjgui::ImageButtonWidget* w = WidgetOfButton(this)) {
        w->SetFaceColor(mjgui::ToQColor(color));
    }
}

COLORREF CMJImageButton::GetButtonFaceColor() const {
    mjgui::ImageButtonWidget* w = WidgetOfButton(this);
    return w != nullptr ? mjgui::ToColorRef(w->FaceColor()) : 0;
}

void CMJImageButton::SetPushed(BOOL pushed) {
    if (mjgui::ImageButtonWidget* w = WidgetOfButton(this)) {
        w->SetPushed(pushed != FALSE);
    }
}

BOOL CMJImageButton::IsPushed() const {
    mjgui::ImageButtonWidget* w = WidgetOfButton(this);
    return w != nullptr && w->Pushed() ? TRUE : FALSE;
}
