/*
 * Shows the matches of a FavoriteIndex in a list under a search box and hands the chosen favorite
 * to one of two actions. Each change of the text goes through Search(), which gives the model the
 * matching positions and selects the first row. The keyboard focus stays in the box, so an event
 * filter on it turns Enter into Take() and passes the moving keys to the list. Take() closes the
 * dialog first and then runs the action.
 */
#include "ui/QuickFind.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "favorites/Favorite.h"
#include "mjgui/HostBridge.h"

// The results as rows of two columns, the title and the folder; texts are read from the
// favorites as rows are shown.
class QuickFindResults final : public QAbstractTableModel {
public:
    // Only a reference is kept, so the index must outlive this model.
    explicit QuickFindResults(const FavoriteIndex& index) : index_(index) {}

    // The reset makes an attached view drop its current row, so Search() has to choose one again
    // afterwards.
    void Show(const std::vector<int>& matches) {
        beginResetModel();
        matches_ = matches;
        endResetModel();
    }
    // Turns a row into a position in the index and then into a favorite. Rows outside the matches
    // give null, and so does row 0 when nothing matched.
    Favorite* FavoriteAt(int row) const {
        return row >= 0 && row < static_cast<int>(matches_.size())
                   ? index_.FavoriteAt(matches_[static_cast<size_t>(row)])
                   : nullptr;
    }

    // A valid parent means a row's children, and a flat table has none.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(matches_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        const Favorite* favorite = FavoriteAt(index.row());
        if (favorite == nullptr) {
            return QVariant();
        }
        return MJTextFromAnsi(index.column() == 0 ? favorite->title.Text()
                                                  : favorite->folder.Text());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return QVariant();
        }
        return section == 0 ? QuickFind::tr("Title") : QuickFind::tr("Folder");
    }

private:
    const FavoriteIndex& index_;
    std::vector<int> matches_;
};

QuickFind::QuickFind(QWidget* parent, FavoriteIndex index, Actions actions)
    : QDialog(parent), index_(std::move(index)), actions_(std::move(actions)) {
    setWindowTitle(tr("Find Favorite"));
    setObjectName(QStringLiteral("quickFind"));
    // The model must refer to the member, since the parameter has been moved from by now.
    model_ = std::make_unique<QuickFindResults>(index_);

    box_ = new QLineEdit(this);
    box_->setPlaceholderText(tr("Type part of a title, folder or address"));
    box_->setClearButtonEnabled(true);
    results_ = new QTreeView(this);
    results_->setModel(model_.get());
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);  // rows are measured once, not one by one
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setFocusPolicy(Qt::NoFocus);  // typing stays in the box
    results_->header()->setStretchLastSection(false);
    results_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    results_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    results_->header()->resizeSection(1, 160);
    count_ = new QLabel(this);
    auto* hint = new QLabel(tr("Enter plays · Alt+Enter shows in the panel · Esc closes"), this);
    hint->setEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(box_);
    column->addWidget(results_, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(count_);
    footer->addStretch(1);
    footer->addWidget(hint);
    column->addLayout(footer);
    resize(600, 400);

    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    // The first press of a double click has already made its row current, so Take() finds it
    // through Chosen().
    connect(results_, &QAbstractItemView::doubleClicked, this, [this] { Take(false); });
    box_->installEventFilter(this);
    // Setting up the box emits no textChanged, so the first rows and count are asked for here.
    Search(QString());
}

// Defined here, where QuickFindResults is a complete type, as deleting it through unique_ptr
// requires. Members go in reverse order of declaration, so the model is destroyed before the index
// it refers to.
QuickFind::~QuickFind() = default;

void QuickFind::Search(const QString& text) {
    const std::vector<int>& matches = index_.Find(text);
    model_->Show(matches);
    // With the first match current, Enter works without touching the arrow keys, and the arrows
    // start from the top.
    if (!matches.empty()) {
        results_->setCurrentIndex(model_->index(0, 0));
    }
    // An empty box shows the size of the whole index, any other text the number of matches.
    count_->setText(text.isEmpty() ? tr("%n favorite(s)", nullptr, index_.Size())
                                   : tr("%n found", nullptr, static_cast<int>(matches.size())));
}

Favorite* QuickFind::Chosen() const {
    const QModelIndex current = results_->currentIndex();
    // Without a current row this asks for row 0, which is null in an empty list.
    return model_->FavoriteAt(current.isValid() ? current.row() : 0);
}

void QuickFind::Take(bool reveal) {
    Favorite* favorite = Chosen();
    // With nothing to take, Enter leaves the dialog open.
    if (favorite == nullptr) {
        return;
    }
    // The favorite was fetched before closing, and the action runs once the dialog is hidden.
    accept();
    const auto& action = reveal ? actions_.reveal : actions_.play;
    // Calling an empty std::function would throw, so an action left unset only closes the dialog.
    if (action) {
        action(favorite);
    }
}

bool QuickFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Take((key->modifiers() & Qt::AltModifier) != 0);
            // Returning true ends the event here, so neither the box nor the dialog handles Enter
            // a second time.
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves while typing goes on in the box.
            QCoreApplication::sendEvent(results_, event);
            return true;
        // Ordinary typing takes this way to the box, and Escape goes on to the dialog, which
        // closes on it.
        default:
            return QDialog::eventFilter(watched, event);
    }
}
