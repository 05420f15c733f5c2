// The host player's interfaces, with the slots the plug-in calls. Slots count from 0
// (QueryInterface 0, AddRef 1, Release 2).
#pragma once

#include "favorites/DataInterfaces.h"
#include "favorites/SinkInterfaces.h"

inline constexpr GUID IID_IPlayerSite = {
    0xD01E5720, 0x3205, 0x11D2, {0xA6, 0x54, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};
inline constexpr GUID IID_IPlayer = {
    0xE9812FB0, 0x02E6, 0x11D1, {0x92, 0x21, 0x00, 0x60, 0x97, 0x1F, 0xE1, 0x1F}};
inline constexpr GUID IID_IPlayerControl = {
    0xF41ABA70, 0x01FA, 0x11D1, {0x92, 0x21, 0x00, 0x60, 0x97, 0x1F, 0xE1, 0x1F}};
inline constexpr GUID IID_IPlayerNotifier = {
    0xFFCD508C, 0x0034, 0x11D1, {0x99, 0x07, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID IID_IPlayerErrorSource = {
    0x0527CCF0, 0xB6F1, 0x11D1, {0x86, 0xF6, 0x00, 0x60, 0x08, 0x8C, 0xE3, 0xF8}};
inline constexpr GUID IID_IPlayerSettings = {
    0xFFCD5080, 0x0034, 0x11D1, {0x99, 0x07, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID IID_IPreferences = {
    0x90EA3EC0, 0x1D7C, 0x11D1, {0xA5, 0xD0, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};

class IPlayerSiteSink;

// Reached from the host context.
class IPlayerSite : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    virtual IUnknown* STDMETHODCALLTYPE GetPlayer() = 0;  // 4: normal play, with a reference
    virtual HRESULT STDMETHODCALLTYPE AddSink(IPlayerSiteSink* sink) = 0;     // 5
    virtual HRESULT STDMETHODCALLTYPE RemoveSink(IPlayerSiteSink* sink) = 0;  // 6
    MJ_UNUSED_SLOT(7)
    MJ_UNUSED_SLOT(8)
    virtual IUnknown* STDMETHODCALLTYPE GetSequencedPlayer() = 0;  // 9: with a reference
};

// The engine has no interface ID: it is reached only through IPlayer slot 8.
class IPlayerEngine : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    virtual BOOL STDMETHODCALLTYPE HasClip() = 0;  // 7
    MJ_UNUSED_SLOT(8)
    MJ_UNUSED_SLOT(9)
    virtual DWORD STDMETHODCALLTYPE GetPosition() = 0;  // 10: milliseconds
    MJ_UNUSED_SLOT(11)
    virtual BOOL STDMETHODCALLTYPE IsLive() = 0;                  // 12
    virtual HRESULT STDMETHODCALLTYPE Open(const char* url) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE Play() = 0;                 // 14
    MJ_UNUSED_SLOT(15)
    MJ_UNUSED_SLOT(16)
    virtual BOOL STDMETHODCALLTYPE HasLength() = 0;     // 17: the clip can be positioned
    virtual HRESULT STDMETHODCALLTYPE BeginSeek() = 0;  // 18
    virtual HRESULT STDMETHODCALLTYPE EndSeek() = 0;    // 19
    virtual HRESULT STDMETHODCALLTYPE Seek(DWORD milliseconds) = 0;  // 20
    MJ_UNUSED_SLOT(21)
    MJ_UNUSED_SLOT(22)
    MJ_UNUSED_SLOT(23)
    MJ_UNUSED_SLOT(24)
    MJ_UNUSED_SLOT(25)
    virtual IDataBuffer* STDMETHODCALLTYPE GetTitleBuffer() = 0;  // 26: with a reference, or null
    MJ_UNUSED_SLOT(27)
    MJ_UNUSED_SLOT(28)
    MJ_UNUSED_SLOT(29)
    virtual IPropertySet* STDMETHODCALLTYPE
    GetClipProperties() = 0;                                    // 30: with a reference, or null
    virtual IDataBuffer* STDMETHODCALLTYPE GetUrlBuffer() = 0;  // 31: with a reference
    MJ_UNUSED_SLOT(32)
    MJ_UNUSED_SLOT(33)
    virtual WORD STDMETHODCALLTYPE GetClipNumber() = 0;                 // 34
    virtual HRESULT STDMETHODCALLTYPE SelectClip(WORD clipNumber) = 0;  // 35
};

class IPlayer : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    MJ_UNUSED_SLOT(7)
    virtual IPlayerEngine* STDMETHODCALLTYPE GetEngine() = 0;  // 8: without a reference
};

// Player states reported by IPlayerControl::GetState.
enum : DWORD { PLAYER_STATE_STOPPED = 0, PLAYER_STATE_PLAYING = 3 };

class IPlayerControl : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    MJ_UNUSED_SLOT(7)
    MJ_UNUSED_SLOT(8)
    virtual DWORD STDMETHODCALLTYPE GetState() = 0;  // 9: 0 stopped, 3 playing, other busy
    MJ_UNUSED_SLOT(10)
    MJ_UNUSED_SLOT(11)
    MJ_UNUSED_SLOT(12)
    virtual HRESULT STDMETHODCALLTYPE Open(const char* url) = 0;  // 13: 0 on success
    virtual HRESULT STDMETHODCALLTYPE Play() = 0;                 // 14
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                 // 15
    MJ_UNUSED_SLOT(16)
    MJ_UNUSED_SLOT(17)
    MJ_UNUSED_SLOT(18)
    MJ_UNUSED_SLOT(19)
    MJ_UNUSED_SLOT(20)
    MJ_UNUSED_SLOT(21)
    MJ_UNUSED_SLOT(22)
    MJ_UNUSED_SLOT(23)
    MJ_UNUSED_SLOT(24)
    MJ_UNUSED_SLOT(25)
    MJ_UNUSED_SLOT(26)
    MJ_UNUSED_SLOT(27)
    MJ_UNUSED_SLOT(28)
    MJ_UNUSED_SLOT(29)
    MJ_UNUSED_SLOT(30)
    MJ_UNUSED_SLOT(31)
    MJ_UNUSED_SLOT(32)
    virtual DWORD STDMETHODCALLTYPE GetClipCount() = 0;          // 33: low 16 bits
    virtual DWORD STDMETHODCALLTYPE GetCurrentClip() = 0;        // 34: low 16 bits
    virtual HRESULT STDMETHODCALLTYPE GoToClip(DWORD clip) = 0;  // 35
    MJ_UNUSED_SLOT(36)
    virtual HRESULT STDMETHODCALLTYPE NextClip() = 0;      // 37
    virtual HRESULT STDMETHODCALLTYPE PreviousClip() = 0;  // 38
    MJ_UNUSED_SLOT(39)
    MJ_UNUSED_SLOT(40)
    MJ_UNUSED_SLOT(41)
    virtual HRESULT STDMETHODCALLTYPE SetSettingA(DWORD value) = 0;  // 42
    MJ_UNUSED_SLOT(43)
    virtual DWORD STDMETHODCALLTYPE GetSettingA() = 0;               // 44
    virtual HRESULT STDMETHODCALLTYPE SetSettingB(DWORD value) = 0;  // 45
    virtual DWORD STDMETHODCALLTYPE GetSettingB() = 0;               // 46
};

class IPlayerNotifier : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE AddStateSink(IPlayerStateSink* sink) = 0;     // 3
    virtual HRESULT STDMETHODCALLTYPE RemoveStateSink(IPlayerStateSink* sink) = 0;  // 4
};

class IPlayerErrorSource : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    virtual HRESULT STDMETHODCALLTYPE AddErrorSink(IPlaybackErrorSink* sink) = 0;     // 5
    virtual HRESULT STDMETHODCALLTYPE RemoveErrorSink(IPlaybackErrorSink* sink) = 0;  // 6
};

class IPlayerSettings : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    MJ_UNUSED_SLOT(7)
    MJ_UNUSED_SLOT(8)
    MJ_UNUSED_SLOT(9)
    MJ_UNUSED_SLOT(10)
    MJ_UNUSED_SLOT(11)
    MJ_UNUSED_SLOT(12)
    MJ_UNUSED_SLOT(13)
    MJ_UNUSED_SLOT(14)
    MJ_UNUSED_SLOT(15)
    MJ_UNUSED_SLOT(16)
    MJ_UNUSED_SLOT(17)
    MJ_UNUSED_SLOT(18)
    MJ_UNUSED_SLOT(19)
    MJ_UNUSED_SLOT(20)
    MJ_UNUSED_SLOT(21)
    virtual HRESULT STDMETHODCALLTYPE SetScanSwitch(DWORD on) = 0;  // 22
};

// Numbered text preferences of the host.
enum : DWORD {
    PREF_FAVORITES_FILE = 57,     // a file path in the favorites directory
    PREF_SCAN_SECONDS = 66,       // scan time in seconds
    PREF_LAST_EXPORT_FILE = 67,   // last file chosen in an import or export dialog
    PREF_CURRENT_FOLDER = 70,     // current folder
    PREF_EXPANDED_FOLDERS = 138,  // a tab and a folder name per expanded folder
};

class IPreferences : public IUnknown {
public:
    MJ_UNUSED_SLOT(3)
    MJ_UNUSED_SLOT(4)
    MJ_UNUSED_SLOT(5)
    MJ_UNUSED_SLOT(6)
    MJ_UNUSED_SLOT(7)
    // 8: copies the preference into buffer as a NUL-terminated text that fits size.
    virtual HRESULT STDMETHODCALLTYPE ReadPreference(DWORD number, char* buffer, DWORD size,
                                                     DWORD reserved) = 0;
    MJ_UNUSED_SLOT(9)
    MJ_UNUSED_SLOT(10)
    MJ_UNUSED_SLOT(11)
    MJ_UNUSED_SLOT(12)
    MJ_UNUSED_SLOT(13)
    MJ_UNUSED_SLOT(14)
    virtual HRESULT STDMETHODCALLTYPE WritePreference(DWORD number, const char* text,
                                                      DWORD reserved) = 0;  // 15
};
