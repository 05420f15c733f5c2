// The sinks a host object was given to call back, one reference each, in registration order.
// Notifications go over a snapshot whose members are held while they are called, so that a sink
// may unregister itself (or another) from inside its call.
#pragma once

#include <algorithm>
#include <vector>

#include "favorites/InterfacePtr.h"

template <typename Sink>
class SinkRegistry {
public:
    SinkRegistry() = default;
    SinkRegistry(const SinkRegistry&) = delete;
    SinkRegistry& operator=(const SinkRegistry&) = delete;
    ~SinkRegistry() { Clear(); }

    // A sink given twice stays once. Null is refused with E_INVALIDARG.
    HRESULT Add(Sink* sink) {
        if (sink == nullptr) {
            return E_INVALIDARG;
        }
        if (!Contains(sink)) {
            sink->AddRef();
            sinks_.push_back(sink);
        }
        return S_OK;
    }
    // E_FAIL for a sink that was never added.
    HRESULT Remove(Sink* sink) {
        auto found = std::find(sinks_.begin(), sinks_.end(), sink);
        if (found == sinks_.end()) {
            return E_FAIL;
        }
        sinks_.erase(found);
        sink->Release();
        return S_OK;
    }
    bool Contains(Sink* sink) const {
        return std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end();
    }
    bool IsEmpty() const { return sinks_.empty(); }
    void Clear() {
        std::vector<Sink*> sinks;
        sinks.swap(sinks_);
        for (Sink* sink : sinks) {
            sink->Release();
        }
    }

    // The sinks registered now, each held for the time of the caller's calls.
    std::vector<InterfacePtr<Sink>> Snapshot() const {
        std::vector<InterfacePtr<Sink>> held;
        held.reserve(sinks_.size());
        for (Sink* sink : sinks_) {
            held.push_back(InterfacePtr<Sink>::Share(sink));
        }
        return held;
    }

private:
    std::vector<Sink*> sinks_;
};
