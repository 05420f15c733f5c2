/*
 * Reads and writes the player's settings through one QSettings object in the plain-text INI
 * format. The constructor settles which file that object uses, or none, in which case the settings
 * live in memory only. Getters check each value as it is read and fall back to a default, warning
 * through Warn and Say where the text is unusable; setters only store, and Save checks the file
 * again before it writes. The plug-in's numbered preferences go through the same store, under keys
 * that KeyOf gives.
 */
#include "settings/PlayerSettings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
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
// One day, 86400 seconds; 0 is accepted too.
constexpr int kMaximumScanSeconds = 24 * 60 * 60;
constexpr int kDefaultVolume = 80;
// Panel() uses this limit plus one as its mark for an unusable coordinate, so no accepted
// coordinate may reach that value.
constexpr int kMaximumCoordinate = 100000;
// Must stay above 0: Window() takes a side of 0 to mean that the stored one was refused.
constexpr int kMinimumWindowSide = 100;
constexpr int kMaximumWindowSide = 20000;

// Reading and writing both take their key from here, so a changed key in the table leaves values
// stored under the old one unread.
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
    // A relative path in the variable is ignored as if it were unset. cleanPath drops a trailing
    // slash, so that "/data/cfg/" and "/data/cfg" both give "/data/cfg" and callers can append
    // "/favplayer/...".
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

// What lstat (or, following links, stat) finds at path: a regular file, a link, nothing, or
// something else (a FIFO, a device, a directory, or a path that cannot be looked at).
enum class Found { kRegular, kLink, kNothing, kOther };

Found Look(const QString& path, bool followLinks) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    // A missing parent directory also gives ENOENT and so counts as nothing there, which lets the
    // first run start before its directory exists. Other failures, such as a directory that may
    // not be searched, count as kOther. With followLinks set, kLink cannot come back.
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0) {
        return errno == ENOENT ? Found::kNothing : Found::kOther;
    }
    if (S_ISLNK(info.st_mode)) {
        return Found::kLink;
    }
    return S_ISREG(info.st_mode) ? Found::kRegular : Found::kOther;
}

// An absolute path to a directory that is there, in text with no control character (a NUL
// would cut it short where the plug-in reads it).
bool IsUsableDirectory(const QString& directory) {
    // An empty text fails the test for a leading slash, and so does "~/media", as no shell expands
    // it here.
    for (const QChar c : directory) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return false;
        }
    }
    return directory.startsWith(QLatin1Char('/')) && QFileInfo(directory).isDir();
}

}  // namespace

PlayerSettings::PlayerSettings(const QString& path, const QString& favoritesDirectory,
                               WarningSink warnings)
    : favoritesDirectory_(WithSeparator(favoritesDirectory)), warnings_(std::move(warnings)) {
    // A FIFO would block the reading for ever, and a device would be replaced by the first save.
    const QString file = RegularFileFor(path);
    file_ = std::make_unique<QSettings>(file, PlainIniFormat());
    if (file.isEmpty()) {
        return;
    }
    file_->allKeys();  // reads the file now, so that a broken one is reported at start
    if (file_->status() != QSettings::FormatError) {
        return;
    }
    // Nothing of a broken file is used. It is kept beside the new one rather than written
    // over; when it cannot be moved, the settings of this run stay in memory only.
    const QString kept = file + QStringLiteral(".broken");
    // QFile::rename does not replace an existing file, so an earlier .broken copy has to go first;
    // only the latest one is kept.
    QFile::remove(kept);
    const bool moved = QFile::rename(file, kept);
    Say(QStringLiteral("%1: not a settings file; %2, using the defaults")
            .arg(file,
                 moved ? QStringLiteral("kept as ") + kept : QStringLiteral("left as it is")));
    file_ = std::make_unique<QSettings>(moved ? file : QString(), PlainIniFormat());
}

// The path the settings may be read from and written to, or an empty string when there is none. A
// link is followed to its final target, so that the target is written and the link itself stays in
// place.
QString PlayerSettings::RegularFileFor(const QString& path) const {
    switch (Look(path, false)) {
        case Found::kRegular:
        case Found::kNothing:
            return path;
        case Found::kLink: {
            const QString target = QFileInfo(path).canonicalFilePath();  // empty: leads nowhere
            if (!target.isEmpty() && Look(target, true) == Found::kRegular) {
                return target;
            }
            break;
        }
        case Found::kOther:
            break;
    }
    // Save comes through here each time, so the warning is given only once per object.
    if (!unsavedTold_) {
        unsavedTold_ = true;
        Say(QStringLiteral("%1 is not a regular file; the settings are kept in memory and cannot "
                           "be saved")
                .arg(path));
    }
    return QString();
}

// The constructor may already call this, so the sink has to be ready to take lines before the
// object is built.
void PlayerSettings::Say(const QString& line) const {
    if (warnings_) {
        warnings_(line);
        return;
    }
    std::fprintf(stderr, "favplayer: %s\n", qPrintable(line));
}

// QSettings writes changes still pending when it is destroyed, so a value that was set can reach
// the file without a call of Save.
PlayerSettings::~PlayerSettings() = default;

QString PlayerSettings::DefaultFilePath() {
    return XdgDirectory("XDG_CONFIG_HOME", ".config") + QStringLiteral("/favplayer/favplayer.conf");
}

QString PlayerSettings::DefaultFavoritesDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share") + QStringLiteral("/favplayer/");
}

QString PlayerSettings::DefaultBackupsDirectory() {
    return XdgDirectory("XDG_STATE_HOME", ".local/state") + QStringLiteral("/favplayer/backups/");
}

// Empty when the settings are in memory only; the target's path when the given path was a link.
QString PlayerSettings::FilePath() const {
    return file_->fileName();
}

void PlayerSettings::Warn(const QString& key, const QString& value, const char* expected) const {
    // Getters check the stored text on each call, so without this the same bad value would be
    // reported again and again. The key alone counts: another bad value under it stays silent.
    if (!warned_.insert(key).second) {
        return;
    }
    // Control characters are spelled out, so that the warning stays one line that shows them.
    QString shown;
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    // All four texts go into one arg call, which fills the places in a single pass; with chained
    // calls a "%3" inside a value or a file name would itself be replaced.
    Say(QStringLiteral("%1: %2 = \"%3\" is not %4; using the default")
            .arg(file_->fileName(), key, shown, QString::fromUtf8(expected)));
}

// Values read from the file are text, while those set in this run may still be numbers or flags;
// toString makes both read alike, 80 as "80" and true as "true". A missing key gives an empty
// string.
QString PlayerSettings::Text(const QString& key) const {
    return file_->value(key).toString();
}

// A missing key gives the fallback silently; a text that is empty, not a whole number ("12.5") or
// out of range gives it with a warning. The fallback is not checked against the range, and Window
// and Panel rely on that to recognise a refused value.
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

// Case and surrounding space do not matter, so " True " is true; "yes" draws a warning and gives
// the fallback.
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

// The directory is looked up at each call, and the stored value is left as it is when refused, so
// one that appears later is used from then on. The result ends with a separator whichever way it
// was found.
QString PlayerSettings::FavoritesDirectory() const {
    const QString key = KeyOf(PREF_FAVORITES_FILE);
    if (!file_->contains(key)) {
        return favoritesDirectory_;
    }
    const QString directory = Text(key).trimmed();
    if (!IsUsableDirectory(directory)) {
        Warn(key, directory, "an absolute path to a directory");
        return favoritesDirectory_;
    }
    return WithSeparator(directory);
}

// False, with text empty, only for a preference that is not stored and has no default here. The
// favorites directory and the scan time pass through their checks, so the plug-in gets a usable
// value even when the file holds a bad one: a scan time of "abc" reads as "20".
bool PlayerSettings::ReadPreference(DWORD number, std::string* text) const {
    text->clear();
    QString value;
    if (number == PREF_FAVORITES_FILE) {
        value = FavoritesDirectory();
    } else if (number == PREF_LAST_EXPORT_FILE && !file_->contains(KeyOf(number))) {
        // Before the user chose a file, import and export start in the media folder, never in
        // the hidden folder the favorites live in.
        value = DefaultMediaFolder() + QLatin1Char('/');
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

// Stores the text unchecked; checks come when it is read. Because of c_str, the text ends at its
// first NUL.
void PlayerSettings::WritePreference(DWORD number, const std::string& text) {
    file_->setValue(KeyOf(number), MJTextFromAnsi(text.c_str()));
}

WindowPlacement PlayerSettings::Window() const {
    WindowPlacement placement;
    const QString keys[] = {QStringLiteral("Window/X"), QStringLiteral("Window/Y"),
                            QStringLiteral("Window/Width"), QStringLiteral("Window/Height")};
    // A position without a size, or the reverse, is no use, so the geometry is left at its default
    // unless all four keys are there.
    bool present = true;
    for (const QString& key : keys) {
        present = present && file_->contains(key);
    }
    if (present) {
        const int x = Number(keys[0], -kMaximumCoordinate, kMaximumCoordinate, 0);
        const int y = Number(keys[1], -kMaximumCoordinate, kMaximumCoordinate, 0);
        const int width = Number(keys[2], kMinimumWindowSide, kMaximumWindowSide, 0);
        const int height = Number(keys[3], kMinimumWindowSide, kMaximumWindowSide, 0);
        // A refused width or height comes back as 0, below the minimum of 100, and drops the whole
        // geometry: a width of 50 does so. A refused x or y merely becomes 0.
        if (width > 0 && height > 0) {
            placement.geometry = QRect(x, y, width, height);
        }
    }
    placement.maximized = Flag(QStringLiteral("Window/Maximized"), false);
    return placement;
}

// The four geometry keys are written together, as Window() uses none of them if one is missing.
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
    // 0 stands for a missing or refused side, and either one leaves the floating size unset.
    if (width > 0 && height > 0) {
        placement.floatingSize = QSize(width, height);
    }
    const QString x = QStringLiteral("Panel/FloatingX");
    const QString y = QStringLiteral("Panel/FloatingY");
    if (file_->contains(x) && file_->contains(y)) {
        // 0 and negative numbers are real coordinates, so the fallback is 100001, just outside the
        // range, and the test below recognises it. One bad coordinate discards both.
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
    // A size or position that the placement lacks is not written, so the values stored before stay
    // in force.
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

QString PlayerSettings::DefaultMediaFolder() {
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::MoviesLocation, QStandardPaths::MusicLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // A standard location can resolve to the home directory itself when the user has no such
        // folder; skipping it gives the music folder its turn before home becomes the last resort.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && folder != QDir::homePath()) {
            return folder;
        }
    }
    return QDir::homePath();
}

// A stored folder that is gone gives the default without a warning, and the setting stays, so the
// folder is used again once it is back.
QString PlayerSettings::OpenFolder() const {
    const QString folder = Text(QStringLiteral("Playback/OpenFolder"));
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()
               ? folder
               : DefaultMediaFolder();
}

void PlayerSettings::SetOpenFolder(const QString& folder) {
    file_->setValue(QStringLiteral("Playback/OpenFolder"), folder);
}

bool PlayerSettings::ResumeEnabled() const {
    return Flag(QStringLiteral("Playback/Resume"), true);
}

void PlayerSettings::SetResumeEnabled(bool enabled) {
    file_->setValue(QStringLiteral("Playback/Resume"),
                    enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

void PlayerSettings::SetVolume(int percent) {
    // Clamped to the range Volume() accepts, or a stored 130 would be refused there and read as 80
    // instead of 100.
    file_->setValue(QStringLiteral("Playback/Volume"), std::clamp(percent, 0, 100));
}

// False when the settings are in memory only, when the path no longer leads to the same regular
// file, or when QSettings reports an error. A link put in place of the file also stops the save,
// since RegularFileFor then returns another path or none.
bool PlayerSettings::Save() {
    const QString file = file_->fileName();
    // What was a regular file (or nothing) at the start may have been replaced since.
    if (file.isEmpty() || RegularFileFor(file) != file) {
        return false;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Writes the pending changes now rather than at a time QSettings chooses, so that the status
    // below tells how the writing went.
    file_->sync();
    return file_->status() == QSettings::NoError;
}
