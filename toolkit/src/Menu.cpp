// Menus on QMenu. Item identifiers are kept in each action's data.
#include <QAction>
#include <QGuiApplication>
#include <unordered_map>

#include "AutomationQueue.h"
#include "Internal.h"
#include "MenuImpl.h"
#include "WindowImpl.h"

namespace {

// Maps handle values to live menus. The map is never deleted, so a menu destroyed during static
// destruction can still remove its entry.
std::unordered_map<uintptr_t, CMJMenu*>& Menus() {
    static auto* menus = new std::unordered_map<uintptr_t, CMJMenu*>;
    return *menus;
}
// Handles are plain numbers used as keys, not addresses: the first menu gets 0x40000, the next
// 0x40004. A destroyed menu's value is not handed out again by the next creation.
uintptr_t g_nextMenu = 0x40000;

QAction* ActionAt(QMenu* menu, int position) {
    const auto actions = menu->actions();
    return position >= 0 && position < actions.size() ? actions[position] : nullptr;
}

// Collects every action of a menu and its submenus, for choosing by identifier.
QAction* FindDeep(QMenu* menu, UINT id) {
    for (QAction* a : menu->actions()) {
        // Depth first, and the first match wins. An entry that opens a submenu is only searched
        // through, never returned itself.
        if (a->menu() != nullptr) {
            if (QAction* inner = FindDeep(a->menu(), id)) {
                return inner;
            }
        } else if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

namespace mjgui {

// Searches this menu's own items and not its submenus, so the editing methods below must be called
// on the menu that holds the item. With duplicate identifiers the first one is used.
QAction* FindAction(const CMJMenuImpl* impl, UINT id) {
    if (impl->menu.isNull()) {
        return nullptr;
    }
    for (QAction* a : impl->menu->actions()) {
        if (!a->isSeparator() && a->menu() == nullptr && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

void DestroyAllMenus() {
    // Destroy erases from the live map, which would invalidate the iteration, so the loop runs
    // over a copy.
    const auto menus = Menus();
    for (const auto& [handle, menu] : menus) {
        menu->Destroy();
    }
}

}  // namespace mjgui

CMJMenu::CMJMenu() : m_menu(new CMJMenuImpl) {}

CMJMenu::~CMJMenu() {
    Destroy();
    delete m_menu;
}

BOOL CMJMenu::CreatePopup() {
    // A created menu must be destroyed before it can be created again.
    if (IsCreated()) {
        return FALSE;
    }
    mjgui::EnsureApplication();
    m_menu->menu = new QMenu;
    m_menu->isBar = false;
    m_menu->handle = reinterpret_cast<HMENU>(g_nextMenu);
    g_nextMenu += 4;
    Menus()[reinterpret_cast<uintptr_t>(m_menu->handle)] = this;
    return TRUE;
}

BOOL CMJMenu::CreateMenuBar() {
    if (!CreatePopup()) {
        return FALSE;
    }
    // A menu bar is built and registered just like a popup; only this flag tells them apart.
    m_menu->isBar = true;
    return TRUE;
}

BOOL CMJMenu::IsCreated() const {
    return m_menu->menu.isNull() ? FALSE : TRUE;
}

void CMJMenu::Destroy() {
    // Handle and QMenu are tested separately, because Qt may have deleted the QMenu already while
    // the handle is still registered.
    if (m_menu->handle != nullptr) {
        Menus().erase(reinterpret_cast<uintptr_t>(m_menu->handle));
        m_menu->handle = nullptr;
    }
    if (QMenu* menu = m_menu->menu) {
        m_menu->menu = nullptr;
        // An open menu, or one destroyed from inside a dispatched call, may still be in use
        // further up the stack, so it is hidden and deleted later.
        if (menu->isVisible() || mjgui::InDispatch()) {
            menu->hide();
            menu->deleteLater();
        } else {
            delete menu;
        }
    }
    m_menu->defaultId = 0;
}

static QAction* BeforeOf(QMenu* menu, int position) {
    // Null makes Qt append. In a menu of 3 items, position 1 inserts before the second, while -1
    // and 7 both append.
    return position < 0 ? nullptr : ActionAt(menu, position);
}

BOOL CMJMenu::AppendItem(int position, UINT id, LPCSTR text) {
    QMenu* menu = m_menu->menu;
    if (menu == nullptr) {
        return FALSE;
    }
    // The menu is the action's parent and deletes it when it goes.
    auto* action = new QAction(mjgui::FromAnsi(text), menu);
    action->setData(QVariant::fromValue<uint>(id));
    menu->insertAction(BeforeOf(menu, position), action);
    return TRUE;
}

BOOL CMJMenu::AppendSeparator(int position) {
    QMenu* menu = m_menu->menu;
    if (menu == nullptr) {
        return FALSE;
    }
    auto* action = new QAction(menu);
    action->setSeparator(true);
    menu->insertAction(BeforeOf(menu, position), action);
    return TRUE;
}

BOOL CMJMenu::AppendSubMenu(int position, LPCSTR text, CMJMenu* submenu) {
    QMenu* menu = m_menu->menu;
    // The submenu must have been created first, since its QMenu is what gets inserted.
    if (menu == nullptr || submenu == nullptr || submenu->m_menu->menu.isNull()) {
        return FALSE;
    }
    QMenu* sub = submenu->m_menu->menu;
    sub->setTitle(mjgui::FromAnsi(text));
    // Qt does not take ownership here: the submenu object still owns its QMenu, and destroying it
    // removes the entry from this menu.
    menu->insertMenu(BeforeOf(menu, position), sub);
    return TRUE;
}

BOOL CMJMenu::RemoveItem(UINT id) {
    QAction* action = mjgui::FindAction(m_menu, id);
    if (action == nullptr) {
        return FALSE;
    }
    // removeAction only detaches the action, so it is deleted separately.
    m_menu->menu->removeAction(action);
    delete action;
    return TRUE;
}

void CMJMenu::RemoveAll() {
    if (QMenu* menu = m_menu->menu) {
        // Deletes the actions this menu owns. A submenu's entry belongs to the submenu's own QMenu
        // and survives, so the submenu can be inserted again.
        menu->clear();
    }
    m_menu->defaultId = 0;
}

BOOL CMJMenu::EnableItem(UINT id, BOOL enable) {
    QAction* action = mjgui::FindAction(m_menu, id);
    if (action == nullptr) {
        return FALSE;
    }
    action->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL CMJMenu::IsItemEnabled(UINT id) const {
    QAction* action = mjgui::FindAction(m_menu, id);
    return action != nullptr && action->isEnabled() ? TRUE : FALSE;
}

BOOL CMJMenu::CheckItem(UINT id, BOOL check) {
    QAction* action = mjgui::FindAction(m_menu, id);
    if (action == nullptr) {
        return FALSE;
    }
    // A check mark needs a checkable action. Unchecking leaves the item checkable.
    action->setCheckable(true);
    action->setChecked(check != FALSE);
    return TRUE;
}

// Gives -1 for a position outside the menu and 0 for a separator or submenu, so 0 does not mean a
// missing position.
int CMJMenu::GetItemId(int position) const {
    QMenu* menu = m_menu->menu;
    QAction* action = menu != nullptr ? ActionAt(menu, position) : nullptr;
    if (action == nullptr) {
        return -1;
    }
    if (action->isSeparator() || action->menu() != nullptr) {
        return 0;
    }
    return static_cast<int>(action->data().toUInt());
}

int CMJMenu::GetItemCount() const {
    QMenu* menu = m_menu->menu;
    // Separators and submenus count too, matching the positions that GetItemId accepts.
    return menu != nullptr ? static_cast<int>(menu->actions().size()) : 0;
}

BOOL CMJMenu::SetItemText(UINT id, LPCSTR text) {
    QAction* action = mjgui::FindAction(m_menu, id);
    if (action == nullptr) {
        return FALSE;
    }
    action->setText(mjgui::FromAnsi(text));
    return TRUE;
}

int CMJMenu::GetItemText(UINT id, LPSTR buffer, int size) const {
    QAction* action = mjgui::FindAction(m_menu, id);
    // A missing item is handled as empty text.
    return mjgui::CopyAnsi(action != nullptr ? action->text() : QString(), buffer, size);
}

BOOL CMJMenu::SetItemId(UINT oldId, UINT newId) {
    QAction* action = mjgui::FindAction(m_menu, oldId);
    if (action == nullptr) {
        return FALSE;
    }
    action->setData(QVariant::fromValue<uint>(newId));
    // The default is remembered by identifier, so it must follow the renaming: if 5 is the default
    // and becomes 9, the default is now 9.
    if (m_menu->defaultId == oldId) {
        m_menu->defaultId = newId;
    }
    return TRUE;
}

BOOL CMJMenu::SetDefaultItem(UINT id, BOOL isDefault) {
    QAction* action = mjgui::FindAction(m_menu, id);
    if (action == nullptr) {
        return FALSE;
    }
    if (isDefault) {
        // At most one item should stand out, so the former default loses its bold face first. If
        // it is the same item, the bold face is set again below.
        if (QAction* previous = mjgui::FindAction(m_menu, m_menu->defaultId)) {
            QFont f = previous->font();
            f.setBold(false);
            previous->setFont(f);
        }
        m_menu->defaultId = id;
        m_menu->menu->setDefaultAction(action);
    } else if (m_menu->defaultId == id) {
        m_menu->defaultId = 0;
        m_menu->menu->setDefaultAction(nullptr);
    }
    QFont f = action->font();
    f.setBold(isDefault != FALSE);
    action->setFont(f);
    return TRUE;
}

UINT CMJMenu::GetDefaultItem() const {
    return m_menu->defaultId;
}

// Returns the chosen identifier or 0 for no choice. A prepared answer is used first, then a
// headless run gives up, and only then is the menu really shown; each of these paths leaves a
// record.
UINT CMJMenu::TrackPopup(int screenX, int screenY, CMJWindow* owner) {
    QMenu* menu = m_menu->menu;
    if (menu == nullptr) {
        return 0;
    }
    MJAutomationRecord record{MJAutomationRecord::Menu, "", "", 0, 0, true};
    UINT answer = 0;
    if (mjgui::TakeMenuAnswer(&answer)) {
        // The search includes submenus, as a user could choose from them. An answer of 0 stands
        // for closing the menu without a choice and is not a failure.
        QAction* action = answer != 0 ? FindDeep(menu, answer) : nullptr;
        if (answer != 0 && (action == nullptr || !action->isEnabled())) {
            // A disabled or missing item cannot be chosen.
            mjgui::CountFailure();
            answer = 0;
        }
        record.result = static_cast<int>(answer);
        mjgui::Record(record);
        return answer;
    }
    // Without a display nobody could close the menu and exec would wait for good, so the call is
    // recorded as unanswered.
    if (mjgui::IsHeadless()) {
        mjgui::CountUnanswered();
        record.answered = false;
        mjgui::Record(record);
        return 0;
    }
    // exec runs its own event loop, in which the menu may be deleted together with its actions.
    // The chosen action is therefore read only while the guard is still set.
    QPointer<QMenu> guard(menu);
    QAction* chosen = menu->exec(QPoint(screenX, screenY));
    (void)owner;
    answer = guard != nullptr && chosen != nullptr ? chosen->data().toUInt() : 0;
    record.result = static_cast<int>(answer);
    mjgui::Record(record);
    return answer;
}

HMENU CMJMenu::GetHandle() const {
    return m_menu->handle;
}

// Null for a handle that was never given out or whose menu has been destroyed.
CMJMenu* CMJMenu::FromHandle(HMENU menu) {
    auto it = Menus().find(reinterpret_cast<uintptr_t>(menu));
    return it != Menus().end() ? it->second : nullptr;
}

UINT MJTrackPopupMenu(HMENU menu, int screenX, int screenY, CMJWindow* owner) {
    CMJMenu* m = CMJMenu::FromHandle(menu);
    // An unknown handle gives 0, the same as a menu closed without a choice, and leaves no record.
    return m != nullptr ? m->TrackPopup(screenX, screenY, owner) : 0;
}
