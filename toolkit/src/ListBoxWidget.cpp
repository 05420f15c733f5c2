#include "ListBoxWidget.h"

#include <QMouseEvent>

#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Event.h"

namespace mjgui {

namespace {

bool IsMouse(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

}  // namespace

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBoxWidget::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // A click below the last row leaves the selection as it is.
    if (!index.isValid() && event != nullptr && IsMouse(event->type())) {
        return QItemSelectionModel::NoUpdate;
    }
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Ctrl+click and Ctrl+Space would clear the selection; a list box keeps its row selected.
    if (index.isValid() &&
        (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))) {
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return command;
}

void ListBoxWidget::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    QListWidget::selectionChanged(selected, deselected);
    // A mouse press makes the row current before it selects it; observers hear of the new row
    // only once it is selected, so that asking for the selection then gives that row.
    const int row = SelectedRow();
    if (quiet_ > 0 || row == known_) {
        return;
    }
    known_ = row;
    Notify(row);
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    const int before = SelectedRow();
    const QModelIndex hit = indexAt(event->position().toPoint());
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && quiet_ == 0 && hit.isValid() && hit.row() == before &&
        SelectedRow() == before) {
        Notify(before);
    }
}

void ListBoxWidget::Notify(int row) {
    // The control may have let go of its widget inside an earlier notification.
    if (CMJWindowImpl* impl = CMJWindowImpl::FromWidget(this)) {
        NotifyControl(impl->owner, MJCODE_LIST_SELCHANGE, row);
    }
}

}  // namespace mjgui
