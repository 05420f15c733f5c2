// The player's main window: the Visual Favorites panel docked at the left of the video area,
// the transport controls under them, the menus (File, Play, Favorites, View, Help) and a status
// bar that shows what went wrong.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "FavoritesInterfaces.h"
#include "SequencerInterfaces.h"
#include "engine/HostPlayer.h"
#include "mjgui/Window.h"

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
    QString StatusText() const;

    // PlayerObserver
    void OnPlayerChanged() override;
    void OnPlayerPosition(DWORD positionMs) override;
    void OnPlayerError(const std::string& text, bool handled) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void UpdatePanelActions();

    Parts parts_;
    std::function<void()> quit_;
    CMJWindow dialogParent_;
    QSplitter* splitter_;
    QWidget* dockArea_;
    VideoArea* video_;
    TransportBar* transport_;
    QLabel* scanIndicator_;
    std::unique_ptr<PanelHost> panel_;
    FavoritesMenu* favorites_ = nullptr;
    PlaylistPlayback* playlist_ = nullptr;
    QAction* openFile_ = nullptr;
    QAction* playPause_ = nullptr;
    QAction* showPanel_ = nullptr;
    QAction* floatPanel_ = nullptr;
    QString shownProblem_;  // the clip's problem last put in the status bar
};
