#include "ui/FolderList.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidgetAction>
#include <algorithm>

namespace {

constexpr int kRowsInSight = 24;
constexpr int kWidestInCharacters = 48;
constexpr int kNarrowestInCharacters = 16;

}  // namespace

// The titles of a folder list, asked for only as rows are drawn.
class FolderList::TitlesModel final : public QAbstractListModel {
public:
    TitlesModel(Items items, QObject* parent)
        : QAbstractListModel(parent), items_(std::move(items)) {}
    const Items& ItemsShown() const { return items_; }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(items_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) {
            return {};
        }
        return items_[static_cast<size_t>(index.row())].first;
    }

private:
    const Items items_;
};

FolderList::FolderList(Items items, std::function<void(Favorite*)> choose, QWidget* parent)
    : QListView(parent),
      titles_(new TitlesModel(std::move(items), this)),
      choose_(std::move(choose)) {
    setModel(titles_);
    const Items& shown = titles_->ItemsShown();
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);  // the row under the pointer is highlighted, as in a menu
    setFocusPolicy(Qt::StrongFocus);
    if (!shown.empty()) {
        setCurrentIndex(model()->index(0, 0));
    }

    // Wide enough for the longest title up to a limit, counted in characters so that no title
    // needs to be measured; high enough for a screenful of rows.
    size_t longest = 0;
    for (const auto& item : shown) {
        longest = std::max(longest, static_cast<size_t>(item.first.size()));
    }
    const int characters =
        std::clamp(static_cast<int>(longest) + 2, kNarrowestInCharacters, kWidestInCharacters);
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 4);
    const int rows = std::min(Count(), kRowsInSight);
    setFixedSize(
        fontMetrics().averageCharWidth() * characters + verticalScrollBar()->sizeHint().width(),
        rowHeight * rows + 2 * frameWidth());
}

const FolderList::Items& FolderList::ItemsShown() const {
    return titles_->ItemsShown();
}

FolderList* FolderList::AddTo(QMenu* menu, Items items, std::function<void(Favorite*)> choose) {
    auto* list = new FolderList(std::move(items), std::move(choose));
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(list);  // the action owns the list from here
    menu->addAction(action);
    return list;
}

void FolderList::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index != currentIndex()) {
        setCurrentIndex(index);
    }
    QListView::mouseMoveEvent(event);
}

void FolderList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Choose(index);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void FolderList::Choose(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= Count()) {
        return;
    }
    Favorite* favorite = titles_->ItemsShown()[static_cast<size_t>(index.row())].second;
    // Every menu the list opened from closes first, as a chosen menu item closes them.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            menu->hide();
        }
    }
    if (choose_) {
        choose_(favorite);
    }
}
