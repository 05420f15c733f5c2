/*
 * Builds the player step by step and takes it down again in an order that its parts depend on.
 * Start runs the steps from settings to window and MPRIS bridge; a headless command calls the
 * early ones itself and does without a window. The favorites components come from a library loaded
 * at run time, so they must be released before it is unloaded. RequestQuit only sets a flag and
 * ends the message loop, Run then calls Quit, and Quit does the teardown once, whichever caller
 * comes first.
 */
#include "app/PlayerSession.h"

#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QWidget>
#include <cstdio>

#include "app/DamagedFavorites.h"
#include "app/FavoritePlayback.h"
#include "app/MprisBridge.h"
#include "app/QuitSignals.h"
#include "app/ShownWatch.h"
#include "com/HostContext.h"
#include "com/HostPreferences.h"
#include "engine/HostPlayer.h"
#include "engine/QtMediaBackend.h"
#include "engine/SimulatedBackend.h"
#include "favorites/FavoritesFileReport.h"
#include "mjgui/Gui.h"
#include "mjgui/HostBridge.h"
#include "resume/ClipResume.h"
#include "resume/ResumePositions.h"
#include "settings/PlayerSettings.h"
#include "sync/FavoritesWatch.h"
#include "ui/MainWindow.h"

namespace {

const char kPluginFile[] = "libfavorites.so";
const char kSingletonManagerFile[] = "gwap3260.dll";

}  // namespace

PlayerSession::PlayerSession(PlayerOptions options) : options_(std::move(options)) {}

PlayerSession::~PlayerSession() {
    Quit();
}

// Only LoadSettings can make this fail; a missing plug-in leaves a player without favorites. The
// bridge comes after the window because its constructor sets the window's playback watch, and
// running_ is set last because Run refuses to enter the loop without it. After a failure the
// destructor still runs Quit, which tests for the parts that were never made.
bool PlayerSession::Start() {
    // Before anything is read or shown: a quit signal from here on quits as File > Quit does.
    if (QCoreApplication::instance() != nullptr) {
        // The handler captures this, so Quit has to remove it before the session goes.
        InstallQuitSignals([this] { RequestQuit(); });
    }
    if (!LoadSettings()) {
        return false;
    }
    OpenToolkit();
    LoadLibraries();
    CreateHostObjects();
    CreateComponents();
    ConnectComponents();
    // The favorites file is read while the window is built; the window's Load waits for it.
    // The update is merged after that Load, as it would be after the one it made itself.
    StartReadingFavorites();
    CreateWindow();
    ImportUpdate();
    ShowWindow();
    mpris_ = std::make_unique<MprisBridge>(*this);
    running_ = true;
    return true;
}

bool PlayerSession::LoadSettings() {
    if (QCoreApplication::instance() == nullptr) {
        error_ = "the player needs its application object before it starts";
        return false;
    }
    const QString file =
        options_.settingsFile.isEmpty() ? PlayerSettings::DefaultFilePath() : options_.settingsFile;
    const QString favorites = options_.favoritesDirectory.isEmpty()
                                  ? PlayerSettings::DefaultFavoritesDirectory()
                                  : options_.favoritesDirectory;
    settings_ = std::make_unique<PlayerSettings>(file, favorites);
    const QString directory = settings_->FavoritesDirectory();
    // A directory that cannot be created does not stop the session. The problem is kept for
    // DirectoryProblem, and with quietDirectoryProblem the caller reports it, as RunHeadless does
    // by joining it to the command's own error.
    if (!QDir().mkpath(directory)) {
        directoryProblem_ =
            QStringLiteral("cannot create the favorites directory %1").arg(directory);
        if (!options_.quietDirectoryProblem) {
            std::fprintf(stderr, "favplayer: %s\n", qPrintable(directoryProblem_));
        }
    }
    return true;
}

void PlayerSession::OpenToolkit() {
    // The player uses the toolkit itself (dialog parents, the panel's dock site); its own
    // opening keeps the toolkit open from before the plug-in loads until after it is gone.
    MJGuiInitialize(0);
    // Records that Quit owes an MJGuiTerminate; a session that failed in LoadSettings never gets
    // here and owes none.
    toolkitOpen_ = true;
}

// The directory is joined to the file names as it stands, so options_.libraryDirectory must end
// with a slash. A missing singleton manager is passed over silently and RegisterSingleton then
// does nothing, while a missing plug-in is recorded for the status bar and the favorites commands.
void PlayerSession::LoadLibraries() {
    const std::string directory =
        options_.libraryDirectory.empty() ? ExecutableDirectory() : options_.libraryDirectory;
    if (singletons_.Load(directory + kSingletonManagerFile)) {
        if (auto get = singletons_.Entry<GWGetSingletonManagerFn>(MJ_SINGLETON_MANAGER_ENTRY)) {
            singletonManager_ = get();
        }
    }
    if (!plugin_.Load(directory + kPluginFile)) {
        pluginProblem_ = "The Favorites plug-in (" + directory + kPluginFile +
                         ") could not be loaded; favorites are not available.";
        std::fprintf(stderr, "favplayer: %s\n", pluginProblem_.c_str());
        return;
    }
    // The plug-in finds the host's libraries in the player's directory.
    if (auto setAccessPath = plugin_.Entry<SetDLLAccessPathFn>("SetDLLAccessPath")) {
        // Builds a list of null-terminated entries closed by one more null, such as
        // DT_Common=/opt/p/, null, DT_Plugins=/opt/p/, null, null. The nulls are added as
        // characters because appending the literal "\0" would add nothing.
        std::string block = "DT_Common=" + directory;
        block += '\0';
        block += "DT_Plugins=" + directory;
        block += '\0';
        block += '\0';
        setAccessPath(block.c_str());
    }
}

// The session takes one reference to each object with AddRef and gives it back in Quit. simulated_
// is a plain pointer to a backend that the player owns, so it is valid only as long as the player;
// Quit clears it before the player's Release.
void PlayerSession::CreateHostObjects() {
    std::unique_ptr<MediaBackend> backend;
    if (options_.engine == PlayerOptions::Engine::Simulated) {
        auto simulated = std::make_unique<SimulatedBackend>();
        simulated_ = simulated.get();
        backend = std::move(simulated);
    } else {
        backend = std::make_unique<QtMediaBackend>();
    }
    PlayerSettings* settings = settings_.get();
    // The directory is asked for through settings_ at each call, so settings_ must outlive the
    // player; Quit releases the player and leaves settings_ in place.
    player_ = new HostPlayer(std::move(backend),
                             [settings] { return MJTextToAnsi(settings->FavoritesDirectory()); });
    player_->AddRef();
    preferences_ = new HostPreferences(*settings_);
    preferences_->AddRef();
    context_ = new HostContext(static_cast<IPlayer*>(player_), preferences_);
    context_->AddRef();
}

// Each component is optional: without the entry point, or with a result other than S_OK, its
// pointer stays empty and the later steps test for that.
void PlayerSession::CreateComponents() {
    auto createClass = plugin_.Entry<GWCreateClassFn>("GWCreateClass");
    if (createClass == nullptr) {
        return;
    }
    void* manager = nullptr;
    if (createClass(&CLSID_FavoritesManager, &manager) == S_OK) {
        manager_ = InterfacePtr<IFavoritesManager>::Adopt(static_cast<IFavoritesManager*>(manager));
    }
    void* sequencer = nullptr;
    if (createClass(&CLSID_ScanSequencer, &sequencer) == S_OK) {
        sequencer_ = InterfacePtr<IScanSequencer>::Adopt(static_cast<IScanSequencer*>(sequencer));
    }
}

void PlayerSession::RegisterSingleton(REFGUID key, IUnknown* object) {
    if (singletonManager_ != nullptr && object != nullptr) {
        singletonManager_->RegisterSingleton(key, object);
    }
}

// Both components are registered before either gets its context, so each can already be looked up
// when SetHostContext or SetContext runs. Damaged copies and sync are prepared before the manager
// receives its context for the same kind of reason: they are in place when it starts to work with
// the host.
void PlayerSession::ConnectComponents() {
    RegisterSingleton(SID_FavoritesManager, manager_.Get());
    RegisterSingleton(SID_ScanSequencer, sequencer_.Get());
    IUnknown* context = static_cast<IPlayerSite*>(context_);
    if (manager_) {
        PrepareDamagedCopies(manager_.Get(), PlayerSettings::DefaultBackupsDirectory());
        PrepareFavoritesSync(manager_.Get(), options_.stateDirectory.isEmpty()
                                                 ? DefaultStateDirectory()
                                                 : options_.stateDirectory + QLatin1Char('/'));
        manager_->SetHostContext(context);
    }
    if (sequencer_) {
        sequencer_->SetContext(context);
    }
}

// An optional head start: a manager without this interface is simply read by Load in CreateWindow.
void PlayerSession::StartReadingFavorites() {
    if (auto report =
            InterfacePtr<IFavoritesFileReport>::Query(manager_.Get(), IID_IFavoritesFileReport)) {
        report->StartReading();
    }
}

void PlayerSession::ImportUpdate() {
    if (auto importUpdate = plugin_.Entry<ImportUpdateFileFn>("ImportUpdateFile")) {
        importUpdate(0);
    }
}

// The window receives plain pointers to parts the session owns, so it must be destroyed before
// them; Quit resets window_ ahead of playback_ and the manager.
void PlayerSession::CreateWindow() {
    playback_ = std::make_unique<FavoritePlayback>(manager_.Get(), sequencer_.Get());
    resumePositions_ = std::make_unique<ResumePositions>(ResumePositions::DefaultFilePath());
    resume_ = std::make_unique<ClipResume>(*resumePositions_);
    resume_->SetEnabled(settings_->ResumeEnabled());
    MainWindow::Parts parts;
    parts.player = player_;
    parts.manager = manager_.Get();
    parts.settings = settings_.get();
    parts.preferences = preferences_;
    parts.playerSite = context_;
    parts.playback = playback_.get();
    parts.resume = resume_.get();
    window_ = std::make_unique<MainWindow>(parts, [this] { RequestQuit(); });
    window_->Restore();
    if (!pluginProblem_.empty()) {
        window_->statusBar()->showMessage(MJTextFromAnsi(pluginProblem_.c_str()));
    }
    if (manager_) {
        manager_->Load();  // no second reading when the menu has read the favorites already
        const DamagedFavoritesNotice damaged = TakeDamagedFavoritesNotice(manager_.Get());
        if (!damaged.IsEmpty()) {
            std::fprintf(stderr, "favplayer: %s\n", qPrintable(damaged.line));
            window_->statusBar()->showMessage(damaged.status);
        }
        watch_ = std::make_unique<FavoritesWatch>(
            manager_.Get(), settings_->FavoritesDirectory(),
            [this](const QString& line) { window_->statusBar()->showMessage(line); });
    }
}

void PlayerSession::ShowWindow() {
    window_->show();
}

// Without a window the callback is dropped and never runs.
void PlayerSession::WhenShown(std::function<void()> shown) {
    if (window_) {
        new ShownWatch(window_.get(), std::move(shown));  // owned by the window
    }
}

// Returns 1 unless Start succeeded; Quit clears running_, so a second Run returns 1 as well.
int PlayerSession::Run() {
    if (!running_) {
        return 1;
    }
    // A quit signal that came while the player started asked before there was a loop to end.
    if (!quitRequested_) {
        MJGuiRunMessageLoop();
    }
    Quit();
    return 0;
}

// Destroys nothing, because the caller may be a handler of the window or the bridge. The flag is
// set first: InstanceRequests refuses waiting requests by it, and Run skips the loop when the
// request came during Start.
void PlayerSession::RequestQuit() {
    quitRequested_ = true;
    // A dialog or menu open now runs a loop of its own: it is closed so that its command ends.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    // topLevelWidgets returns its own list, so closing a dialog does not disturb the iteration.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isModal() && widget->isVisible()) {
            widget->close();
        }
    }
    MJGuiQuitMessageLoop(0);
}

void PlayerSession::Quit() {
    // Run calls this and the destructor calls it again; the flag makes the second call do nothing.
    if (quit_) {
        return;
    }
    quit_ = true;
    running_ = false;
    // The bridge goes while the window still exists, since its destructor takes the playback watch
    // off it.
    mpris_.reset();
    if (window_) {
        // The resume place is kept before the sequencer stops and the player shuts down, while
        // there is still a clip to take it from.
        window_->KeepResumePlace();
        window_->SavePlacement();
    }
    if (sequencer_) {
        sequencer_->Stop(0);
    }
    if (window_) {
        window_->ClosePanel();
    }
    if (manager_) {
        manager_->ReleaseHostContext();
    }
    if (sequencer_) {
        sequencer_->ReleaseContext();
    }
    // Unregistered while both components are alive. The pointer is then cleared because the
    // manager belongs to a library unloaded further down.
    if (singletonManager_ != nullptr) {
        if (manager_) {
            singletonManager_->UnregisterSingleton(SID_FavoritesManager);
        }
        if (sequencer_) {
            singletonManager_->UnregisterSingleton(SID_ScanSequencer);
        }
        singletonManager_ = nullptr;
    }
    if (player_ != nullptr) {
        player_->Shutdown();
    }
    window_.reset();
    playback_.reset();
    managerCountAtQuit_ = manager_.Reset();
    // The watch calls the manager only from the message loop, which has ended, so it can go
    // after it: closing its watches may wait on the kernel for milliseconds, while a large
    // store let go above is freed beside (the plug-in waits for that before it is unloaded).
    watch_.reset();
    sequencerCountAtQuit_ = sequencer_.Reset();
    if (context_ != nullptr) {
        // Shutdown comes before Release because Release gives up only the session's reference, and
        // the object lives on if another is held.
        context_->Shutdown();
        context_->Release();
        context_ = nullptr;
    }
    if (preferences_ != nullptr) {
        preferences_->Release();
        preferences_ = nullptr;
    }
    if (player_ != nullptr) {
        simulated_ = nullptr;
        player_->Release();
        player_ = nullptr;
    }
    // Must follow the release of the manager and the sequencer, whose code lies in the plug-in: a
    // call to either after this would run unmapped code.
    plugin_.Unload();
    singletons_.Unload();
    if (settings_) {
        // Saved this late so that settings changed by the steps above reach the file.
        settings_->Save();
    }
    if (toolkitOpen_) {
        toolkitOpen_ = false;
        MJGuiTerminate();
    }
    RemoveQuitSignals();
}
