// Importing a 10,000-entry M3U8 playlist and a 10,000-bookmark file, from the file to the
// favorites they make (titles and folders cut to the favorites' limits, in the ANSI code page),
// each against reading the same file with its library alone: totem-pl-parser handing over each
// entry's location and title, and libxml2's HTML parser building the document. Prints a table
// of the medians with the ratio the import is held to (at most 1.5).
#include <benchmark/benchmark.h>
#include <gio/gio.h>
#include <libxml/HTMLparser.h>
#include <totem-pl-parser.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SummaryReporter.h"
#include "cli/PlaylistFavorites.h"
#include "playlists/PlaylistFile.h"

namespace {

// Writes two synthetic files once, then times four benchmarks over them in pairs, a full import
// beside a bare library parse. Each pass reads its file again and frees what it built, so both
// sides of a ratio pay for input and cleanup. The directory in g_dir ties the steps together: main
// must set it before WriteFiles or a benchmark asks for a path. The reporter gathers the times
// during the run, and the summary is printed from it afterwards.
constexpr int kEntries = 10000;
// Must divide kEntries evenly. 10,000 / 50 gives 200 bookmarks a folder, while 30 folders would
// get 333 each, 9,990 in all, and fail the count check in ImportToFavorites.
constexpr int kBookmarkFolders = 50;

std::filesystem::path g_dir;

std::string M3u8Path() {
    return (g_dir / "radio.m3u8").string();
}
std::string BookmarksPath() {
    return (g_dir / "bookmarks.html").string();
}

// Both streams flush and close when the function returns, so the files are complete before a
// benchmark opens them.
void WriteFiles() {
    std::ofstream m3u(M3u8Path(), std::ios::binary);
    m3u << "#EXTM3U\n";
    for (int i = 0; i < kEntries; ++i) {
        m3u << "#EXTINF:" << 60 + i % 300 << ",Station " << i << " - Caf\xC3\xA9 Live\n";
        // Multiples of 10 are even, so start times fall only on the http entries; entry 610 gets
        // 610 % 600 = 10, written as 10.5.
        if (i % 10 == 0) {
            m3u << "#EXTVLCOPT:start-time=" << i % 600 << ".5\n";
        }
        if (i % 2 == 0) {
            m3u << "http://radio" << i % 97 << ".example/stream/" << i << "?format=mp3\n";
        } else {
            // Relative locations mix a raw space with an escaped one, as in "clips/folder
            // 3/clip%203.ogg" for entry 3.
            m3u << "clips/folder " << i % 31 << "/clip%20" << i << ".ogg\n";
        }
    }
    std::ofstream html(BookmarksPath(), std::ios::binary);
    html << "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
            "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    const int perFolder = kEntries / kBookmarkFolders;
    for (int f = 0; f < kBookmarkFolders; ++f) {
        html << "    <DT><H3 ADD_DATE=\"1700000000\">Folder " << f << "</H3>\n    <DL><p>\n";
        for (int i = 0; i < perFolder; ++i) {
            // Numbering runs on across folders, which keeps titles and addresses distinct:
            // bookmark 5 of folder 3 is 3 * 200 + 5 = 605.
            const int n = f * perFolder + i;
            html << "        <DT><A HREF=\"https://site" << n % 89 << ".example/page/" << n
                 << "\" ADD_DATE=\"1700000000\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">"
                 << "Bookmark " << n << " &amp; more</A>\n";
        }
        html << "    </DL><p>\n";
    }
    html << "</DL><p>\n";
}

struct Collected {
    std::vector<std::pair<std::string, std::string>> entries;
};

// Copies both strings, since the title found in the table is only borrowed. An entry without a
// title is kept with an empty one, so the count still matches.
void OnEntry(TotemPlParser*, const char* uri, GHashTable* metadata, gpointer data) {
    const char* title =
        static_cast<const char*>(g_hash_table_lookup(metadata, TOTEM_PL_PARSER_FIELD_TITLE));
    static_cast<Collected*>(data)->entries.emplace_back(uri, title != nullptr ? title : "");
}

void BM_M3u8WithTheLibraryAlone(benchmark::State& state) {
    GFile* file = g_file_new_for_path(M3u8Path().c_str());
    char* uri = g_file_get_uri(file);
    for (auto _ : state) {
        Collected collected;
        TotemPlParser* parser = totem_pl_parser_new();
        // Without recursion the parser lists the entries and does not open them as playlists in
        // turn, which would bring network access into the timing.
        g_object_set(parser, "recurse", FALSE, "disable-unsafe", TRUE, nullptr);
        // The handler gets the address of this pass's collected, so the parser is made anew each
        // time and released before collected goes out of scope.
        g_signal_connect(parser, "entry-parsed", G_CALLBACK(OnEntry), &collected);
        totem_pl_parser_parse(parser, uri, FALSE);
        g_object_unref(parser);
        if (collected.entries.size() != kEntries) {
            state.SkipWithError("the library read another number of entries");
        }
        benchmark::DoNotOptimize(collected.entries.data());
    }
    g_free(uri);
    g_object_unref(file);
}
// The functions don't read the argument; it becomes the "/10000" in the benchmark's name, by which
// PrintSummary looks up the time.
BENCHMARK(BM_M3u8WithTheLibraryAlone)->Arg(kEntries)->Unit(benchmark::kMillisecond);

void ImportToFavorites(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        const ImportFile file = ReadImportFile(path);
        int tooLong = 0;
        const std::vector<NewFavorite> favorites =
            FavoritesFromContents(file.read.contents, QStringLiteral("Imported"), &tooLong);
        // A dropped or extra entry would make the ratio compare unequal work, so the count has to
        // match exactly.
        if (favorites.size() != kEntries) {
            state.SkipWithError("the import made another number of favorites");
        }
        benchmark::DoNotOptimize(favorites.data());
    }
}

void BM_M3u8Import(benchmark::State& state) {
    ImportToFavorites(state, M3u8Path());
}
BENCHMARK(BM_M3u8Import)->Arg(kEntries)->Unit(benchmark::kMillisecond);

void BM_BookmarksWithTheLibraryAlone(benchmark::State& state) {
    std::ifstream in(BookmarksPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        // The same bytes from the file each time, as the import reads them.
        std::ifstream again(BookmarksPath(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string read((std::istreambuf_iterator<char>(again)),
                               std::istreambuf_iterator<char>());
        // No encoding is passed, which leaves it to the META line in the file. Messages are
        // silenced so that reporting on the loose bookmark markup is not timed.
        htmlDocPtr document =
            htmlReadMemory(read.data(), static_cast<int>(read.size()), nullptr, nullptr,
                           HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_BookmarksWithTheLibraryAlone)->Arg(kEntries)->Unit(benchmark::kMillisecond);

void BM_BookmarksImport(benchmark::State& state) {
    ImportToFavorites(state, BookmarksPath());
}
BENCHMARK(BM_BookmarksImport)->Arg(kEntries)->Unit(benchmark::kMillisecond);

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

void PrintSummary(const SummaryReporter& reporter) {
    std::printf("\nSummary (medians, times in ms; target: import at most 1.50 x the library)\n");
    std::printf("%-22s %10s %10s %7s %-8s\n", "file", "import", "library", "ratio", "target");
    const struct {
        const char* file;
        const char* import;
        const char* library;
    } rows[] = {
        {"10,000-entry M3U8", "BM_M3u8Import", "BM_M3u8WithTheLibraryAlone"},
        {"10,000 bookmarks", "BM_BookmarksImport", "BM_BookmarksWithTheLibraryAlone"},
    };
    for (const auto& row : rows) {
        const double import = reporter.Time(row.import, kEntries);
        const double library = reporter.Time(row.library, kEntries);
        const double ratio = import / library;
        // The verdict uses the unrounded ratio: 1.504 prints as 1.50 and still counts as MISSED.
        std::printf("%-22s %10.3f %10.3f %7.2f 1.50 %s\n", row.file, import, library, ratio,
                    Verdict(ratio <= 1.5));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/favplayer-playlists-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return 1;
    }
    g_dir = pattern;
    WriteFiles();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    std::filesystem::remove_all(g_dir);
    // A missed target shows only in the table; the exit code stays 0.
    return 0;
}
