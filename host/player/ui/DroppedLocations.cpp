#include "ui/DroppedLocations.h"

#include <QMimeData>
#include <QUrl>

namespace {

// A file's path, a stream's address, or empty for what the player does not open.
QString LocationOf(const QUrl& url) {
    if (url.isLocalFile()) {
        return url.toLocalFile();
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("rtsp")) {
        return url.toString();
    }
    return QString();
}

}  // namespace

QStringList DroppedLocations(const QMimeData* data) {
    QStringList locations;
    if (data == nullptr) {
        return locations;
    }
    QList<QUrl> urls = data->urls();
    if (urls.isEmpty() && data->hasText()) {
        // A browser's address bar drags the address as text.
        for (const QString& line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            urls.push_back(QUrl(line.trimmed(), QUrl::StrictMode));
        }
    }
    for (const QUrl& url : urls) {
        const QString location = url.isValid() ? LocationOf(url) : QString();
        if (!location.isEmpty()) {
            locations.push_back(location);
        }
    }
    return locations;
}
