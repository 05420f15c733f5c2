// Scripted answers to running dialogs, and rendering windows to PNG files.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>

#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Automation.h"
#include "mjgui/Dialog.h"
#include "mjgui/Gui.h"

namespace {

QWidget* Item(const CMJDialog* dialog, UINT id) {
    return CMJWindowImpl::FindItem(mjgui::WidgetOf(dialog), id);
}

bool Usable(const QWidget* item, const CMJDialog* dialog) {
    QWidget* top = mjgui::WidgetOf(dialog);
    return item != nullptr && item->isEnabled() && top != nullptr && item->isVisibleTo(top);
}

void SendClick(QWidget* w) {
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(local);
    QPointer<QWidget> guard(w);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (guard.isNull()) {
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (text.isEmpty()) {
        edit->del();
        if (!edit->text().isEmpty()) {
            edit->clear();
        }
        // Clearing through the control counts as an edit.
        emit edit->textEdited(edit->text());
        return;
    }
    edit->insert(text);
}

}  // namespace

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

std::string MJAutoDialog::GetItemText(UINT id) const {
    QWidget* w = Item(m_dialog, id);
    return w != nullptr ? mjgui::ToAnsi(mjgui::WidgetText(w)) : std::string();
}

BOOL MJAutoDialog::Type(UINT id, LPCSTR text) {
    QWidget* w = Item(m_dialog, id);
    if (!Usable(w, m_dialog)) {
        return FALSE;
    }
    const QString value = mjgui::FromAnsi(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->isReadOnly()) {
            return FALSE;
        }
        TypeInto(edit, value);
        return TRUE;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (!combo->isEditable() || combo->lineEdit() == nullptr) {
            return FALSE;
        }
        TypeInto(combo->lineEdit(), value);
        return TRUE;
    }
    return FALSE;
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
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= combo->count()) {
            return FALSE;
        }
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return TRUE;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < 0 || index >= list->count()) {
            return FALSE;
        }
        list->setCurrentRow(index);
        return TRUE;
    }
    return FALSE;
}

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
    Qt::Key key = virtualKey == 27   ? Qt::Key_Escape
                  : virtualKey == 13 ? Qt::Key_Return
                                     : static_cast<Qt::Key>(virtualKey);
    QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    return TRUE;
}

void MJAutoDialog::ProcessEvents() {
    MJGuiProcessPendingEvents();
}

void MJAutoDialog::End(int result) {
    m_dialog->EndDialog(result);
}

BOOL MJAutoDialog::Screenshot(LPCSTR path) const {
    return MJRenderWindowToPng(m_dialog, path);
}

BOOL MJRenderWindowToPng(CMJWindow* window, LPCSTR path) {
    QWidget* w = mjgui::WidgetOf(window);
    if (w == nullptr || path == nullptr) {
        return FALSE;
    }
    w->ensurePolished();
    const QPixmap pixmap = w->grab();
    return pixmap.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}
