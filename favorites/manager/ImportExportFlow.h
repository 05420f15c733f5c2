// Importing favorites export files and the update file, exporting a folder or one favorite, and
// the file dialogs with the directory they remember, for one manager.
#pragma once

#include "favorites/InterfaceBase.h"
#include "favorites/SharedString.h"

class FavoritesManager;

class ImportExportFlow {
public:
    explicit ImportExportFlow(FavoritesManager& manager) : manager_(manager) {}
    ImportExportFlow(const ImportExportFlow&) = delete;
    ImportExportFlow& operator=(const ImportExportFlow&) = delete;

    // ImportFavorites; *merged (when given) tells whether the file was merged into the store.
    HRESULT Import(CMJWindow* window, const char* path, int updateMode, bool* merged);
    HRESULT ImportUpdate();
    HRESULT ExportFolder(CMJWindow* window, const char* folder);
    HRESULT ExportFavorite(CMJWindow* window, Favorite* favorite);

private:
    // The directory the import and export dialogs open in: that of the last file chosen in one
    // of them (preference 67), else the favorites directory.
    SharedString GetFileDialogDirectory();
    void SetFileDialogDirectory(const char* path);
    // true when a file was chosen; path is then that file.
    bool RunImportFileDialog(CMJWindow* window, SharedString& path);
    // The dialog's result, 1 when a file was chosen; path is then that file, ending in ".fvx".
    int RunExportFileDialog(CMJWindow* window, const char* defaultName, bool wholeFolder,
                            SharedString& path);

    FavoritesManager& manager_;
};
