// Push buttons, radio buttons and radio groups, and the popup menu of buttons.
#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>

#include "Internal.h"
#include "RadioButtonWidget.h"
#include "WindowImpl.h"
#include "mjgui/Button.h"
#include "mjgui/Menu.h"

// ---- XMJButton

XMJButton::XMJButton() : m_popup(nullptr) {}

// The menu outlives the unbinding: the afterPress closure set by InstallPopup reads m_popup
// through this, so m_popup is deleted only after Unbind.
XMJButton::~XMJButton() {
    m_window->Unbind();
    delete m_popup;
}

// The menu is made on the first call and owned by the button; later calls return the same one, so
// callers must not delete it.
CMJMenu* XMJButton::CreatePopupMenu() {
    if (m_popup == nullptr) {
        m_popup = new CMJMenu;
        m_popup->CreatePopup();
        // Menu and widget can arrive in either order. InstallPopup does nothing until both exist,
        // which is why it is called here and again from OnAttached.
        InstallPopup();
    }
    return m_popup;
}

CMJMenu* XMJButton::GetPopupMenu() const {
    return m_popup;
}

void XMJButton::Click() {
    if (IsValid()) {
        mjgui::NotifyControl(this, MJCODE_CLICKED);
    }
}

void XMJButton::OnAttached() {
    // A widget that is not a QAbstractButton gets no click connection, but the menu handler below
    // is still installed for it.
    if (auto* button = qobject_cast<QAbstractButton*>(mjgui::WidgetOf(this))) {
        m_window->connections.push_back(
            QObject::connect(button, &QAbstractButton::clicked, button, [this] { Clicked(); }));
    }
    InstallPopup();
}

// A mouse press on a button with a menu opens the menu and never becomes a click, so a click
// of such a button comes from the keyboard (Space): it acts as the press does.
void XMJButton::Clicked() {
    QWidget* w = mjgui::WidgetOf(this);
    // Without a menu, a widget or an afterPress handler this is a plain click.
    if (m_popup == nullptr || w == nullptr || !m_window->afterPress) {
        Click();
        return;
    }
    // Handlers run by Dispatch may destroy the button or its widget, so the widget is watched from
    // before the call.
    QPointer<QWidget> guard(w);
    // The made-up press lands in the middle of the button: one of 80 by 24 reports the point (40,
    // 12).
    CMJEvent press(
        MJEVENT_MOUSE, MJCODE_MOUSE_DOWN, this, 0x1,
        MAKELONG(static_cast<SHORT>(w->width() / 2), static_cast<SHORT>(w->height() / 2)));
    mjgui::Dispatch(this, press);
    // The guard is tested first: if the widget is gone, this may be gone too, and m_window must
    // not be read. The second test catches a widget that now belongs to another window.
    if (guard.isNull() || CMJWindowImpl::FromWidget(guard) != m_window || !m_window->afterPress) {
        return;
    }
    // A copy is called because a handler that runs while the menu is open may replace or destroy
    // the stored function, and the running closure with it.
    const std::function<bool()> after = m_window->afterPress;
    after();
}

// A button with a menu opens it at the press, below the button.
void XMJButton::InstallPopup() {
    QWidget* w = mjgui::WidgetOf(this);
    if (w == nullptr || m_popup == nullptr) {
        return;
    }
    // The closure returns false when it opened no menu (none exists, or the button is disabled)
    // and true when it took charge of the press, even if nothing was chosen.
    m_window->afterPress = [this, w] {
        QPointer<QWidget> guard(w);
        if (m_popup == nullptr || !IsEnabled()) {
            return false;
        }
        POINT below{0, 0};
        SIZE size;
        GetSize(&size);
        // The point is the lower left corner in client coordinates, (0, 24) for a button 24 high,
        // and then becomes a screen position for TrackPopup.
        below.y = size.cy;
        ClientToScreen(&below);
        const UINT chosen = m_popup->TrackPopup(below.x, below.y, this);
        // Handlers can run while the menu is open and take the button away, so nothing of this is
        // touched before the check.
        if (guard.isNull() || CMJWindowImpl::FromWidget(guard) != m_window) {
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(guard.data())) {
            // The press that opened the menu can leave the button drawn as held down, so it is
            // raised here.
            button->setDown(false);
        }
        // Zero means that nothing was chosen; another value is passed on to observers as the
        // item's id.
        if (chosen != 0) {
            mjgui::NotifyControl(this, MJCODE_MENU_CHOSEN, static_cast<LPARAM>(chosen));
        }
        return true;
    };
}

void XMJButton::OnDetaching() {}

// ---- CMJButton

CMJButton::CMJButton() = default;
CMJButton::~CMJButton() = default;

BOOL CMJButton::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, LPCSTR text,
                       DWORD style) {
    // Qt cannot construct a widget before the application object exists, so this has to come
    // first.
    mjgui::EnsureApplication();
    auto* button = new QPushButton(mjgui::FromAnsi(text));
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // press this one.
    button->setAutoDefault(false);
    return mjgui::CreateChild(this, button, id, parent, x, y, width, height, style);
}

// ---- Radio buttons

namespace {

// The registry of live radio groups lets a dying radio find the groups that point to it. The
// vector is never freed, so destructors that run at process exit can still use it.
std::vector<CMJRadioGroup*>& Groups() {
    static auto* groups = new std::vector<CMJRadioGroup*>;
    return *groups;
}

}  // namespace

CMJRadioBtn::CMJRadioBtn() = default;

// Groups hold plain pointers, so a radio takes itself out of each one before it goes.
CMJRadioBtn::~CMJRadioBtn() {
    for (CMJRadioGroup* group : Groups()) {
        auto& radios = group->m_radios;
        radios.erase(std::remove(radios.begin(), radios.end(), this), radios.end());
    }
}

BOOL CMJRadioBtn::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                         LPCSTR text, DWORD style) {
    mjgui::EnsureApplication();
    auto* radio = new mjgui::RadioButtonWidget(mjgui::FromAnsi(text));
    return mjgui::CreateChild(this, radio, id, parent, x, y, width, height, style);
}

void CMJRadioBtn::SetCheck(BOOL checked) {
    if (auto* radio = qobject_cast<QAbstractButton*>(mjgui::WidgetOf(this))) {
        // With signals blocked, a change made by the program emits no toggled, so it neither runs
        // the handler from AddRadio nor clears the other radios.
        const QSignalBlocker block(radio);
        radio->setChecked(checked != FALSE);
    }
}

BOOL CMJRadioBtn::GetCheck() const {
    auto* radio = qobject_cast<QAbstractButton*>(mjgui::WidgetOf(this));
    return radio != nullptr && radio->isChecked() ? TRUE : FALSE;
}

CMJRadioGroup::CMJRadioGroup() {
    Groups().push_back(this);
}

CMJRadioGroup::~CMJRadioGroup() {
    auto& groups = Groups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

// Null and repeated radios are ignored. Add a radio after creating it: without a widget it joins
// the list but gets no toggled connection.
void CMJRadioGroup::AddRadio(CMJRadioBtn* radio) {
    if (radio == nullptr || std::find(m_radios.begin(), m_radios.end(), radio) != m_radios.end()) {
        return;
    }
    m_radios.push_back(radio);
    auto* button = qobject_cast<QAbstractButton*>(mjgui::WidgetOf(radio));
    if (button == nullptr) {
        return;
    }
    // A click checks the radio and clears the rest of the group before observers hear of it.
    radio->GetImpl()->connections.push_back(
        QObject::connect(button, &QAbstractButton::toggled, button, [this, radio](bool on) {
            if (on) {
                for (CMJRadioBtn* other : m_radios) {
                    if (other != radio) {
                        other->SetCheck(FALSE);
                    }
                }
            }
        }));
}

void CMJRadioGroup::RemoveAll() {
    m_radios.clear();
}
int CMJRadioGroup::GetCount() const {
    return static_cast<int>(m_radios.size());
}

// The loop clears the other members itself, because SetCheck is silent. Null, or a radio outside
// the group, leaves the whole group unchecked.
void CMJRadioGroup::SetSelected(CMJRadioBtn* radio) {
    for (CMJRadioBtn* r : m_radios) {
        r->SetCheck(r == radio ? TRUE : FALSE);
    }
}

// An index out of range clears the group: with three radios, both -1 and 3 do.
void CMJRadioGroup::SetSelectedIndex(int index) {
    SetSelected(index >= 0 && index < GetCount() ? m_radios[static_cast<size_t>(index)] : nullptr);
}

CMJRadioBtn* CMJRadioGroup::GetSelected() const {
    const int index = GetSelectedIndex();
    return index >= 0 ? m_radios[static_cast<size_t>(index)] : nullptr;
}

// The state is read from the widgets on each call, not stored. The first checked radio wins, and
// -1 means none is checked.
int CMJRadioGroup::GetSelectedIndex() const {
    for (size_t i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i]->GetCheck()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
