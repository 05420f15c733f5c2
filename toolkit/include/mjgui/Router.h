// The observer model. A router keeps a list of observers (other routers), each with an event
// mask and a code filter, and hands events to those that let the event pass:
//
//   (event.type & eventMask) != 0  and  (codeMask == MJ_ALL_CODES or event.code == codeMask)
//
// Event types are bits (Event.h), so one mask selects several types; the code filter is either
// every code (-1) or exactly one code: a filter of 1 lets only clicks through, never a window
// event whose code happens to have bit 0 set.
//
// Observers are called in the order they were added. An observer may add or remove observers,
// or be destroyed, while it is being notified: a removed observer is not called any more, an
// added one only from the next notification. Destroying a router removes it from every router
// it observes and drops its own observers.
#pragma once

#include "mjgui/Event.h"
#include "mjgui/Export.h"
#include "mjplatform/types.h"

inline constexpr DWORD MJ_ALL_CODES = 0xFFFFFFFF;
inline constexpr DWORD MJ_ALL_EVENTS = 0xFFFFFFFF;

struct CMJRouterImpl;

class MJGUI_API CMJRouter {
public:
    CMJRouter();
    virtual ~CMJRouter();
    CMJRouter(const CMJRouter&) = delete;
    CMJRouter& operator=(const CMJRouter&) = delete;

    // Adding an observer that is already registered replaces its masks. Null is ignored.
    void AddObserver(CMJRouter* observer, DWORD eventMask, DWORD codeMask = MJ_ALL_CODES);
    void RemoveObserver(CMJRouter* observer);
    void RemoveAllObservers();
    BOOL HasObserver(const CMJRouter* observer) const;

    // Hands the event to every observer whose masks let it pass (their OnEvent). Returns TRUE
    // when at least one of them reported it handled.
    BOOL NotifyObservers(CMJEvent& event);

    // The event handler: called for the events of the routers this one observes and, for
    // windows, for the window's own events. Returns TRUE when the event was handled. The
    // router's default passes nothing on and returns FALSE; windows notify their observers.
    virtual BOOL OnEvent(CMJEvent& event);

private:
    friend struct CMJRouterImpl;
    CMJRouterImpl* m_router;
};
