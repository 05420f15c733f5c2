#include "app/DamagedFavorites.h"

#include "com/InterfacePtr.h"
#include "mjgui/HostBridge.h"

void PrepareDamagedCopies(IFavoritesManager* manager, const QString& directory) {
    if (auto report =
            InterfacePtr<IFavoritesFileReport>::Query(manager, IID_IFavoritesFileReport)) {
        report->SetCopyDirectory(MJTextToAnsi(directory).c_str());
    }
}

QString TakeDamagedFavoritesNotice(IFavoritesManager* manager) {
    auto report = InterfacePtr<IFavoritesFileReport>::Query(manager, IID_IFavoritesFileReport);
    FavoritesDamageReport damage{};
    if (!report || report->TakeDamageReport(&damage) != S_OK) {
        return QString();
    }
    const QString file = MJTextFromAnsi(damage.file);
    const QString copy = MJTextFromAnsi(damage.copy);
    QString what;
    if (damage.end == FAVORITES_FILE_UNREADABLE) {
        what = QStringLiteral("%1 cannot be read").arg(file);
    } else {
        what = QStringLiteral(
                   "%1 is damaged at byte %2 of %3; only the favorites before it are "
                   "shown")
                   .arg(file)
                   .arg(damage.stoppedAt)
                   .arg(damage.fileSize);
    }
    if (copy.isEmpty()) {
        return what + QStringLiteral(
                          ". No copy of it could be kept, so the favorites will not be "
                          "saved over it (see \"Damaged favorites\" in the README)");
    }
    return what + QStringLiteral(
                      ". The whole file is kept as %1 (see \"Damaged favorites\" in "
                      "the README)")
                      .arg(copy);
}
