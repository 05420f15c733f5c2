// Drop-down lists on QComboBox.
#include <QComboBox>
#include <QLineEdit>

#include "ByteLimit.h"
#include "Internal.h"
#include "SortedList.h"
#include "TemplateItems.h"
#include "WindowImpl.h"
#include "mjgui/PopupList.h"

namespace {
// Gives null when the window has no widget or one of another type, so callers must test the
// result.
QComboBox* ComboOf(const CMJWindow* w) {
    return qobject_cast<QComboBox*>(mjgui::WidgetOf(w));
}
}  // namespace

XMJPopupList::XMJPopupList() = default;
XMJPopupList::~XMJPopupList() = default;

void XMJPopupList::OnAttached() {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr) {
        return;
    }
    auto& connections = m_window->connections;
    // Qt emits activated for choices made by the user, not for index changes made by code, so
    // SetSelection sends no notice.
    connections.push_back(QObject::connect(combo, &QComboBox::activated, combo, [this] {
        mjgui::NotifyControl(this, MJCODE_LIST_SELCHANGE);
    }));
    // The line edit exists only in an editable combo; a plain drop-down list sends no edit change.
    if (QLineEdit* edit = combo->lineEdit()) {
        connections.push_back(
            QObject::connect(edit, &QLineEdit::textEdited, edit, [this, combo, edit] {
                // Typing leaves no entry selected, whatever was selected before.
                if (combo->currentIndex() != -1) {
                    // Saved first because setting the index to -1 empties the edit field. Text and
                    // cursor are put back afterwards, so the user goes on typing at the same
                    // place.
                    const QString text = edit->text();
                    const int cursor = edit->cursorPosition();
                    const QSignalBlocker block(combo);
                    combo->setCurrentIndex(-1);
                    // setText does not emit textEdited, so this handler is not entered again.
                    edit->setText(text);
                    edit->setCursorPosition(cursor);
                }
                mjgui::NotifyControl(this, MJCODE_EDIT_CHANGE);
            }));
    }
}

// Returns the index where the entry landed: the end, or in a sorted list the place SortedPosition
// finds. Adding "Banana" to a sorted "apple", "pear" returns 1.
int XMJPopupList::AddString(LPCSTR text) {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr) {
        return -1;
    }
    const QString entry = mjgui::FromAnsi(text);
    int index = combo->count();
    if (combo->property(mjgui::kSortedProperty).toBool()) {
        index = mjgui::SortedPosition(combo->count(), entry,
                                      [combo](int i) { return combo->itemText(i); });
    }
    const QSignalBlocker block(combo);
    const QString typed = combo->isEditable() ? combo->currentText() : QString();
    // Saved because Qt may select the first item put into an empty combo. With entry 2 selected,
    // an insert at 1 moves the selection to 3, while an insert at 5 leaves it at 2.
    const int selected = combo->currentIndex();
    combo->insertItem(index, entry);
    // Inserting must not change the selection or the typed text.
    combo->setCurrentIndex(selected >= index && selected >= 0 ? selected + 1 : selected);
    // Without a selection the text is the user's own typing, which the insert or the index change
    // may have replaced.
    if (combo->isEditable() && combo->currentIndex() == -1) {
        combo->setEditText(typed);
    }
    return index;
}

BOOL XMJPopupList::DeleteString(int index) {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return FALSE;
    }
    const QSignalBlocker block(combo);
    combo->removeItem(index);
    return TRUE;
}

void XMJPopupList::RemoveAll() {
    if (QComboBox* combo = ComboOf(this)) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
}

int XMJPopupList::GetCount() const {
    QComboBox* combo = ComboOf(this);
    return combo != nullptr ? combo->count() : 0;
}

// Compares whole entries, ignoring case, and returns the first of several equal ones. Null text
// matches nothing.
int XMJPopupList::GetStringIndex(LPCSTR text) const {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr || text == nullptr) {
        return -1;
    }
    const QString wanted = mjgui::FromAnsi(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (QString::compare(combo->itemText(i), wanted, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// A bad index still empties the buffer, so a caller that ignores the -1 does not read old
// contents.
int XMJPopupList::GetString(int index, LPSTR buffer, int size) const {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return -1;
    }
    return mjgui::CopyAnsi(combo->itemText(index), buffer, size);
}

// An index of -1 is valid and clears the selection; with three entries the accepted range is -1 to
// 2.
BOOL XMJPopupList::SetSelection(int index) {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr || index < -1 || index >= combo->count()) {
        return FALSE;
    }
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
    return TRUE;
}

int XMJPopupList::GetSelection() const {
    QComboBox* combo = ComboOf(this);
    return combo != nullptr ? combo->currentIndex() : -1;
}

// An editable combo takes any text and ends with no entry selected, even when the text equals one.
// A plain list can show only its entries, so unknown text clears the selection.
void XMJPopupList::SetText(LPCSTR text) {
    QComboBox* combo = ComboOf(this);
    if (combo == nullptr) {
        return;
    }
    const QSignalBlocker block(combo);
    if (combo->isEditable()) {
        // Must come before setEditText, since clearing the index also empties the edit field.
        combo->setCurrentIndex(-1);
        combo->setEditText(mjgui::FromAnsi(text));
    } else {
        combo->setCurrentIndex(GetStringIndex(text));
    }
}

int XMJPopupList::GetText(LPSTR buffer, int size) const {
    QComboBox* combo = ComboOf(this);
    return mjgui::CopyAnsi(combo != nullptr ? combo->currentText() : QString(), buffer, size);
}

void XMJPopupList::SetLimit(int maxBytes) {
    if (QComboBox* combo = ComboOf(this)) {
        mjgui::SetByteLimit(combo->lineEdit(), maxBytes);
    }
}

BOOL XMJPopupList::IsEditable() const {
    QComboBox* combo = ComboOf(this);
    return combo != nullptr && combo->isEditable() ? TRUE : FALSE;
}

CMJPopupList::CMJPopupList() = default;
CMJPopupList::~CMJPopupList() = default;

BOOL CMJPopupList::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                          DWORD style) {
    mjgui::EnsureApplication();
    auto* combo = new QComboBox;
    combo->setEditable((style & 0x3) == MJCBS_DROPDOWN);
    // Otherwise pressing Enter in the edit field would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // AddString reads this property to choose where a new entry goes.
    combo->setProperty(mjgui::kSortedProperty, (style & MJCBS_SORT) != 0);
    if (combo->isEditable()) {
        // Qt gives an editable combo a completer, which would fill in text the user did not type.
        combo->setCompleter(nullptr);
        combo->setEditText(QString());
    }
    return mjgui::CreateChild(this, combo, id, parent, x, y, width, height, style);
}
