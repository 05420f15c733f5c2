/*
 * Builds a list of the kept versions of the favorites file and puts the chosen one back. The
 * constructor reads the backups once and gives each row its backup number; the current row then
 * sets chosen_, which in turn enables the Restore button. A chosen_ of 0 stands for no choice. Run
 * shows the dialog, hands the accepted number to RestoreBackup and turns the outcome into a status
 * line or a message box.
 */
#include "sync/RestoreDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RestoreDialog::RestoreDialog(IFavoritesManager* manager, QWidget* parent)
    : QDialog(parent), backups_(Backups(manager)) {
    setWindowTitle(tr("Restore Favorites"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        backups_.empty()
            ? tr("No earlier version of your favorites has been kept yet. A version is kept "
                 "each time your favorites are saved or brought in from another computer.")
            : tr("Choose an earlier version of your favorites to put back. The favorites you "
                 "have now are kept as a version of their own first."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("backupList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({tr("Kept"), tr("Favorites"), tr("File")});
    const QLocale locale;
    for (const BackupEntry& backup : backups_) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, locale.toString(backup.time, QLocale::ShortFormat));
        // A negative count marks a file whose favorites could not be counted; its row can still be
        // chosen.
        row->setText(1, backup.favorites >= 0 ? QString::number(backup.favorites) : tr("damaged"));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(2, QFileInfo(backup.path).fileName());
        row->setToolTip(2, backup.path);
        row->setData(0, Qt::UserRole, backup.number);
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->setEnabled(!backups_.empty());
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    restore_ = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
    restore_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before the first row is made current below, so that this first selection already
    // sets chosen_ and enables Restore.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        chosen_ = current != nullptr ? current->data(0, Qt::UserRole).toInt() : 0;
        restore_->setEnabled(chosen_ != 0);
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (chosen_ != 0) {
            accept();
        }
    });
    // Cancel and Escape both end here; without the reset, Chosen would still give the row that was
    // highlighted.
    connect(this, &QDialog::rejected, this, [this] { chosen_ = 0; });
    if (!backups_.empty()) {
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    resize(560, 340);
}

QString RestoreDialog::Run(IFavoritesManager* manager, QWidget* parent) {
    RestoreDialog dialog(manager, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == 0) {
        return QString();
    }
    const CommandResult result = RestoreBackup(manager, dialog.Chosen());
    if (result.status != 0) {
        QMessageBox::warning(parent, tr("Restore Favorites"), result.error);
        return QString();
    }
    // The time comes from the list read before the restore. Backup numbers start at 1 and follow
    // the list's order, so number 3 is backups_[2].
    return tr("Favorites restored from the version kept %1")
        .arg(QLocale().toString(dialog.backups_[static_cast<size_t>(dialog.Chosen()) - 1].time,
                                QLocale::ShortFormat));
}
