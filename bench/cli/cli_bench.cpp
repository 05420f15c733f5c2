// favplayer's headless commands as programs of their own on a favorites file of 100,000
// favorites in 100 folders: --add, --delete-folder and --export-folder against --list of the
// same file. A change reads the file and writes it once, a listing reads it and prints every
// favorite, so each change is held to at most 1.2 times the listing. The file is put back
// before every run, outside the time taken.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SummaryReporter.h"

extern char** environ;

namespace {

constexpr int kFavorites = 100000;
constexpr int kFolders = 100;
constexpr double kTarget = 1.2;

std::filesystem::path g_root;
std::filesystem::path g_favorites;  // the favorites file the commands use
std::filesystem::path g_original;   // what it holds before every run
std::string g_program;

std::string FavoritesText() {
    std::string text = "<Presets>\r\n";
    text.reserve(static_cast<size_t>(kFavorites) * 160);
    for (int i = 0; i < kFavorites; ++i) {
        char block[512];
        std::snprintf(
            block, sizeof block,
            " <Preset>\r\n  <Var Title=\"Clip %06d\"/>\r\n  <Var Category=\"Folder %02d\"/>"
            "\r\n  <Var URL=\"mjm://clips/%06d.wav\"/>\r\n  <Var Image=\"%d\"/>\r\n"
            "  <Var ClipNum=\"0\"/>\r\n </Preset>\r\n",
            i, i % kFolders, i, i % 40);
        text += block;
    }
    return text + "</Presets>\r\n";
}

void PrepareHome() {
    const std::filesystem::path data = g_root / "data/favplayer";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(g_root / "config");
    std::filesystem::create_directories(g_root / "runtime");
    std::filesystem::permissions(g_root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_DATA_HOME", (g_root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (g_root / "state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_root / "runtime").c_str(), 1);
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    g_favorites = data / "Favorites.pre";
    g_original = g_root / "original.pre";
    std::ofstream(g_original, std::ios::binary) << FavoritesText();
}

// Runs favplayer with arguments, its output thrown away; whether it ended with status 0.
bool Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(g_program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, g_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& arguments) {
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(g_original, g_favorites,
                                   std::filesystem::copy_options::overwrite_existing);
        // Each run as on a machine that has just read this file: no change logs or backups
        // of earlier runs, which would replay their changes.
        std::filesystem::remove_all(g_favorites.parent_path() / ".favplayer");
        std::filesystem::remove_all(g_root / "state");
        std::vector<std::string> given = arguments;
        for (std::string& argument : given) {
            if (argument == "{n}") {
                argument = "New " + std::to_string(run);
            }
        }
        ++run;
        state.ResumeTiming();
        if (!Run(given)) {
            state.SkipWithError("favplayer failed");
            break;
        }
    }
}

void BM_List(benchmark::State& state) {
    RunCommand(state, {"--list"});
}
void BM_Add(benchmark::State& state) {
    RunCommand(state, {"--add", "{n}", "mjm://clips/new.wav", "--folder", "Folder 07"});
}
void BM_DeleteFolder(benchmark::State& state) {
    RunCommand(state, {"--delete-folder", "Folder 07"});
}
void BM_ExportFolder(benchmark::State& state) {
    RunCommand(state, {"--export-folder", "Folder 07", (g_root / "folder.fvx").string()});
}

// One run after the other, each several times; the medians stand for them.
void Setup(benchmark::internal::Benchmark* b) {
    b->Arg(kFavorites)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
    b->ReportAggregatesOnly(true);
}
BENCHMARK(BM_List)->Apply(Setup);
BENCHMARK(BM_Add)->Apply(Setup);
BENCHMARK(BM_DeleteFolder)->Apply(Setup);
BENCHMARK(BM_ExportFolder)->Apply(Setup);

void PrintSummary(const SummaryReporter& r) {
    const double list = r.Time("BM_List", kFavorites);
    std::printf("\nfavplayer commands with %d favorites (median ms per command)\n", kFavorites);
    std::printf("%-16s %10s %8s\n", "command", "ms", "vs list");
    std::printf("%-16s %10.1f %8s\n", "--list", list, "1.00");
    const struct {
        const char* command;
        const char* benchmark;
    } rows[] = {
        {"--add", "BM_Add"},
        {"--delete-folder", "BM_DeleteFolder"},
        {"--export-folder", "BM_ExportFolder"},
    };
    for (const auto& row : rows) {
        const double ms = r.Time(row.benchmark, kFavorites);
        const double ratio = ms / list;
        std::printf("%-16s %10.1f %8.2f%s\n", row.command, ms, ratio,
                    !(ratio <= kTarget) ? "  MISSED" : "");
    }
    std::printf("target: every change <= %.2f x --list of the same file\n", kTarget);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_program = (std::filesystem::canonical("/proc/self/exe").parent_path() / "favplayer").string();
    g_root = std::filesystem::temp_directory_path() /
             ("favplayer-cli-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(g_root);
    PrepareHome();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    std::filesystem::remove_all(g_root);
    return 0;
}
