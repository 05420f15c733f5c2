// Costs of the favorites store for 1,000, 10,000 and 100,000 favorites, against two anchors on
// the same preset file: reading its bytes and finding every "<" (the floor), and pugixml parsing
// it and building the same records as plain strings. After the run a table gives the ratios the
// store is held to, each beside its target, and the peak memory of a loaded store of 100,000
// favorites. With --benchmark_repetitions the medians stand for the benchmarks; with
// --processes=N each figure is the median of its values in N processes run one after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <pugixml.hpp>

#include "SummaryReporter.h"
#include "mjplatform/crt.h"
#include "store/FavoritesFiles.h"
#include "store/FavoritesStore.h"
#include "store/PresetReader.h"
#include "store/PresetWriter.h"
#include "support/FileObject.h"

namespace {

const int kSizes[] = {1000, 10000, 100000};

std::filesystem::path g_dir;

int FolderCount(int favorites) {
    return std::min(1000, std::max(10, favorites / 100));
}

std::string UserFile(int n) {
    return (g_dir / ("user-" + std::to_string(n) + ".pre")).string();
}
std::string MergeFile(int n) {
    return (g_dir / ("merge-" + std::to_string(n) + ".fvx")).string();
}
std::string OneNameFile(int n) {
    return (g_dir / ("one-name-" + std::to_string(n) + ".pre")).string();
}
std::string OutFile(int n) {
    return (g_dir / ("out-" + std::to_string(n) + ".pre")).string();
}

void WriteRecord(std::FILE* out, const char* titlePrefix, int i, int folders) {
    std::fprintf(out,
                 " <Preset>\r\n  <Var Title=\"%s %d\"/>\r\n  <Var Category=\"Folder %04d\"/>\r\n"
                 "  <Var URL=\"http://media.example.com/clips/%d/stream.rm\"/>\r\n"
                 "  <Var Image=\"%d\"/>\r\n",
                 titlePrefix, i, i % folders, i, i % 30);
    if (i % 10 == 0) {
        std::fprintf(out, "  <Var StartAt=\"p00:01:%02d.3\"/>\r\n", i % 60);
    }
    std::fprintf(out, "  <Var ClipNum=\"%d\"/>\r\n </Preset>\r\n", i % 3);
}

// Streams the files out, so that generating them costs no memory worth measuring.
void GenerateFiles(int n) {
    const int folders = FolderCount(n);
    std::FILE* user = std::fopen(UserFile(n).c_str(), "wb");
    std::fputs("<Presets>\r\n", user);
    for (int i = 0; i < n; ++i) {
        WriteRecord(user, "Favorite title", i, folders);
    }
    std::fputs("</Presets>\r\n", user);
    std::fclose(user);

    // Half duplicates of the user's favorites, half new ones.
    std::FILE* merge = std::fopen(MergeFile(n).c_str(), "wb");
    std::fputs("<Presets>\r\n", merge);
    for (int i = 0; i < n / 2; ++i) {
        WriteRecord(merge, "Favorite title", i * 2, folders);
        WriteRecord(merge, "Shared favorite", i, folders);
    }
    std::fputs("</Presets>\r\n", merge);
    std::fclose(merge);

    // Every favorite of one title in one folder, only the URLs differ.
    std::FILE* oneName = std::fopen(OneNameFile(n).c_str(), "wb");
    std::fputs("<Presets>\r\n", oneName);
    for (int i = 0; i < n; ++i) {
        std::fprintf(oneName,
                     " <Preset>\r\n  <Var Title=\"Live stream\"/>\r\n  <Var Category=\"Radio\"/>"
                     "\r\n  <Var URL=\"http://radio.example.com/%d\"/>\r\n  <Var Image=\"1\"/>\r\n"
                     "  <Var ClipNum=\"0\"/>\r\n </Preset>\r\n",
                     i);
    }
    std::fputs("</Presets>\r\n", oneName);
    std::fclose(oneName);
}

std::string ReadAll(const std::string& path) {
    std::unique_ptr<FileObject> file(CreateFileObject(0));
    file->Open(path.c_str(), _O_BINARY, 0);
    std::string bytes(static_cast<size_t>(file->FileSize()), '\0');
    size_t total = 0;
    while (total < bytes.size()) {
        const int got = file->Read(bytes.data() + total, static_cast<UINT>(bytes.size() - total));
        if (got <= 0) {
            break;
        }
        total += static_cast<size_t>(got);
    }
    bytes.resize(total);
    return bytes;
}

// A manager stand-in for the files: no host, nothing to tell.
class QuietHost : public FavoritesFilesHost {
public:
    void LoadFavorites() override {}
    void RememberCurrentFolder(const char*) override {}
    void NotifyChanged() override {}
    IPreferences* OpenPreferences() override { return nullptr; }
    void DefaultFolderName(char* buffer, int size) override {
        std::snprintf(buffer, static_cast<size_t>(size), "My Favorites");
    }
};

// Loaded stores, one per size, shared by the benchmarks that only read them.
FavoritesStore& Loaded(int n) {
    static std::map<int, std::unique_ptr<FavoritesStore>> stores;
    auto& store = stores[n];
    if (store == nullptr) {
        store = std::make_unique<FavoritesStore>();
        ReadPresetFile(*store, UserFile(n).c_str(), kIgnoreDeleteRequests);
    }
    return *store;
}

// Reads the file into a fresh store per iteration; freeing the store is not timed.
void TimeRead(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        auto store = std::make_unique<FavoritesStore>();
        benchmark::DoNotOptimize(ReadPresetFile(*store, path.c_str(), kIgnoreDeleteRequests));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_ReadPresetFile(benchmark::State& state) {
    TimeRead(state, UserFile(static_cast<int>(state.range(0))));
}

// A file whose favorites all share one title and folder.
void BM_ReadOneName(benchmark::State& state) {
    TimeRead(state, OneNameFile(static_cast<int>(state.range(0))));
}

// The file BM_Merge merges, only read: what a merge of it costs beyond reading it.
void BM_ReadMergeFile(benchmark::State& state) {
    TimeRead(state, MergeFile(static_cast<int>(state.range(0))));
}

void BM_FloorAnchor(benchmark::State& state) {
    const std::string path = UserFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = ReadAll(path);
        size_t tags = 0;
        for (const char* p = bytes.data();
             (p = static_cast<const char*>(std::memchr(p, '<', bytes.data() + bytes.size() - p)));
             ++p) {
            ++tags;
        }
        benchmark::DoNotOptimize(tags);
    }
}

struct PlainRecord {
    std::string title, folder, url, image, startAt;
    int clipNumber = 0;
};

void BM_PugixmlAnchor(benchmark::State& state) {
    const std::string path = UserFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string bytes = ReadAll(path);
        pugi::xml_document document;
        document.load_buffer_inplace(bytes.data(), bytes.size());
        std::vector<PlainRecord> records;
        for (pugi::xml_node preset : document.child("Presets").children("Preset")) {
            PlainRecord r;
            for (pugi::xml_node var : preset.children("Var")) {
                pugi::xml_attribute a = var.first_attribute();
                const char* name = a.name();
                if (std::strcmp(name, "Title") == 0) {
                    r.title = a.value();
                } else if (std::strcmp(name, "Category") == 0) {
                    r.folder = a.value();
                } else if (std::strcmp(name, "URL") == 0) {
                    r.url = a.value();
                } else if (std::strcmp(name, "Image") == 0) {
                    r.image = a.value();
                } else if (std::strcmp(name, "StartAt") == 0) {
                    r.startAt = a.value();
                } else if (std::strcmp(name, "ClipNum") == 0) {
                    r.clipNumber = a.as_int();
                }
            }
            records.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(records.data());
        state.PauseTiming();
        records.clear();
        state.ResumeTiming();
    }
}

void BM_WritePresetFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FavoritesStore& store = Loaded(n);
    const std::string path = OutFile(n);
    bool failed = false;
    for (auto _ : state) {
        failed |= WritePresetFile(store, path.c_str(), nullptr, "My Favorites") == 0;
    }
    if (failed) {
        state.SkipWithError("a write failed");
    }
}

// The same bytes the writer produces, written in one call, flushed to the disk as the writer
// does, and renamed into place.
void BM_WriteAnchor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = OutFile(n);
    const std::string temp = path + ".tmp";
    const std::string bytes = ReadAll(UserFile(n));
    for (auto _ : state) {
        const int fd =
            _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
        benchmark::DoNotOptimize(_write(fd, bytes.data(), static_cast<unsigned>(bytes.size())));
        _commit(fd);
        _close(fd);
        std::rename(temp.c_str(), path.c_str());
    }
}

// Merge the file into a store of n favorites as an import does: read the file into a store of
// its own, count what Merge would add, then merge. With readTimed false only the two Merge calls
// are timed.
void TimeImport(benchmark::State& state, bool readTimed) {
    const int n = static_cast<int>(state.range(0));
    QuietHost host;
    FavoritesStore store;
    FavoritesFiles files(store, host);
    const std::string path = MergeFile(n);
    for (auto _ : state) {
        state.PauseTiming();
        store.CopyFrom(Loaded(n));
        if (readTimed) {
            state.ResumeTiming();
        }
        FavoritesStore source;
        ReadPresetFile(source, path.c_str(), kHonorDeleteRequests);
        if (!readTimed) {
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(files.Merge(source, kCountOnly, kHonorDeleteRequests));
        benchmark::DoNotOptimize(files.Merge(source, kMergeIn, kHonorDeleteRequests));
        state.PauseTiming();
        source.RemoveAll();
        state.ResumeTiming();
    }
}

void BM_Merge(benchmark::State& state) {
    TimeImport(state, false);
}

void BM_Import(benchmark::State& state) {
    TimeImport(state, true);
}

void BM_GetFolderNames(benchmark::State& state) {
    FavoritesStore& store = Loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PtrList names;
        store.GetFolderNames(&names);
        benchmark::DoNotOptimize(names.Count());
        names.DeleteStrings();
    }
}

void BM_WalkFolders(benchmark::State& state) {
    FavoritesStore& store = Loaded(static_cast<int>(state.range(0)));
    PtrList names;
    store.GetFolderNames(&names);
    for (auto _ : state) {
        int visited = 0;
        for (ListPosition n = names.HeadPosition(); n != nullptr;) {
            const SharedString* folder = static_cast<SharedString*>(names.GetNext(n));
            ListPosition pos = store.GetFirstPosition();
            SharedString title;
            Favorite* favorite = nullptr;
            while (store.GetNextFavorite(&pos, folder->Text(), &title, &favorite)) {
                ++visited;
            }
        }
        benchmark::DoNotOptimize(visited);
    }
    names.DeleteStrings();
}

// One Add of a new favorite (taken out again), one duplicate check and one folder lookup on a
// store of n favorites: the indexes keep these about as cheap for 100,000 as for 100.
void BM_AddAndLookUp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int folders = FolderCount(n);
    FavoritesStore store;
    for (int i = 0; i < n; ++i) {
        const std::string title = "Favorite title " + std::to_string(i);
        const std::string folder = "Folder " + std::to_string(i % folders);
        Favorite f;
        f.SetTitle(title.c_str());
        f.SetFolder(folder.c_str());
        f.url.Assign(("http://media.example.com/clips/" + std::to_string(i)).c_str());
        store.Add(&f, kNotFolderMarker, kSilent, kForReal);
    }
    Favorite existing;
    existing.SetTitle(("Favorite title " + std::to_string(n / 2)).c_str());
    existing.SetFolder(("folder " + std::to_string((n / 2) % folders)).c_str());
    int i = 0;
    for (auto _ : state) {
        Favorite f;
        f.SetTitle(("New favorite " + std::to_string(i++)).c_str());
        f.SetFolder(("FOLDER " + std::to_string(i % folders)).c_str());
        f.url.Assign("http://media.example.com/new");
        benchmark::DoNotOptimize(store.Add(&f, kNotFolderMarker, kSilent, kForReal));
        benchmark::DoNotOptimize(store.FindDuplicate(&existing, kAnyUrl, kAnyImage));
        benchmark::DoNotOptimize(store.FolderExists("Folder 7"));
        Favorite* added = store.FindDuplicate(&f, kCompareUrl, kAnyImage);
        store.Remove(added, kSilent);
    }
}
BENCHMARK(BM_AddAndLookUp)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond);
}

// Each ratio's two benchmarks run one right after the other where they can, so that a change in
// the machine's speed in the meantime moves both alike.
BENCHMARK(BM_ReadPresetFile)->Apply(Sizes);
BENCHMARK(BM_PugixmlAnchor)->Apply(Sizes);
BENCHMARK(BM_FloorAnchor)->Apply(Sizes);
BENCHMARK(BM_ReadOneName)->Apply(Sizes);
BENCHMARK(BM_WritePresetFile)->Apply(Sizes);
BENCHMARK(BM_WriteAnchor)->Apply(Sizes);
BENCHMARK(BM_Merge)->Apply(Sizes);
BENCHMARK(BM_ReadMergeFile)->Apply(Sizes);
BENCHMARK(BM_Import)->Apply(Sizes);
BENCHMARK(BM_GetFolderNames)->Apply(Sizes);
BENCHMARK(BM_WalkFolders)->Apply(Sizes);

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

// Peak resident memory while reading the 100,000 favorites into a store and holding them.
void MeasureMemory(long* baselineKb, long* peakKb) {
    *baselineKb = StatusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from here
    {
        FavoritesStore store;
        ReadPresetFile(store, UserFile(100000).c_str(), kIgnoreDeleteRequests);
        *peakKb = StatusKb("VmHWM:");
    }
}

// The most an import may cost against a read of its file, with room left for a noisy machine.
constexpr double kMostImportToRead = 1.40;

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// Memory figures travel with the times, under names of their own.
const char kBaselineKb[] = "MemoryBaselineKb";
const char kPeakKb[] = "MemoryPeakKb";

// The median over the runs of what figure makes of each run's times. Ratios and growths are
// taken inside each run first: both of their times come from the same process, which may run
// faster or slower as a whole than the next one.
template <class Figure>
double MedianOver(const std::vector<BenchTimes>& runs, Figure figure) {
    std::vector<double> values;
    for (const BenchTimes& run : runs) {
        values.push_back(figure(run));
    }
    return Median(values);
}

double TimeOver(const std::vector<BenchTimes>& runs, const char* name, int n) {
    return MedianOver(runs, [&](const BenchTimes& r) { return r.Time(name, n); });
}

double RatioOver(const std::vector<BenchTimes>& runs, const char* name, const char* anchor, int n) {
    return MedianOver(runs,
                      [&](const BenchTimes& r) { return r.Time(name, n) / r.Time(anchor, n); });
}

// Growth per doubling of name's time from `from` to `to` favorites.
double GrowthOver(const std::vector<BenchTimes>& runs, const char* name, int from, int to) {
    const double perDoubling = std::log(2.0) / std::log(static_cast<double>(to) / from);
    return MedianOver(runs, [&](const BenchTimes& r) {
        return std::pow(r.Time(name, to) / r.Time(name, from), perDoubling);
    });
}

void PrintSummary(const std::vector<BenchTimes>& runs) {
    std::printf("\nSummary (times in ms)\n");
    std::printf("%9s %9s %9s %6s %-11s %8s %6s %-11s | %8s %9s %6s %-11s\n", "favorites", "read",
                "pugixml", "ratio", "target", "floor", "ratio", "target", "write", "one-write",
                "ratio", "target");
    for (int n : kSizes) {
        const double toPugi = RatioOver(runs, "BM_ReadPresetFile", "BM_PugixmlAnchor", n);
        const double toFloor = RatioOver(runs, "BM_ReadPresetFile", "BM_FloorAnchor", n);
        const double toAnchor = RatioOver(runs, "BM_WritePresetFile", "BM_WriteAnchor", n);
        const double pugiTarget = n == 1000 ? 1.0 : 0.6;
        char pugiVerdict[16];
        std::snprintf(pugiVerdict, sizeof pugiVerdict, "%.2f %s", pugiTarget,
                      Verdict(toPugi <= pugiTarget));
        char floorVerdict[16] = "";
        if (n == 100000) {
            std::snprintf(floorVerdict, sizeof floorVerdict, "5.00 %s", Verdict(toFloor <= 5.0));
        }
        char writeVerdict[16];
        std::snprintf(writeVerdict, sizeof writeVerdict, "2.00 %s", Verdict(toAnchor <= 2.0));
        std::printf("%9d %9.3f %9.3f %6.2f %-11s %8.3f %6.2f %-11s | %8.3f %9.3f %6.2f %-11s\n", n,
                    TimeOver(runs, "BM_ReadPresetFile", n), TimeOver(runs, "BM_PugixmlAnchor", n),
                    toPugi, pugiVerdict, TimeOver(runs, "BM_FloorAnchor", n), toFloor, floorVerdict,
                    TimeOver(runs, "BM_WritePresetFile", n), TimeOver(runs, "BM_WriteAnchor", n),
                    toAnchor, writeVerdict);
    }

    std::printf(
        "\nAn import (reading the file, then Merge counting and merging) against a read of the "
        "same file\n(target at most %.2f); Merge alone beside it\n",
        kMostImportToRead);
    std::printf("%9s %10s %10s %7s %-11s %10s %7s\n", "favorites", "import", "read", "ratio",
                "target", "merge", "ratio");
    for (int n : kSizes) {
        const double toRead = RatioOver(runs, "BM_Import", "BM_ReadMergeFile", n);
        char verdict[16];
        std::snprintf(verdict, sizeof verdict, "%.2f %s", kMostImportToRead,
                      Verdict(toRead <= kMostImportToRead));
        std::printf("%9d %10.3f %10.3f %7.2f %-11s %10.3f %7.2f\n", n,
                    TimeOver(runs, "BM_Import", n), TimeOver(runs, "BM_ReadMergeFile", n), toRead,
                    verdict, TimeOver(runs, "BM_Merge", n),
                    RatioOver(runs, "BM_Merge", "BM_ReadMergeFile", n));
    }

    std::printf("\nGrowth per doubling of the favorites (2.00 = linear; target at most 2.20)\n");
    std::printf("%-20s %12s %12s %12s %10s %10s\n", "operation", "1000", "10000", "100000",
                "1k->10k", "10k->100k");
    const char* names[] = {"BM_ReadPresetFile",  "BM_ReadOneName", "BM_ReadMergeFile",
                           "BM_WritePresetFile", "BM_Merge",       "BM_Import",
                           "BM_GetFolderNames",  "BM_WalkFolders"};
    for (const char* name : names) {
        const double first = GrowthOver(runs, name, 1000, 10000);
        const double second = GrowthOver(runs, name, 10000, 100000);
        std::printf("%-20s %12.4f %12.4f %12.4f %10.2f %10.2f %s\n", name + 3,
                    TimeOver(runs, name, 1000), TimeOver(runs, name, 10000),
                    TimeOver(runs, name, 100000), first, second,
                    Verdict(first <= 2.2 && second <= 2.2));
    }
    std::printf(
        "\nAdd + FindDuplicate + FolderExists: %.3f us with 100, %.3f us with 100000 "
        "favorites (ratio %.2f)\n",
        TimeOver(runs, "BM_AddAndLookUp", 100) * 1000,
        TimeOver(runs, "BM_AddAndLookUp", 100000) * 1000, MedianOver(runs, [](const BenchTimes& r) {
            return r.Time("BM_AddAndLookUp", 100000) / r.Time("BM_AddAndLookUp", 100);
        }));
    const double baselineKb = TimeOver(runs, kBaselineKb, 0);
    const double peakKb = TimeOver(runs, kPeakKb, 0);
    const double peakMb = MedianOver(runs, [](const BenchTimes& r) {
        return (r.Time(kPeakKb, 0) - r.Time(kBaselineKb, 0)) / 1024.0;
    });
    std::printf(
        "\nPeak memory holding 100000 favorites: %.1f MB above a baseline of %.1f MB "
        "(%.1f MB in all); target at most 32 MB: %s\n",
        peakMb, baselineKb / 1024.0, peakKb / 1024.0, Verdict(peakMb <= 32.0));
}

// The value of the first argument that starts with flag, taken out of argv; empty without one.
std::string TakeFlag(int* argc, char** argv, const char* flag) {
    const size_t length = std::strlen(flag);
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], flag, length) == 0) {
            std::string value = argv[i] + length;
            std::copy(argv + i + 1, argv + *argc, argv + i);
            --*argc;
            return value;
        }
    }
    return std::string();
}

// A directory of this run's own, so that runs side by side never share files; empty when none
// could be made.
std::filesystem::path MakeRunDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "favorites-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return std::filesystem::path();
    }
    return pattern;
}

// Runs this program with the same arguments in processes processes, one after another, and
// prints the summary of the medians over them. The speed of a machine may vary from
// one process to the next (where its memory lands), beyond what repetitions in one process show.
int RunInProcesses(int processes, int argc, char** argv) {
    const std::filesystem::path dir = MakeRunDirectory();
    if (dir.empty()) {
        return 1;
    }
    std::vector<BenchTimes> runs;
    for (int i = 0; i < processes; ++i) {
        const std::string path = (dir / ("times-" + std::to_string(i))).string();
        const std::string flag = "--times-out=" + path;
        std::vector<char*> args(argv, argv + argc);
        args.push_back(const_cast<char*>(flag.c_str()));
        args.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execv("/proc/self/exe", args.data());
            std::perror("execv");
            _exit(127);
        }
        int status = 0;
        BenchTimes run;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || !run.Load(path)) {
            std::fprintf(stderr, "run %d of %d failed\n", i + 1, processes);
            std::filesystem::remove_all(dir);
            return 1;
        }
        runs.push_back(run);
    }
    std::filesystem::remove_all(dir);
    std::printf("\n==== The medians of %d processes\n", processes);
    PrintSummary(runs);
    return 0;
}

}  // namespace

// --processes=N runs the benchmarks in N processes and summarizes their medians (see
// RunInProcesses); --times-out=path is how each of those hands its times back.
int main(int argc, char** argv) {
    const int processes = std::atoi(TakeFlag(&argc, argv, "--processes=").c_str());
    if (processes > 1) {
        return RunInProcesses(processes, argc, argv);
    }
    const std::string timesOut = TakeFlag(&argc, argv, "--times-out=");
    g_dir = MakeRunDirectory();
    if (g_dir.empty()) {
        return 1;
    }
    for (int n : kSizes) {
        GenerateFiles(n);
    }
    long baselineKb = 0;
    long peakKb = 0;
    MeasureMemory(&baselineKb, &peakKb);

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.Times().Set(std::string(kBaselineKb) + "/0", static_cast<double>(baselineKb));
    reporter.Times().Set(std::string(kPeakKb) + "/0", static_cast<double>(peakKb));
    PrintSummary({reporter.Times()});
    std::filesystem::remove_all(g_dir);
    return !timesOut.empty() && !reporter.Times().Save(timesOut) ? 1 : 0;
}
