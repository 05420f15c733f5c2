/*
 * Builds the user's message about a damaged favorites file from the damage report the manager
 * gives through IFavoritesFileReport. The cause of the damage is worded first, in a long and a
 * short form, and what became of the copy is then appended to both. A manager without that
 * interface is accepted: no directory is set and the notice stays empty.
 */
#include "app/DamagedFavorites.h"

#include <QDir>
#include <QFileInfo>

#include "favorites/InterfacePtr.h"
#include "mjgui/HostBridge.h"

namespace {

// path with the home directory written as "~", as the user reads it in a short line.
QString Tilde(const QString& path) {
    // The slash ends the match at a whole directory name. With home /home/ann, "/home/ann/copies/"
    // becomes "~/copies/", while "/home/annex/" stays as it is.
    const QString home = QDir::homePath() + QLatin1Char('/');
    return path.startsWith(home) ? QStringLiteral("~/") + path.mid(home.size()) : path;
}

}  // namespace

void PrepareDamagedCopies(IFavoritesManager* manager, const QString& directory) {
    if (auto report =
            InterfacePtr<IFavoritesFileReport>::Query(manager, IID_IFavoritesFileReport)) {
        report->SetCopyDirectory(MJTextToAnsi(directory).c_str());
    }
}

DamagedFavoritesNotice TakeDamagedFavoritesNotice(IFavoritesManager* manager) {
    DamagedFavoritesNotice notice;
    auto report = InterfacePtr<IFavoritesFileReport>::Query(manager, IID_IFavoritesFileReport);
    FavoritesDamageReport damage{};
    if (!report || report->TakeDamageReport(&damage) != S_OK) {
        return notice;
    }
    const QString file = MJTextFromAnsi(damage.file);
    const QString copy = MJTextFromAnsi(damage.copy);
    const QString name = QFileInfo(file).fileName();
    QString what;
    if (damage.end == FAVORITES_FILE_UNREADABLE) {
        what = QStringLiteral("%1 cannot be read").arg(file);
        notice.status = QStringLiteral("%1 cannot be read").arg(name);
    } else {
        what = QStringLiteral(
                   "%1 is damaged at byte %2 of %3; only the favorites before it are "
                   "shown")
                   .arg(file)
                   .arg(damage.stoppedAt)
                   .arg(damage.fileSize);
        notice.status =
            QStringLiteral("%1 is damaged after byte %2").arg(name).arg(damage.stoppedAt);
    }
    if (copy.isEmpty()) {
        notice.line = what + QStringLiteral(
                                 ". No copy of it could be kept, so the favorites will "
                                 "not be saved over it (see \"Damaged favorites\" in "
                                 "the README)");
        notice.status += QStringLiteral(": no copy could be kept, changes are not saved");
        return notice;
    }
    // arg applies to this literal alone, before the +, so a percent sign in the text already built
    // is left as it is.
    notice.line = what + QStringLiteral(
                             ". The whole file is kept as %1 (see \"Damaged favorites\" "
                             "in the README)")
                             .arg(copy);
    // absolutePath has no closing slash, and Tilde matches home with one; adding it lets a copy
    // directly in the home directory show as "~/".
    notice.status += QStringLiteral(": the whole file is kept in %1")
                         .arg(Tilde(QFileInfo(copy).absolutePath() + QLatin1Char('/')));
    return notice;
}
