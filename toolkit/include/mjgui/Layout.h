// Constraint layout: keeps child rectangles attached to the edges of a container as it is
// resized.
//
// Each item is added with its rectangle in the coordinates of the layout's reference
// rectangle (SetContainerRect; without one, the container's rectangle when the first item is
// added). ConstrainItems asks the container for its current rectangle and places every item so
// that the distances its flags name stay what they were in the reference:
//
//   MJLAYOUT_FILL    all four distances: the item grows and shrinks with the container
//   MJLAYOUT_LEFT    the left edge's distance to the container's left (the default)
//   MJLAYOUT_RIGHT   the right edge's distance to the right; with LEFT the width stretches
//   MJLAYOUT_BOTTOM  the bottom edge's distance to the bottom, height kept (default: top)
//
// So 0x1101 (FILL|BOTTOM|LEFT) keeps a view filling the area above a bottom row, 0x1001 keeps a
// button at the bottom left and 0x1010 a button at the bottom right. A rectangle never gets a
// negative width or height.
#pragma once

#include <vector>

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;

inline constexpr DWORD MJLAYOUT_LEFT = 0x0001;
inline constexpr DWORD MJLAYOUT_RIGHT = 0x0010;
inline constexpr DWORD MJLAYOUT_FILL = 0x0100;
inline constexpr DWORD MJLAYOUT_BOTTOM = 0x1000;

// What the layout is kept inside.
class MJLayoutContainer {
public:
    virtual BOOL GetContainerRect(RECT* rect) = 0;

protected:
    ~MJLayoutContainer() = default;
};

// What the layout moves and sizes.
class MJLayoutItem {
public:
    virtual void SetItemRect(const RECT& rect) = 0;

protected:
    ~MJLayoutItem() = default;
};

// A layout item that moves a toolkit window.
class MJGUI_API MJWindowLayoutItem : public MJLayoutItem {
public:
    explicit MJWindowLayoutItem(CMJWindow* window) : m_window(window) {}
    void SetItemRect(const RECT& rect) override;

private:
    CMJWindow* m_window;
};

class MJGUI_API CMJConstraintLayoutMgr {
public:
    explicit CMJConstraintLayoutMgr(MJLayoutContainer* container);
    ~CMJConstraintLayoutMgr();
    CMJConstraintLayoutMgr(const CMJConstraintLayoutMgr&) = delete;
    CMJConstraintLayoutMgr& operator=(const CMJConstraintLayoutMgr&) = delete;

    void SetContainerRect(const RECT& reference);
    // Items are not owned. Adding an item again replaces its flags and rectangle.
    BOOL AddItem(MJLayoutItem* item, DWORD flags, const RECT& rect);
    BOOL RemoveItem(MJLayoutItem* item);
    void RemoveAll();
    int GetItemCount() const;
    // Places every item for the container's current rectangle. FALSE when the container
    // gives none.
    BOOL ConstrainItems();
    // The rectangle ConstrainItems gives an item for a container rectangle (no item moved).
    static RECT Constrain(const RECT& reference, const RECT& itemRect, DWORD flags,
                          const RECT& container);

private:
    struct Entry {
        MJLayoutItem* item;
        DWORD flags;
        RECT rect;
    };
    MJLayoutContainer* m_container;
    RECT m_reference;
    bool m_hasReference;
    std::vector<Entry> m_items;
};
