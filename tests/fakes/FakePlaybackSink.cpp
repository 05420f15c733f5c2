/*
 * Offers three sink interfaces from one object with a single shared reference count, logging each
 * report before a test callback runs.
 */
#include "fakes/FakePlaybackSink.h"

HRESULT FakePlaybackSink::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // IUnknown is answered through IPlayerStateSink because the class inherits IUnknown more than
    // once and a direct cast would be ambiguous. Using the same base each time also gives the
    // object one COM identity.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPlayerStateSink)) {
        *out = static_cast<IPlayerStateSink*>(this);
    } else if (IsEqualGUID(iid, IID_IPlaybackTimeSink) && timeReports) {
        *out = static_cast<IPlaybackTimeSink*>(this);
    } else if (IsEqualGUID(iid, IID_IPlaybackErrorSink) && errorReports) {
        *out = static_cast<IPlaybackErrorSink*>(this);
    } else {
        return E_NOINTERFACE;
    }
    FakeAddRef();
    return S_OK;
}

HRESULT FakePlaybackSink::OnStateChange(DWORD value, DWORD flag) {
    Record("OnStateChange", {Arg(value), Arg(flag)});
    // Calling an empty std::function throws, so the callback is optional only because of this
    // check.
    if (onState) {
        onState(value, flag);
    }
    return S_OK;
}

HRESULT FakePlaybackSink::OnStateReport(DWORD value) {
    Record("OnStateReport", {Arg(value)});
    return S_OK;
}

HRESULT FakePlaybackSink::OnLength(DWORD milliseconds) {
    Record("OnLength", {Arg(milliseconds)});
    return S_OK;
}

HRESULT FakePlaybackSink::OnPosition(DWORD milliseconds) {
    Record("OnPosition", {Arg(milliseconds)});
    if (onPosition) {
        onPosition(milliseconds);
    }
    return S_OK;
}

HRESULT FakePlaybackSink::OnError(HRESULT error) {
    Record("OnError", {HexArg(static_cast<DWORD>(error))});
    return errorResult;
}
