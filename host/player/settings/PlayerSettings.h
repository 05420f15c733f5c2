// The player's preferences: one INI file, $XDG_CONFIG_HOME/favplayer/favplayer.conf. It holds
// the numbered preferences the plug-in reads and writes, under readable keys of the [Favorites]
// group, and the player's own settings (window, panel, playback). A missing file gives the
// defaults; a value that does not parse gives its default and one warning on stderr. Only a
// regular file is read and written (a symbolic link is followed to one, and its target is
// rewritten, as editors do); for anything else the settings live in memory only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "mjplatform/types.h"

struct WindowPlacement {
    QRect geometry;  // empty: let the window system place the window
    bool maximized = false;
};

struct PanelPlacement {
    bool visible = true;
    bool floating = false;
    int dockedWidth = 0;  // 0: the panel's default width
    QSize floatingSize;   // empty: the panel's default size
    bool hasFloatingPosition = false;
    QPoint floatingPosition;  // screen coordinates of the floating frame
};

class PlayerSettings {
public:
    // Where warnings go, one line each without the program's name; empty: stderr.
    using WarningSink = std::function<void(const QString& line)>;

    // The file at path; the favorites directory preference defaults to favoritesDirectory.
    PlayerSettings(const QString& path, const QString& favoritesDirectory,
                   WarningSink warnings = {});
    ~PlayerSettings();
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    // $XDG_CONFIG_HOME/favplayer/favplayer.conf, and $XDG_DATA_HOME/favplayer/ with its
    // trailing separator (each with the XDG default under $HOME when the variable is unset).
    static QString DefaultFilePath();
    static QString DefaultFavoritesDirectory();
    // $XDG_STATE_HOME/favplayer/backups/: what this machine keeps of its favorites files.
    static QString DefaultBackupsDirectory();

    QString FilePath() const;
    // Where file dialogs start before the user chose a folder: the XDG Videos folder, else
    // the Music folder, else the home folder.
    static QString DefaultMediaFolder();

    // A numbered preference of the plug-in as text of the ANSI code page. False when it has no
    // value (the text is then empty). The favorites directory (57) and the scan time (66) always
    // have one.
    bool ReadPreference(DWORD number, std::string* text) const;
    void WritePreference(DWORD number, const std::string& text);
    // Where Favorites.pre lives: the value of preference 57, ending with a separator, when it is
    // an absolute path to a directory; else, with a warning, the default.
    QString FavoritesDirectory() const;
    // The file the plug-in keeps the favorites in, in that directory.
    QString FavoritesFile() const { return FavoritesDirectory() + QStringLiteral("Favorites.pre"); }

    WindowPlacement Window() const;
    void SetWindow(const WindowPlacement& placement);
    PanelPlacement Panel() const;
    void SetPanel(const PanelPlacement& placement);
    int Volume() const;  // percent, 0 to 100
    void SetVolume(int percent);
    // The folder File > Open last took a file from; before that, DefaultMediaFolder.
    QString OpenFolder() const;
    void SetOpenFolder(const QString& folder);
    // Whether a clip starts where the user left it.
    bool ResumeEnabled() const;
    void SetResumeEnabled(bool enabled);

    // Writes pending changes to the file; false when it cannot be written (or is no regular
    // file, which is never replaced).
    bool Save();

private:
    QString Text(const QString& key) const;
    int Number(const QString& key, int minimum, int maximum, int fallback) const;
    bool Flag(const QString& key, bool fallback) const;
    void Warn(const QString& key, const QString& value, const char* expected) const;
    void Say(const QString& line) const;
    // The file to read and write for path: path itself, or the regular file a link at path
    // leads to; empty (with a warning) when path is something else.
    QString RegularFileFor(const QString& path) const;

    std::unique_ptr<QSettings> file_;
    QString favoritesDirectory_;
    WarningSink warnings_;
    mutable std::set<QString> warned_;
    mutable bool unsavedTold_ = false;
};
