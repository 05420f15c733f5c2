// A bare QTreeWidget beside the tree benchmark's panel, filled with one item per node: what
// the tree control cost when it was built on one. Only the implementation includes Qt.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class ItemWidgetAnchor {
public:
    struct Child {
        std::string title;
        int image;
    };
    struct Folder {
        std::string folder;
        std::vector<Child> children;
    };

    // icons: an encoded strip of 16-pixel images, cut as the tree control cuts its image list.
    ItemWidgetAnchor(const unsigned char* icons, size_t size);
    ~ItemWidgetAnchor();

    // Clears the widget and adds every folder's item with its children's items, in one go.
    void Fill(const std::vector<Folder>& folders);
    int Nodes() const;

    // What the message loop does after a message: delivers the events Qt posted meanwhile
    // (the views' scroll bars, the repaint of the rows in sight).
    static void RunPostedEvents();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
