// The host's geometry hook for a floating panel's windows. With handles set it takes care of
// every call and keeps the positions and sizes it was given per window; otherwise it answers 0
// and the panel places its windows itself.
#pragma once

#include <map>

#include "fakes/FakeObject.h"
#include "favorites/PanelInterfaces.h"

class FakeGeometryHook final : public IGeometryHook, public FakeObject {
public:
    explicit FakeGeometryHook(CallLog& log, std::string name = "GeometryHook")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_IGeometryHook)

    LONG STDMETHODCALLTYPE SetWindowPosition(DWORD windowId, POINT point) override;
    LONG STDMETHODCALLTYPE SetWindowSize(DWORD windowId, SIZE size) override;
    LONG STDMETHODCALLTYPE GetWindowPosition(DWORD windowId, POINT* point) override;
    LONG STDMETHODCALLTYPE GetWindowSize(DWORD windowId, SIZE* size) override;

    bool handles = false;
    std::map<DWORD, POINT> positions;
    std::map<DWORD, SIZE> sizes;
};
