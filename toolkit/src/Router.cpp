// Observer lists. Notification works on a copy of the list and checks before each call that the
// observer is still registered, so handlers may add, remove or destroy routers freely.
#include "mjgui/Router.h"

#include <algorithm>
#include <memory>
#include <vector>

// Each registration is stored twice, in the subject's observers and in the observer's observing
// list. Both must change together, or a destructor would follow a pointer to a router that is
// gone.
struct CMJRouterImpl {
    struct Entry {
        CMJRouter* observer;
        DWORD eventMask;
        DWORD codeMask;
        unsigned long serial;
    };
    std::vector<Entry> observers;
    std::vector<CMJRouter*> observing;  // routers this one is registered with
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Serials tell registrations apart: an observer removed and added again during a notification
    // gets a new one, so the running pass skips it.
    static unsigned long NextSerial() {
        static unsigned long serial = 0;
        return ++serial;
    }
    const Entry* Find(unsigned long serial) const {
        for (const Entry& e : observers) {
            if (e.serial == serial) {
                return &e;
            }
        }
        return nullptr;
    }
    // The event type is tested bit by bit, but the code is compared whole: with a codeMask of 5
    // only code 5 passes.
    static bool Passes(const Entry& e, const CMJEvent& event) {
        return (event.GetType() & e.eventMask) != 0 &&
               (e.codeMask == MJ_ALL_CODES || event.GetCode() == e.codeMask);
    }
    void ForgetObserving(CMJRouter* router) {
        observing.erase(std::remove(observing.begin(), observing.end(), router), observing.end());
    }
};

CMJRouter::CMJRouter() : m_router(new CMJRouterImpl) {}

// Clears the alive flag first, so a NotifyObservers call still on the stack stops before it
// touches the deleted m_router.
CMJRouter::~CMJRouter() {
    *m_router->alive = false;
    for (CMJRouter* subject : m_router->observing) {
        auto& list = subject->m_router->observers;
        // Edits the subject's list directly, because RemoveObserver would change observing while
        // this loop walks it.
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [this](const CMJRouterImpl::Entry& e) { return e.observer == this; }),
            list.end());
    }
    RemoveAllObservers();
    delete m_router;
}

// Adding an observer again replaces its masks but keeps its place and serial, so one event reaches
// it at most once per pass.
void CMJRouter::AddObserver(CMJRouter* observer, DWORD eventMask, DWORD codeMask) {
    if (observer == nullptr) {
        return;
    }
    for (auto& e : m_router->observers) {
        if (e.observer == observer) {
            e.eventMask = eventMask;
            e.codeMask = codeMask;
            return;
        }
    }
    m_router->observers.push_back({observer, eventMask, codeMask, CMJRouterImpl::NextSerial()});
    observer->m_router->observing.push_back(this);
}

void CMJRouter::RemoveObserver(CMJRouter* observer) {
    auto& list = m_router->observers;
    const auto before = list.size();
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [observer](const CMJRouterImpl::Entry& e) { return e.observer == observer; }),
               list.end());
    // The observer is followed only if an entry was removed; an unregistered pointer is merely
    // compared.
    if (list.size() != before && observer != nullptr) {
        observer->m_router->ForgetObserving(this);
    }
}

void CMJRouter::RemoveAllObservers() {
    for (const auto& e : m_router->observers) {
        e.observer->m_router->ForgetObserving(this);
    }
    m_router->observers.clear();
}

BOOL CMJRouter::HasObserver(const CMJRouter* observer) const {
    return std::any_of(
        m_router->observers.begin(), m_router->observers.end(),
        [observer](const CMJRouterImpl::Entry& e) { return e.observer == observer; });
}

BOOL CMJRouter::NotifyObservers(CMJEvent& event) {
    // A shared copy of the flag outlives the router, which a handler may destroy.
    const std::shared_ptr<bool> alive = m_router->alive;
    const std::vector<CMJRouterImpl::Entry> snapshot = m_router->observers;
    BOOL handled = FALSE;
    for (const auto& entry : snapshot) {
        if (!*alive) {
            break;
        }
        // Looks up the live entry, so masks changed by an earlier handler already count. Observers
        // added during the pass are not in the snapshot and wait for the next event.
        const CMJRouterImpl::Entry* current = m_router->Find(entry.serial);
        if (current == nullptr || !CMJRouterImpl::Passes(*current, event)) {
            continue;
        }
        if (current->observer->OnEvent(event)) {
            handled = TRUE;
        }
    }
    return handled;
}

BOOL CMJRouter::OnEvent(CMJEvent&) {
    return FALSE;
}
