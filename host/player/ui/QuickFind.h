// Quick find: a box over every favorite. What is typed matches titles, folders and addresses
// as it is typed, whatever the case; each result shows its folder beside it. Enter plays the
// chosen favorite, Alt+Enter shows it in the panel, Escape closes the box.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "find/FavoriteIndex.h"

class Favorite;
class QLabel;
class QLineEdit;
class QTreeView;
class QuickFindResults;

class QuickFind final : public QDialog {
public:
    struct Actions {
        std::function<void(Favorite*)> play;
        std::function<void(Favorite*)> reveal;
    };

    QuickFind(QWidget* parent, FavoriteIndex index, Actions actions);
    ~QuickFind() override;

    QLineEdit* Box() const { return box_; }
    QTreeView* Results() const { return results_; }
    // The favorite Enter would take: the chosen result, else the first.
    Favorite* Chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& text);
    void Take(bool reveal);

    FavoriteIndex index_;
    Actions actions_;
    std::unique_ptr<QuickFindResults> model_;
    QLineEdit* box_;
    QTreeView* results_;
    QLabel* count_;
};
