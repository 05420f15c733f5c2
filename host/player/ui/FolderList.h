// A long folder's favorites as one scrolling list inside the folder's submenu. Qt's menu
// measures and shapes the text of every item before it shows; a list view of uniform rows
// draws only the rows in sight, so a folder of thousands opens as fast as one of twenty.
// The list takes the keys while its menu is open: the arrows move, Return chooses; a click on a
// row chooses it too, and choosing closes the menus.
#pragma once

#include <QListView>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Favorite;
class QMenu;

class FolderList final : public QListView {
public:
    using Items = std::vector<std::pair<QString, Favorite*>>;
    FolderList(Items items, std::function<void(Favorite*)> choose, QWidget* parent = nullptr);

    int Count() const { return static_cast<int>(ItemsShown().size()); }
    const Items& ItemsShown() const;

    // Adds a list of the items to menu as its one entry.
    static FolderList* AddTo(QMenu* menu, Items items, std::function<void(Favorite*)> choose);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(const QModelIndex& index);

    class TitlesModel;
    TitlesModel* titles_;  // a child of the list
    std::function<void(Favorite*)> choose_;
};
