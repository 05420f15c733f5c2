// The player's main window: the Visual Favorites panel docked at the left of the video area,
// the transport controls under them, the menus (File, Play, Favorites, View, Help) and a status
// bar that shows what went wrong.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "engine/HostPlayer.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/SequencerInterfaces.h"
#include "mjgui/Window.h"

class ClipResume;
class FavoritePlayback;
class FavoritesMenu;
class PanelHost;
class PlayerSettings;
class PlaylistPlayback;
class QAction;
class QLabel;
class QSplitter;
class TransportBar;
class VideoArea;

class MainWindow final : public QMainWindow, public PlayerObserver {
public:
    struct Parts {
        HostPlayer* player = nullptr;
        IFavoritesManager* manager = nullptr;  // null: the plug-in gave none
        PlayerSettings* settings = nullptr;
        IPreferences* preferences = nullptr;
        IPlayerSite* playerSite = nullptr;
        FavoritePlayback* playback = nullptr;  // null: no favorites to step through
        ClipResume* resume = nullptr;          // null: clips start where they start
    };

    // quit: what closing the window or File > Quit does.
    MainWindow(const Parts& parts, std::function<void()> quit);
    ~MainWindow() override;

    // Places the window, the volume and the panel as the settings say.
    void Restore();
    // Writes the window's and the panel's placement and the volume to the settings.
    void SavePlacement();
    // Detaches and releases the panel; part of quitting, before the plug-in's objects go.
    void ClosePanel();

    // ---- The user's commands
    void OpenFile();
    void OpenUrl();
    // Opens a file path or URL and plays it.
    void OpenLocation(const QString& location);
    void PlayPause();
    void StopPlayback();
    void Seek(DWORD positionMs);
    // Moves the position by deltaMs, within the clip.
    void SeekBy(int deltaMs);
    // Keeps the place of the clip that plays, for its next start; part of quitting.
    void KeepResumePlace();
    // Changes the volume by deltaPercent, within 0 to 100.
    void ChangeVolume(int deltaPercent);
    void ToggleMute();
    // Opens the quick find box over every favorite.
    void FindFavorite();
    void ShowPreferences();
    void NextFavorite();
    void PreviousFavorite();
    void ShowAbout();

    FavoritesMenu& Favorites() { return *favorites_; }
    PlaylistPlayback& Playlist() { return *playlist_; }
    PanelHost& Panel() { return *panel_; }
    TransportBar& Transport() { return *transport_; }
    CMJWindow* DialogParent() { return &dialogParent_; }
    QAction* ShowPanelAction() const { return showPanel_; }
    QAction* FloatPanelAction() const { return floatPanel_; }
    QAction* PlayPauseAction() const { return playPause_; }
    QAction* OpenFileAction() const { return openFile_; }
    QAction* FindAction() const { return find_; }
    QAction* PreferencesAction() const { return preferences_; }
    QAction* NextFavoriteAction() const { return nextFavorite_; }
    QAction* PreviousFavoriteAction() const { return previousFavorite_; }
    // What the status bar says of Play All or Scan while one runs, else empty.
    QString SequenceText() const;
    QString StatusText() const;

    // Told of what the window shows of playback: after every change of the player's state,
    // clip, titles or the volume, and after every seek.
    struct PlaybackWatch {
        std::function<void()> changed;
        std::function<void(DWORD positionMs)> seeked;
    };
    void SetPlaybackWatch(PlaybackWatch watch) { watch_ = std::move(watch); }

    // PlayerObserver
    void OnPlayerChanged() override;
    void OnPlayerPosition(DWORD positionMs) override;
    void OnPlayerError(const std::string& text, bool handled) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPlayMenu();
    void BuildEditMenu();
    void UpdatePanelActions();
    void ShowSequence();
    void ResumeOpeningClip();
    void ChangeFavoritesDirectory(const QString& directory);

    Parts parts_;
    std::function<void()> quit_;
    CMJWindow dialogParent_;
    QSplitter* splitter_;
    QWidget* dockArea_;
    VideoArea* video_;
    TransportBar* transport_;
    QLabel* scanIndicator_;
    QLabel* sequenceIndicator_;
    std::unique_ptr<PanelHost> panel_;
    FavoritesMenu* favorites_ = nullptr;
    PlaylistPlayback* playlist_ = nullptr;
    QAction* openFile_ = nullptr;
    QAction* playPause_ = nullptr;
    QAction* showPanel_ = nullptr;
    QAction* floatPanel_ = nullptr;
    QAction* find_ = nullptr;
    QAction* preferences_ = nullptr;
    QAction* nextFavorite_ = nullptr;
    QAction* previousFavorite_ = nullptr;
    DWORD shownState_ = 0;
    PlaybackWatch watch_;
    QString shownProblem_;  // the clip's problem last put in the status bar
};
