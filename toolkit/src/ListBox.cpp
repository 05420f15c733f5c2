// List boxes on QListWidget.
#include "mjgui/ListBox.h"
#include "Internal.h"
#include "ListBoxWidget.h"
#include "SortedList.h"
#include "TemplateItems.h"
#include "WindowImpl.h"

namespace {

using mjgui::ListBoxWidget;

// Null when the control has no widget or one of another class, so callers test it. ListBoxWidget
// has no Q_OBJECT macro, hence dynamic_cast and not qobject_cast.
ListBoxWidget* ListOf(const CMJWindow* w) {
    return dynamic_cast<ListBoxWidget*>(mjgui::WidgetOf(w));
}

// Only the user's changes notify: every change the program makes runs quietly.
using Quiet = ListBoxWidget::Quiet;

}  // namespace

CMJListBox::CMJListBox() = default;
CMJListBox::~CMJListBox() = default;

BOOL CMJListBox::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                        DWORD style) {
    mjgui::EnsureApplication();
    auto* list = new ListBoxWidget;
    // The sort style lives on the widget as a property, which IsSorted reads back; the control
    // keeps no copy.
    list->setProperty(mjgui::kSortedProperty, (style & MJLBS_SORT) != 0);
    return mjgui::CreateChild(this, list, id, parent, x, y, width, height, style);
}

// Selection changes are reported by the widget itself (ListBoxWidget.h).
void CMJListBox::OnAttached() {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr) {
        return;
    }
    // Double clicks need a connection of their own and report the row of the item.
    m_window->connections.push_back(QObject::connect(
        list, &QListWidget::itemDoubleClicked, list, [this, list](QListWidgetItem* item) {
            mjgui::NotifyControl(this, MJCODE_LIST_DBLCLK, list->row(item));
        }));
}

BOOL CMJListBox::IsSorted() const {
    ListBoxWidget* list = ListOf(this);
    return list != nullptr && list->property(mjgui::kSortedProperty).toBool() ? TRUE : FALSE;
}

// Returns the row where the entry landed: its sorted position in a sorted list, otherwise the end.
int CMJListBox::AddString(LPCSTR text) {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString entry = mjgui::FromAnsi(text);
    int index = list->count();
    if (IsSorted()) {
        index = mjgui::SortedPosition(list->count(), entry,
                                      [list](int i) { return list->item(i)->text(); });
    }
    // Quiet also refreshes the row that observers are taken to know. If row 2 is selected and an
    // entry goes in above it, the selection is now row 3; with 2 still remembered, the user's next
    // move to row 2 would go unreported.
    const Quiet quiet(list);
    list->insertItem(index, entry);
    return index;
}

// The index is used as given, even in a sorted list. With three entries, 3 and any negative index
// append, and 4 fails with LB_ERR.
int CMJListBox::InsertString(int index, LPCSTR text) {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || index > list->count()) {
        return LB_ERR;
    }
    if (index < 0) {
        index = list->count();
    }
    const Quiet quiet(list);
    list->insertItem(index, mjgui::FromAnsi(text));
    return index;
}

BOOL CMJListBox::DeleteString(int index) {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return FALSE;
    }
    const Quiet quiet(list);
    // This has to be read before the removal, which shifts the rows and can move the selection.
    const bool wasSelected = list->SelectedRow() == index;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list->takeItem(index);
    // The view would select the next row; a list box is left without a selection.
    if (wasSelected) {
        list->clearSelection();
    }
    return TRUE;
}

void CMJListBox::RemoveAll() {
    if (ListBoxWidget* list = ListOf(this)) {
        // After the clear, Quiet remembers -1, so a later click on the row number selected before
        // is reported as new.
        const Quiet quiet(list);
        list->clear();
    }
}

// Without a widget the count is 0, unlike the text and selection calls, which return LB_ERR.
int CMJListBox::GetCount() const {
    ListBoxWidget* list = ListOf(this);
    return list != nullptr ? list->count() : 0;
}

int CMJListBox::GetText(int index, LPSTR buffer, int size) const {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        // On failure the caller still gets a terminated, empty string, provided there is room for
        // one byte.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return LB_ERR;
    }
    return mjgui::CopyAnsi(list->item(index)->text(), buffer, size);
}

// The length is in bytes of the ANSI form, not characters, and leaves out the NUL, so a buffer for
// GetText needs one byte more.
int CMJListBox::GetTextLength(int index) const {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    return mjgui::AnsiLength(list->item(index)->text());
}

// -1 clears the selection; anything lower, or beyond the last row, returns FALSE and changes
// nothing. Observers are not told.
BOOL CMJListBox::SetSelection(int index) {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || index < -1 || index >= list->count()) {
        return FALSE;
    }
    const Quiet quiet(list);
    if (index < 0) {
        // Qt keeps the current row and the selection apart, so both are reset.
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
    return TRUE;
}

int CMJListBox::GetSelection() const {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    // The current row of a list that has just taken the focus is often not selected.
    const int row = list->SelectedRow();
    return row >= 0 ? row : LB_ERR;
}

BOOL CMJListBox::GetItemRect(int index, RECT* rect) const {
    ListBoxWidget* list = ListOf(this);
    if (list == nullptr || rect == nullptr || index < 0 || index >= list->count()) {
        return FALSE;
    }
    // visualItemRect is relative to the viewport, so the viewport's offset is added to make it
    // relative to the list. Right and bottom are exclusive, as RECT expects: an item at (0, 20)
    // sized 100 by 16, with the viewport at (1, 1), gives {1, 21, 101, 37}.
    const QRect r = list->visualItemRect(list->item(index)).translated(list->viewport()->pos());
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

// Only LB_GETITEMRECT is handled, with the row in wParam and a RECT pointer in lParam. A bad row,
// a null pointer and other messages all give LB_ERR.
LRESULT CMJListBox::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_GETITEMRECT) {
        return GetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam)) ? 1 : LB_ERR;
    }
    return LB_ERR;
}
