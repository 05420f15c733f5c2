// The layout of a panel's children: each child's geometry interface and control interface by
// child identifier, the constraint layout manager that keeps them attached to the panel's
// edges, and the layout mode the layout was built for.
#pragma once

#include <functional>

#include "favorites/PanelInterfaces.h"
#include "mjgui/Layout.h"
#include "support/IdMap.h"

class PanelLayout {
public:
    // container answers the rectangle the children are kept in (the panel's ILayoutContainer).
    PanelLayout(ILayoutContainer* container, LONG mode);
    ~PanelLayout();
    PanelLayout(const PanelLayout&) = delete;
    PanelLayout& operator=(const PanelLayout&) = delete;

    LONG Mode() const { return mode_; }
    void SetMode(LONG mode) { mode_ = mode; }

    // The reference rectangle the items' rectangles are given in.
    void SetContainerRect(const RECT& rect) { manager_.SetContainerRect(rect); }
    // Keeps the pair (one reference each) under id, replacing an earlier entry, and gives the
    // item to the layout manager with its flags and rectangle.
    void AddItem(DWORD id, ILayoutItem* item, IPanelControl* control, DWORD flags,
                 const RECT& rect);
    // Places every item for the container's current rectangle.
    void ConstrainItems() { manager_.ConstrainItems(); }

    ILayoutItem* FindItem(DWORD id) const;
    // Each pair in map order.
    void ForEach(const std::function<void(ILayoutItem*, IPanelControl*)>& visit) const;
    void ShowAll(LONG flag) const;
    // Moves every item by (dx, dy) through its geometry interface.
    void MoveAllBy(LONG dx, LONG dy) const;
    // Releases every pair after hiding its control, and empties the layout manager.
    void Clear();

private:
    // A pair of the map; it is also what the layout manager moves.
    struct Entry final : MJLayoutItem {
        ILayoutItem* item = nullptr;
        IPanelControl* control = nullptr;
        void SetItemRect(const RECT& rect) override { item->SetRect(&rect); }
    };
    // The layout manager's view of the panel's container interface.
    struct Container final : MJLayoutContainer {
        explicit Container(ILayoutContainer* c) : container(c) {}
        BOOL GetContainerRect(RECT* rect) override {
            return container->GetRect(rect) == S_OK ? TRUE : FALSE;
        }
        ILayoutContainer* container;
    };

    static void Release(Entry* entry);

    Container container_;
    CMJConstraintLayoutMgr manager_;
    IdMap entries_;  // child identifier -> Entry*
    LONG mode_;
};
