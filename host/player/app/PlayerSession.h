// One run of the player, from start-up to quit. The steps are functions of their own, in the
// order Start runs them, so that a front end (a command line) can run them itself:
//
//   start:  settings, toolkit, host libraries and plug-in, host objects (engine, preferences,
//           host context), the plug-in's components, singletons and host contexts, the
//           favorites file's reading started, the window (with the panel, its Load taking
//           what was read), the update file, shown
//   quit:   placement saved, sequence stopped, panel detached, host contexts released,
//           singletons dropped, every object released (the directory watch after the
//           plug-in's components), plug-in and host libraries unloaded
//
// The process's QApplication is the player's: it is created before the session starts, so the
// toolkit (which the plug-in opens when it loads) uses it rather than making its own, and it is
// destroyed after the session ended and the plug-in is gone.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "favorites/FavoritesPlugin.h"
#include "favorites/InterfacePtr.h"
#include "plugin/HostLibrary.h"

class FavoritesWatch;
class ClipResume;
class FavoritePlayback;
class ResumePositions;
class HostContext;
class HostPlayer;
class HostPreferences;
class MainWindow;
class MprisBridge;
class PlayerSettings;
class SimulatedBackend;

struct PlayerOptions {
    enum class Engine { Media, Simulated };
    Engine engine = Engine::Media;
    QString settingsFile;          // empty: $XDG_CONFIG_HOME/favplayer/favplayer.conf
    QString favoritesDirectory;    // empty: $XDG_DATA_HOME/favplayer/
    QString stateDirectory;        // empty: $XDG_STATE_HOME/favplayer/
    std::string libraryDirectory;  // of the plug-in and the host libraries; empty: the program's
    // A favorites directory that cannot be made is left to the front end to report, with the
    // failure it causes, instead of on a line of its own.
    bool quietDirectoryProblem = false;
};

class PlayerSession {
public:
    explicit PlayerSession(PlayerOptions options = {});
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Every start-up step; false when the player cannot run (Error says why). A plug-in that
    // does not load leaves a player without favorites, not a failure. SIGTERM and SIGINT quit
    // the player from the first step on.
    bool Start();
    const std::string& Error() const { return error_; }
    // Why the favorites directory is missing, empty when it is there.
    const QString& DirectoryProblem() const { return directoryProblem_; }
    // Why the favorites are missing, empty when the plug-in is there.
    const std::string& PluginProblem() const { return pluginProblem_; }
    // Runs shown once, when the shown window has been painted and what the start-up posted (the
    // panel's first tree build) has been delivered.
    void WhenShown(std::function<void()> shown);
    // Runs the message loop until a quit request, then quits; returns the exit status.
    int Run();
    // Ends the message loop (window closed, File > Quit, SIGTERM, SIGINT); open dialogs and
    // menus are closed first.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    // Every quit step; nothing happens the second time.
    void Quit();

    // ---- The start-up steps, in order
    bool LoadSettings();
    void OpenToolkit();
    void LoadLibraries();
    void CreateHostObjects();
    void CreateComponents();
    void ConnectComponents();
    void StartReadingFavorites();
    void CreateWindow();
    void ImportUpdate();
    void ShowWindow();

    // ---- Parts, for the front end and tests
    PlayerSettings& Settings() { return *settings_; }
    HostPlayer& Player() { return *player_; }
    // The simulated backend when the session runs on it, else null.
    SimulatedBackend* Simulated() { return simulated_; }
    MainWindow* Window() { return window_.get(); }
    // What watches the favorites directory while the window is up, else null.
    FavoritesWatch* Watch() { return watch_.get(); }
    // Which favorite plays and what Next and Previous step to, once the window is there.
    FavoritePlayback* Playback() { return playback_.get(); }
    // Where clips resume, once the window is there.
    ClipResume* Resume() { return resume_.get(); }
    // The player on the session bus (MPRIS), once the window is shown.
    MprisBridge* Mpris() { return mpris_.get(); }
    IFavoritesManager* Manager() { return manager_.Get(); }
    IScanSequencer* Sequencer() { return sequencer_.Get(); }
    // What the last Release of each component returned at quit (0: nothing kept it alive).
    ULONG ManagerCountAtQuit() const { return managerCountAtQuit_; }
    ULONG SequencerCountAtQuit() const { return sequencerCountAtQuit_; }

private:
    void RegisterSingleton(REFGUID key, IUnknown* object);

    PlayerOptions options_;
    std::string error_;
    std::string pluginProblem_;
    QString directoryProblem_;
    std::unique_ptr<PlayerSettings> settings_;
    bool toolkitOpen_ = false;
    bool running_ = false;
    bool quit_ = false;
    bool quitRequested_ = false;
    HostLibrary plugin_;
    HostLibrary singletons_;
    ISingletonManager* singletonManager_ = nullptr;
    HostPlayer* player_ = nullptr;
    SimulatedBackend* simulated_ = nullptr;
    HostPreferences* preferences_ = nullptr;
    HostContext* context_ = nullptr;
    InterfacePtr<IFavoritesManager> manager_;
    InterfacePtr<IScanSequencer> sequencer_;
    std::unique_ptr<FavoritePlayback> playback_;
    std::unique_ptr<ResumePositions> resumePositions_;
    std::unique_ptr<ClipResume> resume_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<FavoritesWatch> watch_;
    std::unique_ptr<MprisBridge> mpris_;
    ULONG managerCountAtQuit_ = 0;
    ULONG sequencerCountAtQuit_ = 0;
};
