// The host's registry of command targets: keeps the targets it is given (one reference each)
// and lets a test run a command on them as the host's menus would.
#pragma once

#include <vector>

#include "fakes/FakeObject.h"
#include "fakes/SinkList.h"
#include "favorites/PanelInterfaces.h"

class FakeCommandTargetRegistry final : public ICommandTargetRegistry, public FakeObject {
public:
    explicit FakeCommandTargetRegistry(CallLog& log, std::string name = "CommandTargetRegistry")
        : FakeObject(log, std::move(name)) {}
    MJ_FAKE_IUNKNOWN(&IID_ICommandTargetRegistry)

    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(ICommandTarget* target) override;
    HRESULT STDMETHODCALLTYPE UnregisterCommandTarget(ICommandTarget* target) override;

    // DoCommand(commandId) on every registered target; the last target's result (S_OK when
    // there is none).
    HRESULT SendCommand(DWORD commandId);
    const std::vector<ICommandTarget*>& Targets() const { return targets_.Items(); }

private:
    SinkList<ICommandTarget> targets_;
};
