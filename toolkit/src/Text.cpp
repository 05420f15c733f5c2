// Static texts and custom-drawn texts.
#include <QLabel>
#include <QPainter>

#include "CustomTextWidget.h"
#include "Internal.h"
#include "TemplateItems.h"
#include "WindowImpl.h"
#include "mjgui/Text.h"

namespace mjgui {

void CustomTextWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Right alignment wins when both the right and center flags are set.
    int align = (m_flags & MJTEXT_RIGHT)    ? Qt::AlignRight
                : (m_flags & MJTEXT_CENTER) ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
    // The single-line flag alone is enough to center the text vertically.
    align |= (m_flags & (MJTEXT_VCENTER | MJTEXT_SINGLELINE)) ? Qt::AlignVCenter : Qt::AlignTop;
    QString shown = m_text;
    if (m_flags & MJTEXT_END_ELLIPSIS) {
        // Shortens only the drawn copy; m_text stays whole, so a wider widget shows more at its
        // next paint.
        shown = fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    }
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect(), align | Qt::TextSingleLine, shown);
}

}  // namespace mjgui

CMJText::CMJText() = default;
CMJText::~CMJText() = default;

BOOL CMJText::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, LPCSTR text,
                     DWORD style) {
    mjgui::EnsureApplication();
    // A QLabel without a buddy draws ampersands as they are, so the mnemonic marks are taken out
    // first.
    auto* label = new QLabel(mjgui::LabelText(mjgui::FromAnsi(text)));
    // QLabel centers its text vertically unless told otherwise.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return mjgui::CreateChild(this, label, id, parent, x, y, width, height, style);
}

XMJCustomText::XMJCustomText() = default;
XMJCustomText::~XMJCustomText() = default;

BOOL XMJCustomText::Create(UINT id, CMJWindow* parent, const RECT& rect, DWORD style, LPCSTR text,
                           DWORD textFlags) {
    // Must come before the widget is made, since Qt does not allow a QWidget without an
    // application object.
    mjgui::EnsureApplication();
    auto* w = new mjgui::CustomTextWidget(nullptr, textFlags);
    // Unlike CMJText, the text is passed on with its ampersands.
    w->SetText(mjgui::FromAnsi(text));
    // Edges become a position and size: left 10 and right 110 give a width of 100.
    return mjgui::CreateChild(this, w, id, parent, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, style);
}

void XMJCustomText::SetText(LPCSTR text) {
    SetTitle(text);
}

int XMJCustomText::GetText(LPSTR buffer, int size) const {
    return GetTitle(buffer, size);
}

// Also returns 0 when the widget is absent or of another type, so 0 does not prove that the text
// has no flags.
DWORD XMJCustomText::GetTextFlags() const {
    auto* w = dynamic_cast<mjgui::CustomTextWidget*>(mjgui::WidgetOf(this));
    return w != nullptr ? w->Flags() : 0;
}
