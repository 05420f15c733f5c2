// The favorites operations without a user interface: every change and every export a front end
// (menus, dialogs, the command line, desktop control) makes goes through them, and each tells
// what happened in a FavoritesResult. They are reached through the favorites manager's
// QueryInterface. A change whose save does not reach the disk is taken back in memory too, so
// that the favorites are never other in memory than on the disk after an operation.
#pragma once

#include "favorites/InterfaceBase.h"

inline constexpr GUID IID_IFavoritesOperations = {
    0x612C4315, 0x99AE, 0x41B3, {0xA8, 0x52, 0x35, 0x58, 0xCC, 0x16, 0xCE, 0x04}};

// Why an operation did not do what it was asked; None when it did.
enum class FavoritesFailure : DWORD {
    None = 0,
    InvalidArgument = 1,   // a title, URL, folder or path that is missing or empty
    Duplicate = 2,         // the folder holds this favorite already: nothing was added
    NoSuchFolder = 3,      // no folder of that name (names compare without letter case)
    NoSuchFavorite = 4,    // the favorite is no record of the store
    FolderExists = 5,      // a rename or a new folder to a name another folder has
    NotFavoritesFile = 6,  // an import of a file that is not in the preset notation
    ReadFailed = 7,        // an import file that could not be opened or read
    WriteFailed = 8,       // an export whose file could not be written (the old one stays)
    NotSaved = 9,          // the change could not be saved: it was taken back in memory too
    Busy = 10,             // another import is running, or a dialog edits the favorites
};

// What an import does with the favorites of its source.
enum class ImportPolicy : DWORD {
    AddAllNew = 0,            // adds every favorite the store does not hold
    CountOnly = 1,            // changes nothing; counts what AddAllNew would add, a favorite
                              // the source holds twice counted twice
    ApplyDeleteRequests = 2,  // AddAllNew, and removes the favorites the source asks to delete
};

// A start position: how a favorite starts playing.
enum class StartKind : DWORD {
    None = 0,       // no position kept: plays from the beginning
    Position = 1,   // plays from tenths
    Beginning = 2,  // tenths recorded, but plays from the beginning
    Live = 3,       // a live stream: no position
};
struct FavoriteStart {
    StartKind kind;
    DWORD tenths;  // tenths of a second, for Position and Beginning
};

// A favorite handed in by a front end. Texts are in the ANSI code page; the store cuts them to
// its limits and trims white space as it does for every favorite.
struct FavoriteEntry {
    const char* title;
    const char* url;
    FavoriteStart start;
};

struct FavoritesResult {
    FavoritesFailure failure;  // None on success
    int added;                 // favorites added (would be, with CountOnly)
    int removed;               // favorites deleted (a folder's marker not counted)
    int duplicates;            // favorites left out because the store holds them already
    int saved;                 // 1 when the change was written to the favorites file
    Favorite* favorite;        // AddFavorite: the record added, or the duplicate already there
};

// Told of each folder and favorite by the listing operations, in store order.
class IFavoritesVisitor {
public:
    // 0 stops the listing.
    virtual int STDMETHODCALLTYPE VisitFolder(const char* folder) = 0;
    virtual int STDMETHODCALLTYPE VisitFavorite(Favorite* favorite) = 0;

protected:
    ~IFavoritesVisitor() = default;
};

// The slots return S_OK when result->failure is None, E_FAIL otherwise, and E_INVALIDARG (with
// nothing done) when result is null. The favorites are loaded first when the store is empty.
class IFavoritesOperations : public IUnknown {
public:
    // Adds one favorite to folder (created when it does not exist; an existing folder's
    // spelling is kept), saves and tells the observers. A favorite of the same title, folder,
    // start and URL is a Duplicate.
    virtual HRESULT STDMETHODCALLTYPE AddFavorite(const FavoriteEntry* entry, const char* folder,
                                                  FavoritesResult* result) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE DeleteFavorite(Favorite* favorite,
                                                     FavoritesResult* result) = 0;  // 4
    // Deletes a folder with every favorite in it; an empty store keeps the default folder.
    virtual HRESULT STDMETHODCALLTYPE DeleteFolder(const char* folder,
                                                   FavoritesResult* result) = 0;  // 5
    // A change of letter case alone renames the folder to the new spelling.
    virtual HRESULT STDMETHODCALLTYPE RenameFolder(const char* folder, const char* newName,
                                                   FavoritesResult* result) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE NewFolder(const char* name,
                                                FavoritesResult* result) = 0;  // 7
    // The folder names in the order GetFolderNames gives them (sorted).
    virtual HRESULT STDMETHODCALLTYPE ListFolders(IFavoritesVisitor* visitor) = 0;  // 8
    // The favorites of folder (of every folder when folder is null or empty), markers left out.
    virtual HRESULT STDMETHODCALLTYPE ListFavorites(const char* folder,
                                                    IFavoritesVisitor* visitor) = 0;  // 9
    // The existing spelling of the folder name; empty (and E_FAIL) when there is none.
    virtual HRESULT STDMETHODCALLTYPE FindFolder(const char* name,
                                                 SharedString* spelling) = 0;  // 10
    // Merges a favorites file (export or preset notation) into the store.
    virtual HRESULT STDMETHODCALLTYPE ImportFile(const char* path, ImportPolicy policy,
                                                 FavoritesResult* result) = 0;  // 11
    // Merges count entries into folder, by the rules and counts of ImportFile.
    virtual HRESULT STDMETHODCALLTYPE ImportEntries(const FavoriteEntry* entries, int count,
                                                    const char* folder, ImportPolicy policy,
                                                    FavoritesResult* result) = 0;  // 12
    // Writes the folder's records, or the one favorite, to the export file at path as it is
    // given (no extension added). A file there is replaced only once the new one is complete;
    // a folder with nothing to write (only the default folder's marker) removes it.
    virtual HRESULT STDMETHODCALLTYPE ExportFolder(const char* folder, const char* path,
                                                   FavoritesResult* result) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE ExportFavorite(Favorite* favorite, const char* path,
                                                     FavoritesResult* result) = 0;  // 14
};
