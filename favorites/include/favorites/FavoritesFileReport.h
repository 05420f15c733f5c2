// What the manager found when it read the user's favorites file, for the host to tell the
// user. Reached through the manager's QueryInterface under an identity of this plug-in's own;
// hosts that do not ask for it lose nothing but the message.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID IID_IFavoritesFileReport = {
    0x5E0B2C47, 0x9A3D, 0x4F61, {0x8C, 0x2E, 0x71, 0xD4, 0x0A, 0x93, 0x5B, 0x16}};

// How the reading of "Favorites.pre" ended when it did not reach the end of the file.
enum : DWORD {
    FAVORITES_FILE_MALFORMED = 1,   // a malformed or cut-off tag
    FAVORITES_FILE_NUL_INSIDE = 2,  // a NUL byte with more text after it
    FAVORITES_FILE_UNREADABLE = 3,  // the file is there but could not be opened or read
};

struct FavoritesDamageReport {
    DWORD end;          // one of the values above
    int64_t stoppedAt;  // the byte offset where the reading stopped
    int64_t fileSize;   // of the file read
    char file[1024];    // the favorites file
    // The copy of the whole file kept before anything is saved over it; empty when no copy
    // could be made, and the favorites are then never saved over the file.
    char copy[1024];
};

class IFavoritesFileReport : public IUnknown {
public:
    // 3: The directory that keeps copies of a damaged favorites file, made when needed.
    // Without one they are kept beside the file.
    virtual HRESULT STDMETHODCALLTYPE SetCopyDirectory(const char* directory) = 0;
    // 4: S_OK with report filled when the last reading of the favorites file did not reach its
    // end, once for each such reading; S_FALSE otherwise.
    virtual HRESULT STDMETHODCALLTYPE TakeDamageReport(FavoritesDamageReport* report) = 0;
    // 5: Starts reading the favorites file (in the directory the host's preferences name now)
    // beside the host's own start-up; the next Load takes what was read instead of reading the
    // file then. Call it once the host context is set. S_OK when the reading started, S_FALSE
    // when there is nothing to start (favorites loaded already, a reading under way).
    virtual HRESULT STDMETHODCALLTYPE StartReading() = 0;
};
