/*
 * Fills a Qt tree widget with folders and their children, two levels deep, and counts the nodes.
 * The constructor cuts the icon strip once; each fill then picks icons by index. A QApplication
 * must exist before construction.
 */
#include "ItemWidgetAnchor.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

struct ItemWidgetAnchor::Parts {
    QTreeWidget widget;
    std::vector<QIcon> icons;
};

ItemWidgetAnchor::ItemWidgetAnchor(const unsigned char* icons, size_t size)
    : parts_(std::make_unique<Parts>()) {
    QPixmap strip;
    strip.loadFromData(icons, static_cast<unsigned>(size));
    // Only whole cells count: a 40-pixel strip gives icons at 0 and 16, and one that fails to
    // decode has width 0 and gives none.
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        parts_->icons.emplace_back(strip.copy(x, 0, 16, 16));
    }
    parts_->widget.setHeaderHidden(true);
    parts_->widget.setUniformRowHeights(true);
    parts_->widget.resize(164, 176);
    parts_->widget.show();
}

// Defined here because unique_ptr needs the complete Parts to delete it.
ItemWidgetAnchor::~ItemWidgetAnchor() = default;

void ItemWidgetAnchor::Fill(const std::vector<Folder>& folders) {
    QTreeWidget& widget = parts_->widget;
    auto icon = [this](int image) {
        return image >= 0 && static_cast<size_t>(image) < parts_->icons.size()
                   ? parts_->icons[static_cast<size_t>(image)]
                   : QIcon();
    };
    widget.setUpdatesEnabled(false);
    widget.clear();
    QList<QTreeWidgetItem*> items;
    for (const Folder& folder : folders) {
        auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(folder.folder)));
        item->setIcon(0, icon(42));
        for (const Child& child : folder.children) {
            auto* leaf = new QTreeWidgetItem(QStringList(QString::fromStdString(child.title)));
            leaf->setIcon(0, icon(child.image));
            item->addChild(leaf);
        }
        items.push_back(item);
    }
    // The widget owns the items from here on, and the next clear() deletes them.
    widget.addTopLevelItems(items);
    widget.setUpdatesEnabled(true);
    RunPostedEvents();
}

// Fill nests no deeper than this counts: 2 folders of 3 children give 2 + 6 = 8.
int ItemWidgetAnchor::Nodes() const {
    const QTreeWidget& widget = parts_->widget;
    int count = widget.topLevelItemCount();
    for (int i = 0; i < widget.topLevelItemCount(); ++i) {
        count += widget.topLevelItem(i)->childCount();
    }
    return count;
}

void ItemWidgetAnchor::RunPostedEvents() {
    QCoreApplication::sendPostedEvents();
}
