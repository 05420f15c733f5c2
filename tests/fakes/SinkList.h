// The registered sinks of a fake host object: each holds one reference, as a host keeps them.
#pragma once

#include <algorithm>
#include <vector>

#include "mjplatform/types.h"

template <typename Sink>
class SinkList {
public:
    // E_POINTER for a null sink, otherwise the sink is kept with a reference.
    HRESULT Add(Sink* sink) {
        if (!sink)
            return E_POINTER;
        sink->AddRef();
        sinks_.push_back(sink);
        return S_OK;
    }

    // E_FAIL for a sink that was never added.
    HRESULT Remove(Sink* sink) {
        auto found = std::find(sinks_.begin(), sinks_.end(), sink);
        if (found == sinks_.end())
            return E_FAIL;
        sinks_.erase(found);
        sink->Release();
        return S_OK;
    }

    // A sink may remove itself (or end its sequence) while it is told: tell works on a copy of
    // the list and each sink is kept alive during its call, as a host does.
    template <typename Tell>
    void TellEach(Tell tell) const {
        const std::vector<Sink*> sinks = sinks_;
        for (Sink* sink : sinks) {
            sink->AddRef();
            tell(sink);
            sink->Release();
        }
    }

    const std::vector<Sink*>& Items() const { return sinks_; }

private:
    std::vector<Sink*> sinks_;
};
