// The widget of list boxes. It behaves as a single-selection Windows list box: at most one row is
// selected, the user can move the selection but not clear it, and every change the user makes
// (mouse, keys, typing a prefix) reaches the control's observers once the new row is selected.
// A left click on the row that is selected already is reported too, as a list box does.
#pragma once

#include <QListWidget>

namespace mjgui {

class ListBoxWidget final : public QListWidget {
public:
    explicit ListBoxWidget(QWidget* parent = nullptr);

    // The selected row, -1 when none is (the current row may be another, or unselected).
    int SelectedRow() const;

    // While one exists, changes are the program's: nobody is notified, and the selection they
    // leave is what observers are taken to know.
    class Quiet {
    public:
        explicit Quiet(ListBoxWidget* list) : list_(list) { ++list_->quiet_; }
        ~Quiet() {
            if (--list_->quiet_ == 0) {
                list_->known_ = list_->SelectedRow();
            }
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        ListBoxWidget* list_;
    };

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Notify(int row);

    int quiet_ = 0;
    int known_ = -1;  // the selected row as observers last heard of it
};

}  // namespace mjgui
