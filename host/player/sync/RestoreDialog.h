// Favorites > Restore Favorites...: the backups of the favorites file, newest first, with when
// each was replaced and how many favorites it holds; Restore puts the chosen one back (the
// favorites as they are now are kept as a backup first).
#pragma once

#include <QDialog>
#include <vector>

#include "cli/BackupCommands.h"
#include "favorites/FavoritesInterfaces.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class RestoreDialog : public QDialog {
public:
    RestoreDialog(IFavoritesManager* manager, QWidget* parent);

    QTreeWidget* List() const { return list_; }
    QPushButton* RestoreButton() const { return restore_; }
    // The backup chosen when the dialog was accepted, else 0.
    int Chosen() const { return chosen_; }

    // Runs the dialog over parent and restores what the user chose; the status line to show,
    // empty when nothing was restored. A failure is told in a message box.
    static QString Run(IFavoritesManager* manager, QWidget* parent);

private:
    std::vector<BackupEntry> backups_;
    QTreeWidget* list_;
    QPushButton* restore_;
    int chosen_ = 0;
};
