// The favorites manager's interfaces, and the observer interface it calls.
#pragma once

#include "favorites/ComponentIds.h"
#include "favorites/PlayerInterfaces.h"

// Sets the binary contract between the favorites manager and its host. The host supplies its
// context, has the favorites loaded, then walks, plays, edits and saves them through one large
// interface, while changes and playback reach registered observers as an event code with a record.
// Smaller interfaces carry menu commands, player changes and play requests by record id. Favorite
// pointers and list positions refer to records the store owns, so callers borrow them and must not
// free them.
inline constexpr GUID IID_IFavoritesManager = {
    0x3C209A81, 0xB2E1, 0x11D1, {0xA7, 0x5D, 0x00, 0xC0, 0xF0, 0x17, 0x42, 0x65}};
inline constexpr GUID IID_ICommandTarget = {
    0x02C9C9B1, 0xC9BE, 0x11D1, {0xA6, 0x1D, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};
inline constexpr GUID IID_IPlayerSiteSink = {
    0x9B3939D0, 0x3216, 0x11D2, {0xA6, 0x54, 0x00, 0x60, 0x97, 0xE5, 0x7C, 0x78}};
inline constexpr GUID IID_IFavoritePlayer = {
    0x9BAFACB1, 0x44FE, 0x11D3, {0xB6, 0x27, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85}};
inline constexpr GUID IID_IFavoritesObserver = {
    0xB344D131, 0xC518, 0x11D1, {0xA7, 0x63, 0x00, 0xC0, 0xF0, 0x17, 0x42, 0x65}};

// A forward declaration is enough because only a pointer crosses the interface; code that calls
// the panel needs the full definition.
class IPanel;

// Events the manager sends to its observers.
enum : DWORD {
    // These codes arrive as the first argument of OnFavoritesEvent. Hosts compile the numbers in,
    // so a changed value would go unrecognised without any build error.
    EVENT_FAVORITES_CHANGED = 8483,  // 0x2123
    EVENT_FAVORITE_PLAYING = 13107,  // 0x3333
};

// Slot order is the binary contract; the comment gives each slot's number.
class IFavoritesManager : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetFolderNames(PtrList* names) = 0;  // 3
    // A position points at the list node inside a record, so it dies with that record: move a walk
    // past a record before deleting it.
    virtual ListPosition STDMETHODCALLTYPE GetFirstPosition() = 0;         // 4
    // The position is passed by address so that the call can advance it. The caller holds the
    // walk's state, so separate walks can each use their own variable.
    virtual int STDMETHODCALLTYPE GetNextFavorite(ListPosition* position, const char* folder,
                                                  SharedString* title,
                                                  Favorite** favorite) = 0;                 // 5
    virtual int STDMETHODCALLTYPE IsFavorite(Favorite* favorite) = 0;                       // 6
    virtual HRESULT STDMETHODCALLTYPE PlayFavorite(Favorite* favorite, int sequenced) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE ImportUpdate() = 0;                                   // 8
    virtual HRESULT STDMETHODCALLTYPE ImportFavorites(CMJWindow* window, const char* path,
                                                      int updateMode) = 0;       // 9
    virtual HRESULT STDMETHODCALLTYPE OrganizeFavorites(CMJWindow* window) = 0;  // 10
    virtual HRESULT STDMETHODCALLTYPE AddCurrentClip(CMJWindow* window, IPlayer* player,
                                                     int startAtPosition) = 0;  // 11
    // Has no parameter for a start position; the method of the same name in IFavoritesOperations
    // takes one in its FavoriteEntry.
    virtual int STDMETHODCALLTYPE AddFavorite(const char* title, const char* folder,
                                              const char* url) = 0;                     // 12
    // Accepts a plain IUnknown, so the compiler does not check that the object offers
    // IFavoritesObserver. Pass the same pointer when removing it.
    virtual HRESULT STDMETHODCALLTYPE AddFavoritesObserver(IUnknown* observer) = 0;     // 13
    virtual HRESULT STDMETHODCALLTYPE RemoveFavoritesObserver(IUnknown* observer) = 0;  // 14
    virtual int STDMETHODCALLTYPE RenameFolder(CMJWindow* window, const char* folder,
                                               SharedString* newName) = 0;                 // 15
    // The store cuts folder names to kFolderLimit: a 70-byte name is kept as at most 64 bytes, or
    // 63 when the cut would split a double-byte character. Look the folder up by the stored
    // spelling, not the one passed in.
    virtual HRESULT STDMETHODCALLTYPE NewFolder(CMJWindow* window, const char* name) = 0;  // 16
    virtual HRESULT STDMETHODCALLTYPE ExportFolder(CMJWindow* window,
                                                   const char* folder) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE DeleteFolder(CMJWindow* window,
                                                   const char* folder) = 0;  // 18
    virtual HRESULT STDMETHODCALLTYPE ExportFavorite(CMJWindow* window,
                                                     Favorite* favorite) = 0;                // 19
    // The record pointer goes in by address and may differ on return, so use the updated value
    // rather than an earlier copy.
    virtual int STDMETHODCALLTYPE EditFavorite(CMJWindow* window, Favorite** favorite) = 0;  // 20
    virtual int STDMETHODCALLTYPE DeleteFavorite(Favorite* favorite) = 0;                    // 21
    // Returns a plain int, not an HRESULT. Do not test it with SUCCEEDED, which accepts 0 and 1
    // alike; the same goes for Save.
    virtual int STDMETHODCALLTYPE Load() = 0;                                                // 22
    virtual int STDMETHODCALLTYPE Save() = 0;                                                // 23
    virtual HRESULT STDMETHODCALLTYPE SetCurrentFolder(const char* folder) = 0;              // 24
    // Returns a bare pointer with no ownership handed over; copy the text if it must outlast a
    // later SetCurrentFolder.
    virtual const char* STDMETHODCALLTYPE GetCurrentFolder() = 0;                            // 25
    virtual HRESULT STDMETHODCALLTYPE LoadAllPresetFiles() = 0;                              // 26
    virtual HRESULT STDMETHODCALLTYPE DeleteAllPresetFiles() = 0;                            // 27
    virtual HRESULT STDMETHODCALLTYPE SetDirectory(const char* path) = 0;                    // 28
    // Must come before IFavoritesFileReport::StartReading, which finds the favorites directory
    // through the host's preferences.
    virtual HRESULT STDMETHODCALLTYPE SetHostContext(IUnknown* hostContext) = 0;             // 29
    virtual HRESULT STDMETHODCALLTYPE ReleaseHostContext() = 0;                              // 30
    virtual IPanel* STDMETHODCALLTYPE CreateVisualFavoritesWindow() = 0;                     // 31
    virtual HRESULT STDMETHODCALLTYPE PlayFolder(const char* folder, int mode) = 0;          // 32
};

// Commands of the host's user interface. Slots 4, 5, 7 and 8 are host requests whose meaning is
// the host's; the plug-in answers them with fixed values.
class ICommandTarget : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE DoCommand(DWORD commandId) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Request4(LPARAM argument) = 0;   // 4
    virtual HRESULT STDMETHODCALLTYPE Request5(LPARAM argument) = 0;   // 5
    // 6: 1 and the menu handle when a context menu was built, 0 otherwise.
    virtual HRESULT STDMETHODCALLTYPE GetContextMenu(const POINT* screenPoint, HMENU* menu) = 0;
    virtual HRESULT STDMETHODCALLTYPE Request7(LPARAM a, LPARAM b, LPARAM c) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE Request8(LPARAM argument) = 0;               // 8
};

// Told by the host's player site when its player changes.
class IPlayerSiteSink : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE OnPlayerSiteChange(IPlayerSite* site, DWORD flag) = 0;  // 3
};

// Plays a favorite in sequenced mode. The identity is the 32-bit record id the manager assigns
// to each favorite (a pointer does not fit 32 bits on this build).
class IFavoritePlayer : public IUnknown {
public:
    // Take the id from the stored record's RecordId(). A copied Favorite belongs to no store and
    // its id is 0.
    virtual HRESULT STDMETHODCALLTYPE PlayFavoriteById(DWORD favoriteId) = 0;  // 3
};

class IFavoritesObserver : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE OnFavoritesEvent(DWORD code, Favorite* favorite) = 0;  // 3
};
