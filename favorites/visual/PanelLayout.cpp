/*
 * Keeps one record per child, reachable through the identifier map and through the constraint
 * layout manager, which both hold the same raw Entry pointer. AddItem takes the references,
 * ForEach serves the walks that show or move children, and Clear gives the references back. An
 * entry therefore has to leave both holders whenever it is released.
 */
#include "visual/PanelLayout.h"

PanelLayout::PanelLayout(ILayoutContainer* container, LONG mode)
    : container_(container), manager_(&container_), mode_(mode) {}

PanelLayout::~PanelLayout() {
    Clear();
}

void PanelLayout::Release(Entry* entry) {
    entry->item->Release();
    entry->control->Release();
    delete entry;
}

void PanelLayout::AddItem(DWORD id, ILayoutItem* item, IPanelControl* control, DWORD flags,
                          const RECT& rect) {
    auto* entry = new Entry;
    entry->item = item;
    entry->control = control;
    // References are taken before an earlier entry is released, so adding the same pair again
    // under its id cannot drop the last one.
    item->AddRef();
    control->AddRef();
    IdMapValue& slot = entries_.Slot(id);
    if (slot != 0) {
        Entry* old = reinterpret_cast<Entry*>(slot);
        // The manager lets go of the old entry first, because Release deletes the object it points
        // to.
        manager_.RemoveItem(old);
        Release(old);
    }
    slot = reinterpret_cast<IdMapValue>(entry);
    manager_.AddItem(entry, flags, rect);
}

ILayoutItem* PanelLayout::FindItem(DWORD id) const {
    IdMapValue value = 0;
    return entries_.Lookup(id, value) ? reinterpret_cast<Entry*>(value)->item : nullptr;
}

void PanelLayout::ForEach(const std::function<void(ILayoutItem*, IPanelControl*)>& visit) const {
    for (MapPosition pos = entries_.StartPosition(); pos != nullptr;) {
        UINT id;
        IdMapValue value;
        entries_.Next(pos, id, value);
        const Entry* entry = reinterpret_cast<const Entry*>(value);
        visit(entry->item, entry->control);
    }
}

void PanelLayout::ShowAll(LONG flag) const {
    ForEach([flag](ILayoutItem*, IPanelControl* control) { control->Show(flag); });
}

void PanelLayout::MoveAllBy(LONG dx, LONG dy) const {
    ForEach([dx, dy](ILayoutItem* item, IPanelControl*) {
        POINT p{0, 0};
        item->GetPosition(&p);
        item->SetPosition(POINT{p.x + dx, p.y + dy});
    });
}

void PanelLayout::Clear() {
    for (MapPosition pos = entries_.StartPosition(); pos != nullptr;) {
        UINT id;
        IdMapValue value;
        entries_.Next(pos, id, value);
        Entry* entry = reinterpret_cast<Entry*>(value);
        // Hiding needs the reference that Release gives up next. The destructor comes here too, so
        // destroying a layout hides its controls.
        entry->control->Show(0);
        Release(entry);
    }
    entries_.RemoveAll();
    manager_.RemoveAll();
}
