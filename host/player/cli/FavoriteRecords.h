// The favorites as the headless commands read them from the favorites manager: the folder
// names in the manager's (sorted) order, and each folder's favorites in their stored order,
// with the fields of the record the manager hands out.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "favorites/FavoritesInterfaces.h"

struct FavoriteRecord {
    QString folder;
    QString title;
    QString url;
    QString start;  // the start-position text ("p01:15.0"), empty when none was saved
};

QStringList FolderNames(IFavoritesManager* manager);
// The existing folder's spelling of name (folder names match without regard to case), or an
// empty text when no folder has that name.
QString FindFolder(IFavoritesManager* manager, const QString& name);
// The favorites of folder, or of every folder (in the order of FolderNames) when folder is
// empty.
std::vector<FavoriteRecord> ListFavorites(IFavoritesManager* manager,
                                          const QString& folder = QString());

// text with every tab and line break turned into a space, for a field of a printed record.
QString OneLine(QString text);
// One record as a line of tab-separated fields (folder, title, URL, start) with its line feed.
// A tab or line break inside a field becomes a space, so that every record stays one line.
QString RecordLine(const FavoriteRecord& record);
