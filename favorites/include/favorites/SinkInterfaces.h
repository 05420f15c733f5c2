// Notification interfaces the host calls on the plug-in's components.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID IID_IPlayerStateSink = {
    0xFFCD5087, 0x0034, 0x11D1, {0x99, 0x07, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID IID_IPlaybackTimeSink = {
    0x01CD08F0, 0x15A0, 0x11D1, {0x92, 0x23, 0x00, 0x60, 0x97, 0x1F, 0xE1, 0x1F}};
inline constexpr GUID IID_IPlaybackErrorSink = {
    0xE707DC00, 0xE9AA, 0x11D1, {0xA6, 0x32, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};

class IPlayerStateSink : public IUnknown {
public:
    // 3: a state report; flag 0 is the stop report the sequencer moves on after.
    virtual HRESULT STDMETHODCALLTYPE OnStateChange(DWORD value, DWORD flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStateReport(DWORD value) = 0;  // 4
};

class IPlaybackTimeSink : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE OnLength(DWORD milliseconds) = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE OnPosition(DWORD milliseconds) = 0;  // 4
};

class IPlaybackErrorSink : public IUnknown {
public:
    // 3: E_ABORT when the error was handled, 0 to leave it to the host.
    virtual HRESULT STDMETHODCALLTYPE OnError(HRESULT error) = 0;
};
