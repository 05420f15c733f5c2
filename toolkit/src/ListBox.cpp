// List boxes on QListWidget.
#include <QListWidget>

#include "Internal.h"
#include "SortedList.h"
#include "TemplateItems.h"
#include "WindowImpl.h"
#include "mjgui/ListBox.h"

namespace {

// Null without a widget or when the bound widget is not a list; every method below relies on this
// test.
QListWidget* ListOf(const CMJWindow* w) {
    return qobject_cast<QListWidget*>(mjgui::WidgetOf(w));
}

// Set while the program changes the selection, so that only the user's changes notify.
const char* const kQuietProperty = "mjQuiet";

}  // namespace

CMJListBox::CMJListBox() = default;
CMJListBox::~CMJListBox() = default;

BOOL CMJListBox::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height,
                        DWORD style) {
    mjgui::EnsureApplication();
    auto* list = new QListWidget;
    // The sort choice lives on the widget, where IsSorted reads it. A list that lacks the property
    // counts as unsorted.
    list->setProperty(mjgui::kSortedProperty, (style & MJLBS_SORT) != 0);
    return mjgui::CreateChild(this, list, id, parent, x, y, width, height, style);
}

void CMJListBox::OnAttached() {
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return;
    }
    // The list is the context object of both connections, so they end with it; they are also
    // stored with the window.
    auto& connections = m_window->connections;
    connections.push_back(
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this, list](int row) {
            // Changes made inside a Quiet scope stop here. The row is -1 when no row is current
            // any more.
            if (!list->property(kQuietProperty).toBool()) {
                mjgui::NotifyControl(this, MJCODE_LIST_SELCHANGE, row);
            }
        }));
    connections.push_back(QObject::connect(
        list, &QListWidget::itemDoubleClicked, list, [this, list](QListWidgetItem* item) {
            mjgui::NotifyControl(this, MJCODE_LIST_DBLCLK, list->row(item));
        }));
}

BOOL CMJListBox::IsSorted() const {
    QListWidget* list = ListOf(this);
    return list != nullptr && list->property(mjgui::kSortedProperty).toBool() ? TRUE : FALSE;
}

namespace {

// Marks the list for as long as the object lives, covering early returns too. Scopes must not be
// nested: the inner one's end would clear the flag while the outer one is still at work.
struct Quiet {
    explicit Quiet(QListWidget* l) : list(l) { list->setProperty(kQuietProperty, true); }
    ~Quiet() { list->setProperty(kQuietProperty, false); }
    QListWidget* list;
};

}  // namespace

int CMJListBox::AddString(LPCSTR text) {
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString entry = mjgui::FromAnsi(text);
    int index = list->count();
    if (IsSorted()) {
        // The position is worked out against the entries already present, so sorting holds only
        // while they are in order; InsertString does not look at the sort flag.
        index = mjgui::SortedPosition(list->count(), entry,
                                      [list](int i) { return list->item(i)->text(); });
    }
    const Quiet quiet(list);
    list->insertItem(index, entry);
    return index;
}

int CMJListBox::InsertString(int index, LPCSTR text) {
    QListWidget* list = ListOf(this);
    // With 3 entries, -1 and 3 both append, while 4 is an error.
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
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return FALSE;
    }
    // Removing the current row makes Qt choose another one, which would otherwise be reported as
    // the user's selection.
    const Quiet quiet(list);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list->takeItem(index);
    return TRUE;
}

void CMJListBox::RemoveAll() {
    if (QListWidget* list = ListOf(this)) {
        const Quiet quiet(list);
        list->clear();
    }
}

int CMJListBox::GetCount() const {
    QListWidget* list = ListOf(this);
    return list != nullptr ? list->count() : 0;
}

int CMJListBox::GetText(int index, LPSTR buffer, int size) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        // A failed read still leaves an empty string in a usable buffer.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return LB_ERR;
    }
    return mjgui::CopyAnsi(list->item(index)->text(), buffer, size);
}

int CMJListBox::GetTextLength(int index) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    // Counted in ANSI bytes, not characters, and without the NUL, so a buffer for GetText needs
    // one more.
    return mjgui::AnsiLength(list->item(index)->text());
}

BOOL CMJListBox::SetSelection(int index) {
    QListWidget* list = ListOf(this);
    // -1 is accepted and means no selection; anything lower or past the end fails without touching
    // the list.
    if (list == nullptr || index < -1 || index >= list->count()) {
        return FALSE;
    }
    const Quiet quiet(list);
    if (index < 0) {
        // Current row and selection are separate in Qt, so both are cleared.
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
    return TRUE;
}

int CMJListBox::GetSelection() const {
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QListWidgetItem* item = list->currentItem();
    // A row can be current without being selected, for instance after its selection is cleared,
    // and then counts as no selection.
    return item != nullptr && item->isSelected() ? list->row(item) : LB_ERR;
}

BOOL CMJListBox::GetItemRect(int index, RECT* rect) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || rect == nullptr || index < 0 || index >= list->count()) {
        return FALSE;
    }
    // Qt gives the rectangle relative to the viewport; the shift makes it relative to the list
    // widget. Right and bottom are exclusive: left 1 and width 100 give 101, where QRect::right()
    // would give 100.
    const QRect r = list->visualItemRect(list->item(index)).translated(list->viewport()->pos());
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

LRESULT CMJListBox::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_GETITEMRECT) {
        // The index travels in wParam and the address of the RECT to fill in lParam. Every other
        // message is answered with LB_ERR.
        return GetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam)) ? 1 : LB_ERR;
    }
    return LB_ERR;
}
