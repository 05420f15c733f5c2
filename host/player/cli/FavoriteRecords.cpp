#include "cli/FavoriteRecords.h"

#include "favorites/Favorite.h"
#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "mjgui/HostBridge.h"
#include "mjplatform/crt.h"

namespace {

// The manager's folder names as its own bytes: text of the code page, which need not be valid
// there, and which a round trip through Unicode would change.
std::vector<std::string> AnsiFolderNames(IFavoritesManager* manager) {
    std::vector<std::string> folders;
    PtrList names;
    manager->GetFolderNames(&names);
    for (ListPosition at = names.HeadPosition(); at != nullptr; at = at->next) {
        if (const SharedString* name = PtrList::StringAt(at)) {
            folders.emplace_back(name->Text());
        }
    }
    names.DeleteStrings();
    return folders;
}

void AppendFavorites(IFavoritesManager* manager, const std::string& name,
                     std::vector<FavoriteRecord>& records) {
    ListPosition position = manager->GetFirstPosition();
    SharedString title;
    Favorite* favorite = nullptr;
    while (position != nullptr &&
           manager->GetNextFavorite(&position, name.c_str(), &title, &favorite)) {
        // The manager hands out its own records; the host reads their fields.
        records.push_back({MJTextFromAnsi(favorite->folder.Text()), MJTextFromAnsi(title.Text()),
                           MJTextFromAnsi(favorite->url.Text()),
                           MJTextFromAnsi(favorite->startAt.Text())});
    }
}

}  // namespace

QStringList FolderNames(IFavoritesManager* manager) {
    QStringList folders;
    for (const std::string& name : AnsiFolderNames(manager)) {
        folders << MJTextFromAnsi(name.c_str());
    }
    return folders;
}

// Surrounding spaces in name are dropped first, so " demo " finds a folder stored as "Demo" and
// returns "Demo".
QString FindFolder(IFavoritesManager* manager, const QString& name) {
    // Compared as the manager compares names.
    const std::string wanted = MJTextToAnsi(name.trimmed());
    for (const QString& folder : FolderNames(manager)) {
        if (_stricmp(MJTextToAnsi(folder).c_str(), wanted.c_str()) == 0) {
            return folder;
        }
    }
    return QString();
}

std::vector<FavoriteRecord> ListFavorites(IFavoritesManager* manager, const QString& folder) {
    std::vector<FavoriteRecord> records;
    // Looked up by the manager's own bytes, so that a folder whose name is not valid text is
    // listed too, its name shown with the bytes replaced.
    for (const std::string& name : AnsiFolderNames(manager)) {
        if (folder.isEmpty() || MJTextFromAnsi(name.c_str()) == folder) {
            AppendFavorites(manager, name, records);
        }
    }
    return records;
}

// Works on its own copy, character by character, so a CR LF pair becomes two spaces.
QString OneLine(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

QString RecordLine(const FavoriteRecord& record) {
    return OneLine(record.folder) + QLatin1Char('\t') + OneLine(record.title) + QLatin1Char('\t') +
           OneLine(record.url) + QLatin1Char('\t') + OneLine(record.start) + QLatin1Char('\n');
}
