// favplayer offscreen, on its simulated engine, for 0, 10,000 and 100,000 favorites in 100
// folders: the program started as a process of its own (from start to its window painted with
// the panel's tree built, its peak memory, and the time from SIGTERM to its exit), the same
// start-up steps inside this process, the Favorites menu and a folder's submenu as they open,
// and one rebuild of the panel's tree. Prints a table with every figure beside its target.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

constexpr int kSizes[] = {0, 10000, 100000};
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
    session->StartReadingFavorites();
    session->CreateWindow();
    session->ImportUpdate();
    if (watch != nullptr) {
        session->Window()->installEventFilter(watch);
    }
    session->ShowWindow();
    return session;
}

// What each start of the program left besides its start-up time, by size.
struct ProgramRuns {
    std::vector<double> quitMs;
    std::vector<double> peakMiB;
};
std::map<int, ProgramRuns> g_programRuns;

// favplayer as a program of its own: from starting it to its word that the window is up. Its
// quit (SIGTERM, which quits as File > Quit does) and peak memory are noted beside.
void BM_ProgramStartUp(benchmark::State& state) {
    const int favorites = static_cast<int>(state.range(0));
    UseHome(favorites);
    const std::string program = ExecutableDirectory() + "favplayer";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    ProgramRuns& runs = g_programRuns[favorites];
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
            const auto quit = std::chrono::steady_clock::now();
            kill(pid, SIGTERM);
            int status = 0;
            rusage usage{};
            wait4(pid, &status, 0, &usage);
            runs.quitMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - quit)
                    .count());
            runs.peakMiB.push_back(static_cast<double>(usage.ru_maxrss) / 1024.0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                state.SkipWithError("favplayer did not quit cleanly");
            }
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

// Opens a menu as the user does (its aboutToShow fills it), lets it paint, and closes it.
void OpenAndClose(QMenu* menu) {
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    menu->hide();
}

// The Favorites menu as it opens: the commands and one submenu per folder.
void BM_FavoritesMenu(benchmark::State& state) {
    FavoritesMenu& menu = PlayerWith(static_cast<int>(state.range(0))).Window()->Favorites();
    for (auto _ : state) {
        OpenAndClose(menu.Menu());
    }
}

// The first folder's submenu as it opens (1,000 favorites with 100,000 in 100 folders).
void BM_FolderMenu(benchmark::State& state) {
    FavoritesMenu& menu = PlayerWith(static_cast<int>(state.range(0))).Window()->Favorites();
    menu.Rebuild();
    if (menu.FolderMenus().empty()) {
        state.SkipWithError("no folder");
        return;
    }
    QMenu* folder = menu.FolderMenus().front();
    for (auto _ : state) {
        OpenAndClose(folder);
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
BENCHMARK(BM_FolderMenu)->Apply(Sizes);
BENCHMARK(BM_TreeRefresh)->Apply(Sizes);

const char* Verdict(bool met) {
    return met ? "" : "  MISSED";
}

void PrintSummary(const SummaryReporter& r) {
    std::printf("\nfavplayer with 0, 10000 and 100000 favorites in %d folders (times in ms)\n",
                kFolders);
    std::printf("%9s %9s %8s %10s %9s %8s %11s %8s %8s %9s\n", "favorites", "program", "vs none",
                "peak MiB", "quit", "vs none", "in process", "menu", "folder", "refresh");
    const double programNone = r.Time("BM_ProgramStartUp", 0);
    const double quitNone = Median(g_programRuns[0].quitMs);
    const double peakNone = Median(g_programRuns[0].peakMiB);
    for (int n : kSizes) {
        std::printf("%9d %9.2f %8.2f %10.1f %9.2f %8.2f %11.2f %8.3f %8.3f %9.3f\n", n,
                    r.Time("BM_ProgramStartUp", n), r.Time("BM_ProgramStartUp", n) / programNone,
                    Median(g_programRuns[n].peakMiB), Median(g_programRuns[n].quitMs),
                    Median(g_programRuns[n].quitMs) / quitNone, r.Time("BM_StartUp", n),
                    r.Time("BM_FavoritesMenu", n), r.Time("BM_FolderMenu", n),
                    r.Time("BM_TreeRefresh", n));
    }
    std::printf(
        "program: from starting favplayer to its window painted with the panel's tree built;\n"
        "quit: from SIGTERM to its exit; in process: the start-up inside this process;\n"
        "menu, folder: the Favorites menu and its first folder's submenu as they open;\n"
        "refresh: one rebuild of the panel's tree.\n\ntargets\n");
    const double ready10k = r.Time("BM_ProgramStartUp", 10000) / programNone;
    const double ready100k = r.Time("BM_ProgramStartUp", 100000) / programNone;
    const double peakAbove = Median(g_programRuns[100000].peakMiB) - peakNone;
    const double quit100k = Median(g_programRuns[100000].quitMs) / quitNone;
    const double menu100k = r.Time("BM_FavoritesMenu", 100000);
    const double folder100k = r.Time("BM_FolderMenu", 100000);
    // (t2 / t1) ^ (log 2 / log 10): the growth per doubling over a tenfold size.
    const double growth =
        std::pow(r.Time("BM_TreeRefresh", 100000) / r.Time("BM_TreeRefresh", 10000),
                 std::log(2.0) / std::log(10.0));
    std::printf("  ready with 10000 vs none         %8.2f  <= 1.15%s\n", ready10k,
                Verdict(ready10k <= 1.15));
    std::printf("  ready with 100000 vs none        %8.2f  <= 1.50%s\n", ready100k,
                Verdict(ready100k <= 1.50));
    std::printf("  peak memory 100000 above none    %8.1f  <= 35.0 MiB%s\n", peakAbove,
                Verdict(peakAbove <= 35.0));
    std::printf("  quit with 100000 vs none         %8.2f  <= 1.50%s\n", quit100k,
                Verdict(quit100k <= 1.50));
    std::printf("  Favorites menu opens, 100000     %8.3f  <= 3.000 ms%s\n", menu100k,
                Verdict(menu100k <= 3.0));
    std::printf("  1000-favorite folder opens       %8.3f  <= 4.000 ms%s\n", folder100k,
                Verdict(folder100k <= 4.0));
    std::printf("  tree refresh per doubling to 1e5 %8.2f  <= 2.15%s\n", growth,
                Verdict(growth <= 2.15));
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
