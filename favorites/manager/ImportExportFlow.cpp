// Importing favorites export files and the update file, exporting a folder or one favorite, and
// the file dialogs with the directory they remember.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "manager/ImportExportFlow.h"

#include "dialogs/DialogResources.h"
#include "dialogs/ResourceMessage.h"
#include "manager/FavoritesManager.h"
#include "mjgui/FileDialog.h"
#include "mjgui/MessageBox.h"
#include "mjgui/Window.h"
#include "mjplatform/crt.h"
#include "store/PresetReader.h"
#include "store/PresetWriter.h"
#include "support/FileObject.h"
#include "support/MakeFileName.h"
#include "support/PathParts.h"
#include "support/PathSeparators.h"

namespace {

enum : WORD {
    kStringNothingNew = 1086,
    kStringImportTitle = 1087,
    kStringImportQuestion = 1088,
    kStringDiskError = 1089,
    kStringDiskErrorCaption = 1090,
    kStringExportFolderTitle = 1095,
    kStringExportFavoriteTitle = 1096,
    kStringExportFilter = 1097,
};

constexpr char kUpdateFileName[] = "~Update.fvx";
constexpr char kExportExtension[] = "fvx";
constexpr int kRememberedPathSize = 256;

// The question of an import: the string's "%d" replaced by count. The string is taken as text,
// never as a format, so a translated string cannot make it read arguments that are not there.
std::string ImportQuestion(int count) {
    std::string question = LoadDialogString(kStringImportQuestion, 300).Text();
    const size_t slot = question.find("%d");
    if (slot != std::string::npos) {
        question.replace(slot, 2, std::to_string(count));
    }
    return question;
}

// name made fit for a file name, as the export dialogs offer it.
std::string DefaultFileName(const char* name) {
    std::vector<char> text(name, name + std::strlen(name) + 1);
    MakeFileName(text.data());
    return text.data();
}

bool HasExportExtension(const SharedString& path) {
    SharedString extension;
    PathParts(path).GetExtension(extension);
    return _stricmp(extension.Text(), kExportExtension) == 0;
}

void DeleteFile(const char* path) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    if (file != nullptr) {
        file->Delete(path);
    }
}

}  // namespace

// ---- The file dialogs and the directory they open in

SharedString ImportExportFlow::GetFileDialogDirectory() {
    SharedString directory;
    if (const InterfacePtr<IPreferences> preferences = manager_.Preferences()) {
        char path[kRememberedPathSize] = {};
        if (preferences->ReadPreference(PREF_LAST_EXPORT_FILE, path, sizeof path, 0) == S_OK) {
            path[sizeof path - 1] = '\0';
            directory = SharedString(static_cast<const char*>(path));
        }
    }
    // The directory of the last file chosen; a text without one means the favorites directory.
    const int separator = LastPathSeparator(directory.Text());
    directory = separator < 0 ? SharedString() : directory.Left(separator);
    if (directory.IsEmpty()) {
        directory = manager_.files_.Directory();
    }
    return directory;
}

void ImportExportFlow::SetFileDialogDirectory(const char* path) {
    if (const InterfacePtr<IPreferences> preferences = manager_.Preferences()) {
        preferences->WritePreference(PREF_LAST_EXPORT_FILE, path, 0);
    }
}

bool ImportExportFlow::RunImportFileDialog(CMJWindow* window, SharedString& path) {
    CMJOpenFileDialog dialog(window, MJFD_OPEN);
    dialog.SetInitialDirectory(GetFileDialogDirectory());
    dialog.SetFilter(LoadDialogString(kStringExportFilter, 128));
    dialog.SetTitle(LoadDialogString(kStringImportTitle, 128));
    if (dialog.DoModal() != 1) {
        return false;
    }
    path = SharedString(dialog.GetPathName());
    SetFileDialogDirectory(path);
    return true;
}

int ImportExportFlow::RunExportFileDialog(CMJWindow* window, const char* defaultName,
                                          bool wholeFolder, SharedString& path) {
    CMJOpenFileDialog dialog(window, MJFD_SAVE_AS);
    dialog.SetTitle(
        LoadDialogString(wholeFolder ? kStringExportFolderTitle : kStringExportFavoriteTitle, 128));
    dialog.SetInitialDirectory(GetFileDialogDirectory());
    dialog.SetFilter(LoadDialogString(kStringExportFilter, 128));
    dialog.SetDefaultExtension(kExportExtension);
    dialog.SetDefaultName(DefaultFileName(defaultName != nullptr ? defaultName : "").c_str());
    const int result = dialog.DoModal();
    if (result == 1) {
        path = SharedString(dialog.GetPathName());
        if (!HasExportExtension(path)) {
            path.Append(".");
            path.Append(kExportExtension);
        }
        SetFileDialogDirectory(path);
    }
    return result;
}

// ---- Import

HRESULT ImportExportFlow::Import(CMJWindow* window, const char* path, int updateMode,
                                 bool* merged) {
    if (merged != nullptr) {
        *merged = false;
    }
    if (manager_.store_.IsEmpty()) {
        manager_.files_.Load();
    }
    // While the Organize dialog is open its working copy takes the import, so that the dialog
    // shows the new favorites; this store receives them when the dialog ends with OK.
    if (manager_.organizeDialog_ != nullptr && manager_.organizeCopy_ != nullptr) {
        manager_.organizeCopy_->ImportFavorites(window, path, updateMode);
        manager_.files_.importBusy = 0;
        return S_OK;
    }
    // An import asked for from inside another one's dialogs only says whether its file would do.
    if (manager_.files_.importBusy) {
        return path != nullptr && IsPresetFile(path) ? S_OK : E_FAIL;
    }

    manager_.files_.importBusy = 1;
    SharedString chosen(path);
    if (path == nullptr && !RunImportFileDialog(window, chosen)) {
        manager_.files_.importBusy = 0;
        return S_OK;
    }
    if (!IsPresetFile(chosen)) {
        manager_.files_.importBusy = 0;
        return E_FAIL;
    }
    FavoritesStore imported;
    if (!ReadPresetFile(imported, chosen, kHonorDeleteRequests)) {
        manager_.files_.importBusy = 0;
        return E_FAIL;
    }

    if (updateMode) {
        // The update's delete requests apply; ImportUpdate saves what came of it.
        manager_.files_.Merge(imported, kMergeIn, kHonorDeleteRequests);
        if (merged != nullptr) {
            *merged = true;
        }
        manager_.files_.importBusy = 0;
        return S_OK;
    }
    FavoritesResult counted;
    manager_.operations_.Merge(imported, ImportPolicy::CountOnly, &counted);
    if (window != nullptr) {
        if (CMJWindow* shown = CMJWindow::GetMJWindow(window->GetHandle())) {
            shown->SetForegroundWindow(1, 2);
        }
        if (counted.added == 0) {
            ShowResourceMessage(window, kStringNothingNew, 128, kStringImportTitle, 64, MB_OK);
            manager_.files_.importBusy = 0;
            return S_OK;
        }
        if (CMJMessageBox::DoModal(window, ImportQuestion(counted.added).c_str(),
                                   LoadDialogString(kStringImportTitle, 64), MB_YESNO) == IDNO) {
            manager_.files_.importBusy = 0;
            return S_OK;
        }
    }

    FavoritesResult result;
    manager_.operations_.Merge(imported, ImportPolicy::AddAllNew, &result);
    if (merged != nullptr) {
        *merged = result.failure == FavoritesFailure::None;
    }
    manager_.files_.importBusy = 0;
    if (result.failure == FavoritesFailure::NotSaved) {
        // Without a window the import is a quiet one: the caller reports the result.
        if (window != nullptr) {
            manager_.ShowDiskError(window);
        }
        return MJ_E_FILE_IO;
    }
    return S_OK;
}

HRESULT ImportExportFlow::ImportUpdate() {
    // Loaded first, so that the update is looked for in the favorites directory the host names.
    if (manager_.store_.IsEmpty()) {
        manager_.files_.Load();
    }
    const SharedString path = manager_.files_.PathOf(kUpdateFileName);
    bool merged = false;
    HRESULT result = Import(nullptr, path, 1, &merged);
    // The update file goes once its favorites are safely in "Favorites.pre", or when it is no
    // preset file at all; an update that reached the store but not the disk, or that could not
    // be merged now, is merged again at the next start.
    bool keep = false;
    if (result == S_OK) {
        const SaveResult saved = manager_.files_.Save();
        if (saved == kSaveFailed) {
            result = MJ_E_FILE_IO;
            keep = true;
        } else {
            result = saved == kSaved ? 1 : 0;  // the slot's original answer
        }
        keep = keep || !merged;
    }
    if (!keep) {
        DeleteFile(path);
    }
    return result;
}

// ---- Export

HRESULT ImportExportFlow::ExportFolder(CMJWindow* window, const char* folder) {
    if (folder == nullptr || !manager_.store_.FolderExists(folder)) {
        return S_OK;
    }
    SharedString path;
    if (RunExportFileDialog(window, folder, true, path) != 1) {
        return S_OK;
    }
    FavoritesResult result;
    if (manager_.operations_.ExportFolder(folder, path, &result) != S_OK &&
        result.failure == FavoritesFailure::WriteFailed) {
        ShowResourceMessage(window, kStringDiskError, 300, kStringDiskErrorCaption, 64,
                            MB_ICONERROR);
    }
    return S_OK;
}

HRESULT ImportExportFlow::ExportFavorite(CMJWindow* window, Favorite* favorite) {
    if (favorite == nullptr || !manager_.store_.Contains(favorite)) {
        return E_FAIL;
    }
    SharedString path;
    if (RunExportFileDialog(window, favorite->title, false, path) != 1) {
        return S_OK;
    }
    FavoritesResult result;
    if (manager_.operations_.ExportFavorite(favorite, path, &result) == S_OK) {
        return S_OK;
    }
    if (result.failure == FavoritesFailure::WriteFailed) {
        ShowResourceMessage(window, kStringDiskError, 128, kStringDiskErrorCaption, 128,
                            MB_ICONERROR);
    }
    return E_FAIL;
}
