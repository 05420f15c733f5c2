// favplayer offscreen, on its simulated engine, for 0, 1,000 and 10,000 favorites in 100
// folders: the time from start to the first painted main window with the panel's tree built
// (the program started as a process of its own, and the same start-up steps inside this
// process), and the time to build the Favorites menu beside one rebuild of the panel's tree of
// the same store. Prints a table with the ratios the player is held to.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SummaryReporter.h"
#include "app/PlayerSession.h"
#include "favorites/FavoritesInterfaces.h"
#include "mjgui/Automation.h"
#include "mjgui/Testing.h"
#include "mjgui/TreeControl.h"
#include "plugin/HostLibrary.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"
#include "ui/PanelHost.h"

extern char** environ;

namespace {

constexpr int kSizes[] = {0, 1000, 10000};
constexpr int kFolders = 100;
constexpr UINT kTree = 5201;

std::filesystem::path g_root;

// Each size has a home of its own: $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_RUNTIME_DIR under
// g_root/<n>, so that every player started is the only one there (a player already running for
// the user would otherwise be handed the start).
void UseHome(int favorites) {
    const std::filesystem::path home = g_root / std::to_string(favorites);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
}

void WriteFavorites(int favorites) {
    const std::filesystem::path directory = g_root / std::to_string(favorites) / "data/favplayer";
    std::filesystem::create_directories(directory);
    if (favorites == 0) {
        return;
    }
    std::ofstream out(directory / "Favorites.pre", std::ios::binary);
    out << "<Presets>\r\n";
    for (int i = 0; i < favorites; ++i) {
        char block[512];
        std::snprintf(
            block, sizeof block,
            " <Preset>\r\n  <Var Title=\"Clip %05d\"/>\r\n  <Var Category=\"Folder %02d\"/>"
            "\r\n  <Var URL=\"mjm://clips/%05d.wav\"/>\r\n  <Var Image=\"%d\"/>\r\n"
            "  <Var ClipNum=\"0\"/>\r\n </Preset>\r\n",
            i, i % kFolders, i, i % 40);
        out << block;
    }
    out << "</Presets>\r\n";
}

int TreeNodes(PlayerSession& session) {
    MJAutoDialog site(session.Window()->Panel().SiteWindow());
    auto* tree = dynamic_cast<CMJTreeControl*>(site.FindControl(kTree));
    return tree != nullptr ? tree->GetCount() : -1;
}

int ExpectedNodes(int favorites) {
    return favorites == 0 ? 1 : favorites + kFolders;  // an empty store shows "My Favorites"
}

// Notes the first paint of a window.
class PaintWatch final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Runs the loop until the window has painted and the panel's tree holds every node.
bool WaitUntilShownWithTree(PlayerSession& session, int favorites, PaintWatch& watch) {
    for (int round = 0; round < 100000; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        MJTestProcessPostedMessages();
        if (watch.painted && MJTestPendingPostedMessages() == 0 &&
            TreeNodes(session) == ExpectedNodes(favorites)) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<PlayerSession> StartPlayer(int favorites, PaintWatch* watch) {
    UseHome(favorites);
    PlayerOptions options;
    options.engine = PlayerOptions::Engine::Simulated;
    auto session = std::make_unique<PlayerSession>(options);
    session->LoadSettings();
    session->OpenToolkit();
    session->LoadLibraries();
    session->CreateHostObjects();
    session->CreateComponents();
    session->ConnectComponents();
    session->ImportUpdate();
    session->CreateWindow();
    if (watch != nullptr) {
        session->Window()->installEventFilter(watch);
    }
    session->ShowWindow();
    return session;
}

// favplayer as a program of its own: from starting it to its word that the window is up.
void BM_ProgramStartUp(benchmark::State& state) {
    const int favorites = static_cast<int>(state.range(0));
    UseHome(favorites);
    const std::string program = ExecutableDirectory() + "favplayer";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    for (auto _ : state) {
        int ready[2];
        if (pipe(ready) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        setenv("FAVPLAYER_READY_FD", std::to_string(ready[1]).c_str(), 1);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        close(ready[1]);
        char line[16] = {};
        const ssize_t got = spawned == 0 ? read(ready[0], line, sizeof line - 1) : -1;
        close(ready[0]);
        state.PauseTiming();
        if (spawned == 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (got <= 0) {
            state.SkipWithError("favplayer did not come up");
        }
        state.ResumeTiming();
    }
    unsetenv("FAVPLAYER_READY_FD");
    unsetenv("FAVPLAYER_ENGINE");
}

// The same inside this process, whose application object exists already.
void BM_StartUp(benchmark::State& state) {
    const int favorites = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PaintWatch watch;
        std::unique_ptr<PlayerSession> session = StartPlayer(favorites, &watch);
        if (!WaitUntilShownWithTree(*session, favorites, watch)) {
            state.SkipWithError("the window or the tree never appeared");
        }
        state.PauseTiming();
        session->Window()->removeEventFilter(&watch);
        session->Quit();
        session.reset();
        state.ResumeTiming();
    }
}

// One started player for the menu and tree benchmarks of a size.
struct RunningPlayer {
    explicit RunningPlayer(int n) : favorites(n), session(StartPlayer(n, &watch)) {
        WaitUntilShownWithTree(*session, n, watch);
    }
    ~RunningPlayer() {
        session->Window()->removeEventFilter(&watch);
        session->Quit();
    }
    int favorites;
    PaintWatch watch;
    std::unique_ptr<PlayerSession> session;
};
std::unique_ptr<RunningPlayer> g_player;

PlayerSession& PlayerWith(int favorites) {
    if (!g_player || g_player->favorites != favorites) {
        g_player.reset();
        g_player = std::make_unique<RunningPlayer>(favorites);
    }
    return *g_player->session;
}

void BM_FavoritesMenu(benchmark::State& state) {
    FavoritesMenu& menu = PlayerWith(static_cast<int>(state.range(0))).Window()->Favorites();
    for (auto _ : state) {
        menu.Rebuild();
    }
}

// The menu with every folder's submenu opened once: what building it all at once would cost.
void BM_FavoritesMenuAllFolders(benchmark::State& state) {
    FavoritesMenu& menu = PlayerWith(static_cast<int>(state.range(0))).Window()->Favorites();
    for (auto _ : state) {
        menu.Rebuild();
        for (QMenu* folder : menu.FolderMenus()) {
            menu.FillFolder(folder);
        }
    }
}

// What the manager's change notification makes the panel do: post its rebuild, which the loop
// then runs.
void BM_TreeRefresh(benchmark::State& state) {
    const int favorites = static_cast<int>(state.range(0));
    PlayerSession& session = PlayerWith(favorites);
    auto observer = InterfacePtr<IFavoritesObserver>::Query(session.Window()->Panel().Panel(),
                                                            IID_IFavoritesObserver);
    for (auto _ : state) {
        observer->OnFavoritesEvent(EVENT_FAVORITES_CHANGED, nullptr);
        MJTestProcessPostedMessages();
    }
    if (TreeNodes(session) != ExpectedNodes(favorites)) {
        state.SkipWithError("the tree lost nodes");
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ProgramStartUp)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_StartUp)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_FavoritesMenu)->Apply(Sizes);
BENCHMARK(BM_FavoritesMenuAllFolders)->Apply(Sizes);
BENCHMARK(BM_TreeRefresh)->Apply(Sizes);

void PrintSummary(const SummaryReporter& r) {
    std::printf("\nfavplayer start-up and Favorites menu (times in ms)\n");
    std::printf("%9s %9s %8s %11s %8s | %8s %11s %12s %7s\n", "favorites", "program", "vs none",
                "in process", "vs none", "menu", "all folders", "tree refresh", "ratio");
    const double programNone = r.Time("BM_ProgramStartUp", 0);
    const double sessionNone = r.Time("BM_StartUp", 0);
    for (int n : kSizes) {
        const double program = r.Time("BM_ProgramStartUp", n);
        const double session = r.Time("BM_StartUp", n);
        const double menu = r.Time("BM_FavoritesMenu", n);
        const double refresh = r.Time("BM_TreeRefresh", n);
        std::printf("%9d %9.2f %8.2f %11.2f %8.2f | %8.3f %11.3f %12.3f %7.2f\n", n, program,
                    program / programNone, session, session / sessionNone, menu,
                    r.Time("BM_FavoritesMenuAllFolders", n), refresh, menu / refresh);
    }
    std::printf(
        "program: from starting favplayer to its window painted with the panel's tree built;\n"
        "in process: the same inside a process whose application object exists.\n"
        "targets: program start-up with 10000 <= 1.50 x with none; the menu as it opens <= one "
        "tree refresh (ratio <= 1.00) with 10000\n");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_root = std::filesystem::temp_directory_path() / "favplayer-bench";
    std::filesystem::remove_all(g_root);
    for (int n : kSizes) {
        WriteFavorites(n);
    }
    int status = 0;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("favplayer"));
        QApplication::setQuitOnLastWindowClosed(false);
        benchmark::Initialize(&argc, argv);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        g_player.reset();
        PrintSummary(reporter);
    }
    std::filesystem::remove_all(g_root);
    return status;
}
