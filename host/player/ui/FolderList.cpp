#include "ui/FolderList.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWidgetAction>
#include <algorithm>

namespace {

constexpr int kRowsInSight = 24;
constexpr int kWidestInCharacters = 48;
constexpr int kNarrowestInCharacters = 12;
constexpr size_t kTitlesMeasured = 64;
constexpr int kTextPadding = 18;
constexpr int kRowAir = 6;

// Rows drawn as a menu draws its items: the text set in from the left, a little air above
// and below, the highlight across the whole row.
class MenuLikeRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        const QString text = row.text;
        row.text.clear();
        const QWidget* widget = row.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
        const QRect area = row.rect.adjusted(kTextPadding, 0, -kTextPadding / 2, 0);
        painter->save();
        painter->setPen(row.palette.color((row.state & QStyle::State_Selected) != 0
                                              ? QPalette::HighlightedText
                                              : QPalette::Text));
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                          row.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + kTextPadding * 3 / 2, size.height() + kRowAir};
    }
};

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

    setItemDelegate(new MenuLikeRows(this));
    // Wide enough for the longest title up to a limit: the first titles measured, the others
    // counted in characters, so that a long folder needs no measuring of every title; high
    // enough for a screenful of rows.
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    int longest = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString& title = shown[i].first;
        longest = std::max(longest, static_cast<int>(title.size()));
        if (i < kTitlesMeasured) {
            widest = std::max(widest, metrics.horizontalAdvance(title));
        }
    }
    const int average = metrics.averageCharWidth();
    const int text = std::clamp(std::max(widest, average * longest),
                                average * kNarrowestInCharacters, average * kWidestInCharacters);
    const int rows = std::min(Count(), kRowsInSight);
    setFixedSize(text + 2 * kTextPadding + average * 2 + verticalScrollBar()->sizeHint().width(),
                 sizeHintForRow(0) * rows + 2 * frameWidth());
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

void FolderList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    // The menu holds the keyboard; its focus widget gets the keys, as its items would.
    setFocus(Qt::PopupFocusReason);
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
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Escape) {
        event->ignore();  // for the menu: back to the parent menu, or closed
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
