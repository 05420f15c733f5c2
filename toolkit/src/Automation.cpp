// Scripted answers to running dialogs, and rendering windows to PNG files.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <vector>

#include "Internal.h"
#include "MenuImpl.h"
#include "WindowImpl.h"
#include "mjgui/Automation.h"
#include "mjgui/Dialog.h"
#include "mjgui/Gui.h"

namespace {

// Drives dialogs and windows as a user would and saves pictures of them. A script names an item by
// id or a window by object; the widget behind it is looked up, checked, and then given synthetic
// Qt mouse or key events, or text inserted into its edit field. Events go out with sendEvent, so
// handlers run inside the call and may destroy the very widget being driven, which is why press
// and release pairs keep a QPointer to it. Rendering grabs widgets into pixmaps and, where popups
// or a menu belong in the picture, composes them by their offset from the window.
QWidget* Item(const CMJWindow* dialog, UINT id) {
    return CMJWindowImpl::FindItem(mjgui::WidgetOf(dialog), id);
}

// Gate for the dialog input methods. isVisibleTo asks whether the item would show if the dialog
// were shown, so a dialog that is not on screen still passes, while an item hidden itself or
// inside a hidden parent does not. isEnabled is likewise false when a parent is disabled.
bool Usable(const QWidget* item, const CMJWindow* dialog) {
    QWidget* top = mjgui::WidgetOf(dialog);
    return item != nullptr && item->isEnabled() && top != nullptr && item->isVisibleTo(top);
}

void SendMouseClick(QWidget* w, QPointF local) {
    const QPointF global = w->mapToGlobal(local);
    // The press handler may close the dialog and delete the widget; without the guard the release
    // would go to a dangling pointer.
    QPointer<QWidget> guard(w);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (guard.isNull()) {
        return;
    }
    // Qt's buttons argument is the state after the event: the left button is held after the press
    // and no button after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Clicks the centre of the widget; one of 80 by 24 is hit at (40, 12).
void SendClick(QWidget* w) {
    SendMouseClick(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

// Replaces the text as typed: the old text is selected and deleted, then each character is
// inserted on its own, so typing limits and change notifications apply as for a user.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (!edit->text().isEmpty()) {
        // Inserting an empty string over a selection deletes it through the edit's own editing
        // path.
        edit->insert(QString());
    }
    // Text can remain when the edit refuses the deletion, for example because its validator
    // rejects the empty text. clear() is a programmatic change that does not send textEdited, so
    // the signal is emitted by hand to keep listeners informed.
    if (!edit->text().isEmpty()) {
        edit->clear();
        emit edit->textEdited(edit->text());
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = 1;
        // A character outside the basic plane takes two QChars and must go in whole: for one at i
        // = 0, n is 2, the step below moves i to 1 and the loop's increment to 2. A high surrogate
        // at the very end has no partner and goes in alone.
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            n = 2;
        }
        edit->insert(text.mid(i, n));
        i += n - 1;
    }
}

// Returns false without touching the widget when it is neither an edit nor an editable combo box,
// or when the edit is read-only. True means the text was typed, not that each character was
// accepted.
bool TypeIntoWidget(QWidget* w, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->isReadOnly()) {
            return false;
        }
        TypeInto(edit, value);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (!combo->isEditable() || combo->lineEdit() == nullptr) {
            return false;
        }
        TypeInto(combo->lineEdit(), value);
        return true;
    }
    return false;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button) {
    const QPointF global = w->mapToGlobal(QPointF(local));
    // A release leaves no button held, and a move is sent as plain hovering, so the button
    // argument is ignored for moves and drags are not imitated. Presses and double clicks report
    // their button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::NoButton
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), global,
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The widget that receives input at a point of a window (its viewport for lists and trees).
QWidget* InputTarget(QWidget* w, QPoint* local) {
    // Scroll areas take mouse input on their viewport, so the point is shifted into its
    // coordinates: with the viewport at (1, 1), point (10, 10) becomes (9, 9). Other widgets keep
    // the point unchanged.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        *local -= area->viewport()->pos();
        return area->viewport();
    }
    return w;
}

}  // namespace

// Disabled and hidden items count too; the input methods apply the stricter Usable test.
BOOL MJAutoDialog::HasItem(UINT id) const {
    return Item(m_dialog, id) != nullptr ? TRUE : FALSE;
}

CMJWindow* MJAutoDialog::FindControl(UINT id) const {
    CMJWindowImpl* impl = CMJWindowImpl::FromWidget(Item(m_dialog, id));
    return impl != nullptr ? impl->owner : nullptr;
}

BOOL MJAutoDialog::IsItemEnabled(UINT id) const {
    QWidget* w = Item(m_dialog, id);
    return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

BOOL MJAutoDialog::IsItemVisible(UINT id) const {
    QWidget* w = Item(m_dialog, id);
    QWidget* top = mjgui::WidgetOf(m_dialog);
    return w != nullptr && top != nullptr && w->isVisibleTo(top) ? TRUE : FALSE;
}

// An unknown id and an item without text both give an empty string; HasItem tells them apart.
std::string MJAutoDialog::GetItemText(UINT id) const {
    QWidget* w = Item(m_dialog, id);
    return w != nullptr ? mjgui::ToAnsi(mjgui::WidgetText(w)) : std::string();
}

BOOL MJAutoDialog::Type(UINT id, LPCSTR text) {
    QWidget* w = Item(m_dialog, id);
    if (!Usable(w, m_dialog)) {
        return FALSE;
    }
    return TypeIntoWidget(w, mjgui::FromAnsi(text)) ? TRUE : FALSE;
}

BOOL MJAutoDialog::Click(UINT id) {
    QWidget* w = Item(m_dialog, id);
    if (!Usable(w, m_dialog)) {
        return FALSE;
    }
    SendClick(w);
    return TRUE;
}

BOOL MJAutoDialog::SelectIndex(UINT id, int index) {
    QWidget* w = Item(m_dialog, id);
    if (!Usable(w, m_dialog)) {
        return FALSE;
    }
    // The bounds check also refuses -1, so a script cannot clear the selection this way.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= combo->count()) {
            return FALSE;
        }
        combo->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user.
        // It is emitted here even when the index was already current, as when a user picks the
        // same entry again.
        emit combo->activated(index);
        return TRUE;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < 0 || index >= list->count()) {
            return FALSE;
        }
        // A click on the row, as the user chooses it.
        list->scrollToItem(list->item(index));
        // visualItemRect is in viewport coordinates, so the row has to be scrolled into view
        // first; otherwise its centre could lie outside the viewport and the click would miss it.
        SendMouseClick(list->viewport(), list->visualItemRect(list->item(index)).center());
        return TRUE;
    }
    return FALSE;
}

// Compares whole ANSI strings, case included, and takes the first of equal entries; null is
// treated as the empty text. The position in GetEntries is the index SelectIndex expects, so both
// must walk the widget in the same order.
BOOL MJAutoDialog::SelectEntry(UINT id, LPCSTR text) {
    const std::vector<std::string> entries = GetEntries(id);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == (text != nullptr ? text : "")) {
            return SelectIndex(id, static_cast<int>(i));
        }
    }
    return FALSE;
}

std::vector<std::string> MJAutoDialog::GetEntries(UINT id) const {
    std::vector<std::string> out;
    QWidget* w = Item(m_dialog, id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) {
            out.push_back(mjgui::ToAnsi(combo->itemText(i)));
        }
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i) {
            out.push_back(mjgui::ToAnsi(list->item(i)->text()));
        }
    }
    return out;
}

BOOL MJAutoDialog::PressKey(int virtualKey) {
    QWidget* top = mjgui::WidgetOf(m_dialog);
    if (top == nullptr) {
        return FALSE;
    }
    // Codes other than these two pass through unchanged, which suits letters and digits because Qt
    // uses the same values: 'A' is 65 in both.
    Qt::Key key = virtualKey == 27   ? Qt::Key_Escape
                  : virtualKey == 13 ? Qt::Key_Return
                                     : static_cast<Qt::Key>(virtualKey);
    // The key goes to the widget with the focus inside the dialog, or to the dialog itself when
    // none has it. Qt offers a key the widget does not accept to its parents, so Escape can still
    // reach the dialog. The event carries no text; use Type to enter characters.
    QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    return TRUE;
}

void MJAutoDialog::ProcessEvents() {
    MJGuiProcessPendingEvents();
}

CMJDialog* MJAutoDialog::GetDialog() const {
    return dynamic_cast<CMJDialog*>(m_dialog);
}

void MJAutoDialog::End(int result) {
    // Does nothing when the window is not a CMJDialog, since GetDialog then gives null.
    if (CMJDialog* dialog = GetDialog()) {
        dialog->EndDialog(result);
    }
}

BOOL MJAutoDialog::Screenshot(LPCSTR path) const {
    return MJRenderWindowToPng(m_dialog, path);
}

BOOL MJRenderWindowToPng(CMJWindow* window, LPCSTR path) {
    QWidget* w = mjgui::WidgetOf(window);
    if (w == nullptr || path == nullptr) {
        return FALSE;
    }
    // A widget that was never shown may not have its style applied yet; grab then paints it
    // without needing it on screen.
    w->ensurePolished();
    const QPixmap pixmap = w->grab();
    return pixmap.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

namespace {

// One picture of a window and what is drawn over it, each piece at its offset from the
// window's top left; the picture grows to take in pieces that reach beyond the window.
struct PicturePiece {
    QPoint at;
    QPixmap pixmap;
};

BOOL SavePieces(const std::vector<PicturePiece>& pieces, LPCSTR path) {
    QRect bounds;
    for (const PicturePiece& piece : pieces) {
        // Uniting with the initial null rectangle gives the first piece's own rectangle. A 200 by
        // 100 window with a 100 by 60 piece at (150, 80) gives 250 by 140.
        bounds |= QRect(piece.at, piece.pixmap.size());
    }
    QImage picture(bounds.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Later pieces cover earlier ones, so the window must come first. Subtracting the top left
    // handles negative offsets: with a piece at x = -20, the window itself is drawn at x = 20.
    for (const PicturePiece& piece : pieces) {
        painter.drawPixmap(piece.at - bounds.topLeft(), piece.pixmap);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    return picture.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

}  // namespace

BOOL MJRenderWindowWithPopupsToPng(CMJWindow* window, LPCSTR path) {
    QWidget* w = mjgui::WidgetOf(window);
    if (w == nullptr || path == nullptr) {
        return FALSE;
    }
    w->ensurePolished();
    std::vector<PicturePiece> pieces{{QPoint(0, 0), w->grab()}};
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    for (QWidget* child : w->findChildren<QWidget*>()) {
        // Ordinary child widgets are already in the window's own grab. Only visible descendants
        // that are windows of their own, such as open popups, need a separate piece.
        if (!child->isWindow() || !child->isVisible()) {
            continue;
        }
        child->ensurePolished();
        pieces.push_back({child->mapToGlobal(QPoint(0, 0)) - origin, child->grab()});
    }
    return SavePieces(pieces, path);
}

BOOL MJRenderWindowWithMenuToPng(CMJWindow* window, CMJMenu* menu, int screenX, int screenY,
                                 LPCSTR path) {
    QWidget* w = mjgui::WidgetOf(window);
    QMenu* q = menu != nullptr ? menu->GetImpl()->menu.data() : nullptr;
    if (w == nullptr || q == nullptr || path == nullptr) {
        return FALSE;
    }
    w->ensurePolished();
    q->ensurePolished();
    // The menu need not be open, so it may not have been given its proper size yet.
    q->adjustSize();
    // Turns the menu's screen position into an offset from the window: with the window at (250,
    // 200), a menu at (300, 220) lands at (50, 20).
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    return SavePieces({{QPoint(0, 0), w->grab()}, {QPoint(screenX, screenY) - origin, q->grab()}},
                      path);
}

BOOL MJAutoMouse(CMJWindow* window, MJMouseAction action, int x, int y, BOOL rightButton) {
    QWidget* w = mjgui::ClientWidget(window);
    if (w == nullptr || !w->isEnabled()) {
        return FALSE;
    }
    QPoint local(x, y);
    // The event goes straight to this widget, with no search for a child under the point. The
    // QPointer becomes null if a handler deletes it, which the multi-step clicks below check
    // before each further event.
    QPointer<QWidget> target = InputTarget(w, &local);
    const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
    switch (action) {
        case MJMouseMove:
            SendMouse(target, QEvent::MouseMove, local, Qt::NoButton);
            break;
        case MJMouseDown:
            SendMouse(target, QEvent::MouseButtonPress, local, button);
            break;
        case MJMouseUp:
            SendMouse(target, QEvent::MouseButtonRelease, local, button);
            break;
        case MJMouseClick:
        case MJMouseDoubleClick:
            SendMouse(target, QEvent::MouseButtonPress, local, button);
            if (!target.isNull()) {
                SendMouse(target, QEvent::MouseButtonRelease, local, button);
            }
            // Follows Qt's order for a double click: press, release, double click, release. The
            // second press is replaced by the double click event, so handlers see a single click
            // first.
            if (action == MJMouseDoubleClick && !target.isNull()) {
                SendMouse(target, QEvent::MouseButtonDblClick, local, button);
                if (!target.isNull()) {
                    SendMouse(target, QEvent::MouseButtonRelease, local, button);
                }
            }
            break;
    }
    return TRUE;
}

// Sends to the window's own widget, whatever has the focus, unlike PressKey. TRUE means the key
// was sent, not that it was handled.
BOOL MJAutoKey(CMJWindow* window, int virtualKey) {
    QWidget* w = mjgui::WidgetOf(window);
    if (w == nullptr) {
        return FALSE;
    }
    Qt::Key key = static_cast<Qt::Key>(virtualKey);
    // These keys need translating because Qt numbers most of them differently: 40 means Down here
    // but is the left parenthesis in Qt.
    switch (virtualKey) {
        case 27:
            key = Qt::Key_Escape;
            break;
        case 13:
            key = Qt::Key_Return;
            break;
        case 9:
            key = Qt::Key_Tab;
            break;
        case 32:
            key = Qt::Key_Space;
            break;
        case 37:
            key = Qt::Key_Left;
            break;
        case 38:
            key = Qt::Key_Up;
            break;
        case 39:
            key = Qt::Key_Right;
            break;
        case 40:
            key = Qt::Key_Down;
            break;
        case 46:
            key = Qt::Key_Delete;
            break;
        default:
            break;
    }
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (!guard.isNull()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
    return TRUE;
}

BOOL MJAutoClick(CMJWindow* control) {
    QWidget* w = mjgui::WidgetOf(control);
    if (w == nullptr || !w->isEnabled() || !w->isVisibleTo(w->window())) {
        return FALSE;
    }
    SendClick(w);
    return TRUE;
}

// Unlike MJAutoDialog::Type, this does not require the control to be visible.
BOOL MJAutoType(CMJWindow* control, LPCSTR text) {
    QWidget* w = mjgui::WidgetOf(control);
    if (w == nullptr || !w->isEnabled()) {
        return FALSE;
    }
    return TypeIntoWidget(w, mjgui::FromAnsi(text)) ? TRUE : FALSE;
}

BOOL MJAutoActivate(CMJWindow* window, BOOL active) {
    QWidget* w = mjgui::WidgetOf(window);
    if (w == nullptr) {
        return FALSE;
    }
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    // Only the event is delivered, to the top-level window containing the widget; the window
    // system is not asked to change the active window.
    QCoreApplication::sendEvent(w->window(), &event);
    return TRUE;
}

BOOL MJRenderMenuToPng(CMJMenu* menu, LPCSTR path) {
    QMenu* q = menu != nullptr ? menu->GetImpl()->menu.data() : nullptr;
    if (q == nullptr || path == nullptr) {
        return FALSE;
    }
    q->ensurePolished();
    q->adjustSize();
    const QPixmap pixmap = q->grab();
    return pixmap.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}
