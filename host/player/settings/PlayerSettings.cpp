#include "settings/PlayerSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "favorites/PlayerInterfaces.h"
#include "mjgui/HostBridge.h"
#include "settings/PlainIniFormat.h"

namespace {

// Readable keys of the plug-in's numbered preferences; any other number the plug-in writes is
// kept as Favorites/Preference<number>.
struct PreferenceKey {
    DWORD number;
    const char* key;
};
constexpr PreferenceKey kPreferenceKeys[] = {
    {PREF_FAVORITES_FILE, "Favorites/Directory"},
    {PREF_SCAN_SECONDS, "Favorites/ScanSeconds"},
    {PREF_LAST_EXPORT_FILE, "Favorites/LastFile"},
    {PREF_CURRENT_FOLDER, "Favorites/CurrentFolder"},
    {PREF_EXPANDED_FOLDERS, "Favorites/ExpandedFolders"},
};

constexpr int kDefaultScanSeconds = 20;
constexpr int kMaximumScanSeconds = 24 * 60 * 60;
constexpr int kDefaultVolume = 80;
constexpr int kMaximumCoordinate = 100000;
constexpr int kMinimumWindowSide = 100;
constexpr int kMaximumWindowSide = 20000;

QString KeyOf(DWORD number) {
    for (const PreferenceKey& entry : kPreferenceKeys) {
        if (entry.number == number) {
            return QString::fromLatin1(entry.key);
        }
    }
    return QStringLiteral("Favorites/Preference%1").arg(number);
}

// An XDG base directory: the variable when it holds an absolute path, else $HOME/fallback.
QString XdgDirectory(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback));
}

QString WithSeparator(QString directory) {
    if (!directory.endsWith(QLatin1Char('/')) && !directory.endsWith(QLatin1Char('\\'))) {
        directory += QLatin1Char('/');
    }
    return directory;
}

}  // namespace

PlayerSettings::PlayerSettings(const QString& path, const QString& favoritesDirectory)
    : file_(std::make_unique<QSettings>(path, PlainIniFormat())),
      favoritesDirectory_(WithSeparator(favoritesDirectory)) {
    file_->allKeys();  // reads the file now, so that a broken one is reported at start
    if (file_->status() != QSettings::FormatError) {
        return;
    }
    // Nothing of a broken file is used. It is kept beside the new one rather than written
    // over; when it cannot be moved, the settings of this run stay in memory only.
    const QString kept = path + QStringLiteral(".broken");
    QFile::remove(kept);
    const bool moved = QFile::rename(path, kept);
    std::fprintf(stderr, "favplayer: %s: not a settings file; %s, using the defaults\n",
                 qPrintable(path),
                 moved ? qPrintable(QStringLiteral("kept as ") + kept) : "left as it is");
    file_ = std::make_unique<QSettings>(moved ? path : QString(), PlainIniFormat());
}

PlayerSettings::~PlayerSettings() = default;

QString PlayerSettings::DefaultFilePath() {
    return XdgDirectory("XDG_CONFIG_HOME", ".config") + QStringLiteral("/favplayer/favplayer.conf");
}

QString PlayerSettings::DefaultFavoritesDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share") + QStringLiteral("/favplayer/");
}

QString PlayerSettings::FilePath() const {
    return file_->fileName();
}

void PlayerSettings::Warn(const QString& key, const QString& value, const char* expected) const {
    if (warned_.insert(key).second) {
        std::fprintf(stderr, "favplayer: %s: %s = \"%s\" is not %s; using the default\n",
                     qPrintable(file_->fileName()), qPrintable(key), qPrintable(value), expected);
    }
}

QString PlayerSettings::Text(const QString& key) const {
    return file_->value(key).toString();
}

int PlayerSettings::Number(const QString& key, int minimum, int maximum, int fallback) const {
    if (!file_->contains(key)) {
        return fallback;
    }
    const QString text = Text(key).trimmed();
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < minimum || number > maximum) {
        const QString expected = QStringLiteral("a number from %1 to %2").arg(minimum).arg(maximum);
        Warn(key, text, qPrintable(expected));
        return fallback;
    }
    return number;
}

bool PlayerSettings::Flag(const QString& key, bool fallback) const {
    if (!file_->contains(key)) {
        return fallback;
    }
    const QString text = Text(key).trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    Warn(key, text, "true or false");
    return fallback;
}

QString PlayerSettings::FavoritesDirectory() const {
    const QString key = KeyOf(PREF_FAVORITES_FILE);
    if (!file_->contains(key)) {
        return favoritesDirectory_;
    }
    const QString directory = Text(key).trimmed();
    if (directory.isEmpty()) {
        Warn(key, directory, "a directory");
        return favoritesDirectory_;
    }
    return WithSeparator(directory);
}

bool PlayerSettings::ReadPreference(DWORD number, std::string* text) const {
    text->clear();
    QString value;
    if (number == PREF_FAVORITES_FILE) {
        value = FavoritesDirectory();
    } else if (number == PREF_SCAN_SECONDS) {
        value = QString::number(Number(KeyOf(number), 0, kMaximumScanSeconds, kDefaultScanSeconds));
    } else {
        const QString key = KeyOf(number);
        if (!file_->contains(key)) {
            return false;
        }
        value = Text(key);
    }
    *text = MJTextToAnsi(value);
    return true;
}

void PlayerSettings::WritePreference(DWORD number, const std::string& text) {
    file_->setValue(KeyOf(number), MJTextFromAnsi(text.c_str()));
}

WindowPlacement PlayerSettings::Window() const {
    WindowPlacement placement;
    const QString keys[] = {QStringLiteral("Window/X"), QStringLiteral("Window/Y"),
                            QStringLiteral("Window/Width"), QStringLiteral("Window/Height")};
    bool present = true;
    for (const QString& key : keys) {
        present = present && file_->contains(key);
    }
    if (present) {
        const int x = Number(keys[0], -kMaximumCoordinate, kMaximumCoordinate, 0);
        const int y = Number(keys[1], -kMaximumCoordinate, kMaximumCoordinate, 0);
        const int width = Number(keys[2], kMinimumWindowSide, kMaximumWindowSide, 0);
        const int height = Number(keys[3], kMinimumWindowSide, kMaximumWindowSide, 0);
        if (width > 0 && height > 0) {
            placement.geometry = QRect(x, y, width, height);
        }
    }
    placement.maximized = Flag(QStringLiteral("Window/Maximized"), false);
    return placement;
}

void PlayerSettings::SetWindow(const WindowPlacement& placement) {
    file_->setValue(QStringLiteral("Window/X"), placement.geometry.x());
    file_->setValue(QStringLiteral("Window/Y"), placement.geometry.y());
    file_->setValue(QStringLiteral("Window/Width"), placement.geometry.width());
    file_->setValue(QStringLiteral("Window/Height"), placement.geometry.height());
    file_->setValue(QStringLiteral("Window/Maximized"), placement.maximized);
}

PanelPlacement PlayerSettings::Panel() const {
    PanelPlacement placement;
    placement.visible = Flag(QStringLiteral("Panel/Visible"), true);
    placement.floating = Flag(QStringLiteral("Panel/Floating"), false);
    placement.dockedWidth = Number(QStringLiteral("Panel/DockedWidth"), 0, kMaximumWindowSide, 0);
    const int width = Number(QStringLiteral("Panel/FloatingWidth"), 0, kMaximumWindowSide, 0);
    const int height = Number(QStringLiteral("Panel/FloatingHeight"), 0, kMaximumWindowSide, 0);
    if (width > 0 && height > 0) {
        placement.floatingSize = QSize(width, height);
    }
    const QString x = QStringLiteral("Panel/FloatingX");
    const QString y = QStringLiteral("Panel/FloatingY");
    if (file_->contains(x) && file_->contains(y)) {
        const int left = Number(x, -kMaximumCoordinate, kMaximumCoordinate, kMaximumCoordinate + 1);
        const int top = Number(y, -kMaximumCoordinate, kMaximumCoordinate, kMaximumCoordinate + 1);
        if (left <= kMaximumCoordinate && top <= kMaximumCoordinate) {
            placement.hasFloatingPosition = true;
            placement.floatingPosition = QPoint(left, top);
        }
    }
    return placement;
}

void PlayerSettings::SetPanel(const PanelPlacement& placement) {
    file_->setValue(QStringLiteral("Panel/Visible"), placement.visible);
    file_->setValue(QStringLiteral("Panel/Floating"), placement.floating);
    file_->setValue(QStringLiteral("Panel/DockedWidth"), placement.dockedWidth);
    if (placement.floatingSize.isValid()) {
        file_->setValue(QStringLiteral("Panel/FloatingWidth"), placement.floatingSize.width());
        file_->setValue(QStringLiteral("Panel/FloatingHeight"), placement.floatingSize.height());
    }
    if (placement.hasFloatingPosition) {
        file_->setValue(QStringLiteral("Panel/FloatingX"), placement.floatingPosition.x());
        file_->setValue(QStringLiteral("Panel/FloatingY"), placement.floatingPosition.y());
    }
}

int PlayerSettings::Volume() const {
    return Number(QStringLiteral("Playback/Volume"), 0, 100, kDefaultVolume);
}

void PlayerSettings::SetVolume(int percent) {
    file_->setValue(QStringLiteral("Playback/Volume"), std::clamp(percent, 0, 100));
}

bool PlayerSettings::Save() {
    if (file_->fileName().isEmpty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(file_->fileName()).absolutePath());
    file_->sync();
    return file_->status() == QSettings::NoError;
}
