/*
 * Keeps items at fixed distances from chosen edges of a container as it changes size. Each item is
 * stored with the rectangle it had inside a reference rectangle; ConstrainItems reads the
 * container's present rectangle, computes every item's new place from those stored values and
 * passes it to SetItemRect. Results are never written back, so repeated resizing does not add up
 * rounding or clamping errors.
 */
#include "mjgui/Layout.h"

#include <algorithm>

#include "mjgui/Window.h"

void MJWindowLayoutItem::SetItemRect(const RECT& rect) {
    if (m_window != nullptr) {
        m_window->Move(rect.left, rect.top);
        m_window->SetSize(rect.right - rect.left, rect.bottom - rect.top);
    }
}

CMJConstraintLayoutMgr::CMJConstraintLayoutMgr(MJLayoutContainer* container)
    : m_container(container), m_reference{0, 0, 0, 0}, m_hasReference(false) {}

CMJConstraintLayoutMgr::~CMJConstraintLayoutMgr() = default;

void CMJConstraintLayoutMgr::SetContainerRect(const RECT& reference) {
    m_reference = reference;
    m_hasReference = true;
}

BOOL CMJConstraintLayoutMgr::AddItem(MJLayoutItem* item, DWORD flags, const RECT& rect) {
    if (item == nullptr) {
        return FALSE;
    }
    // The first successful query fixes the reference for later items too, unless SetContainerRect
    // has set one. A failed query is tried again at the next add.
    if (!m_hasReference && m_container != nullptr && m_container->GetContainerRect(&m_reference)) {
        m_hasReference = true;
    }
    // Adding a known item replaces its flags and rectangle, so an item is never placed twice in
    // one pass.
    for (Entry& e : m_items) {
        if (e.item == item) {
            e.flags = flags;
            e.rect = rect;
            return TRUE;
        }
    }
    m_items.push_back({item, flags, rect});
    return TRUE;
}

BOOL CMJConstraintLayoutMgr::RemoveItem(MJLayoutItem* item) {
    const auto before = m_items.size();
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [item](const Entry& e) { return e.item == item; }),
                  m_items.end());
    return m_items.size() != before ? TRUE : FALSE;
}

void CMJConstraintLayoutMgr::RemoveAll() {
    m_items.clear();
}

int CMJConstraintLayoutMgr::GetItemCount() const {
    return static_cast<int>(m_items.size());
}

RECT CMJConstraintLayoutMgr::Constrain(const RECT& reference, const RECT& r, DWORD flags,
                                       const RECT& c) {
    // Take reference 0,0,200,100, item 150,70,190,90 and container 0,0,300,150. With right and
    // bottom flags the item keeps 10 to both edges and becomes 250,120,290,140; with left and
    // right flags it stretches to 150 through 290.
    const LONG width = r.right - r.left;
    const LONG height = r.bottom - r.top;
    const LONG toLeft = r.left - reference.left;
    const LONG toRight = reference.right - r.right;
    const LONG toTop = r.top - reference.top;
    const LONG toBottom = reference.bottom - r.bottom;
    const bool fill = (flags & MJLAYOUT_FILL) != 0;
    const bool left = (flags & MJLAYOUT_LEFT) != 0;
    const bool right = (flags & MJLAYOUT_RIGHT) != 0;
    RECT out;
    if (fill || (left && right)) {
        out.left = c.left + toLeft;
        out.right = c.right - toRight;
    } else if (right) {
        out.right = c.right - toRight;
        out.left = out.right - width;
    } else {
        out.left = c.left + toLeft;
        out.right = out.left + width;
    }
    // Vertically only the fill flag stretches; otherwise the height is kept and the item follows
    // the top or the bottom.
    if (fill) {
        out.top = c.top + toTop;
        out.bottom = c.bottom - toBottom;
    } else if (flags & MJLAYOUT_BOTTOM) {
        out.bottom = c.bottom - toBottom;
        out.top = out.bottom - height;
    } else {
        out.top = c.top + toTop;
        out.bottom = out.top + height;
    }
    // A container smaller than the margins would turn a stretched item inside out. The left and
    // top edges stay and the size becomes zero: left 10 and right 5 give right 10.
    out.right = std::max(out.right, out.left);
    out.bottom = std::max(out.bottom, out.top);
    return out;
}

BOOL CMJConstraintLayoutMgr::ConstrainItems() {
    RECT container;
    if (m_container == nullptr || !m_container->GetContainerRect(&container)) {
        return FALSE;
    }
    // Without a reference the container stands for itself, so items get their stored rectangles
    // back.
    const RECT reference = m_hasReference ? m_reference : container;
    // Copy: an item may remove itself from the layout while it is being placed.
    const std::vector<Entry> items = m_items;
    // The copy holds plain pointers, so an item must stay alive until the pass ends even if it has
    // left the layout.
    for (const Entry& e : items) {
        e.item->SetItemRect(Constrain(reference, e.rect, e.flags, container));
    }
    return TRUE;
}
