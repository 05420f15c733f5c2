// Quick find over the favorites: what one keystroke costs, typed a character at a time and as
// the first key of a search, against the floor of one plain scan of the titles for the same
// text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTreeView>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SummaryReporter.h"
#include "find/FavoriteIndex.h"
#include "ui/QuickFind.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr double kKeystrokeTargetMs = 10.0;
// Typed one character at a time; each prefix is one keystroke.
const QString kTyped = QStringLiteral("blue note 7");

const char* const kWords[] = {"Jazz",  "Blues", "Morning", "News",   "Café",  "Müller",
                              "Radio", "Live",  "Session", "Note",   "Soul",  "Report",
                              "Night", "Mix",   "Classic", "Stream", "Tokyo", "Zürich"};
constexpr int kWordCount = static_cast<int>(std::size(kWords));

struct Collection {
    std::vector<FavoriteIndex::Entry> entries;
    std::vector<std::string> titles;  // as UTF-8, for the floor
};

Collection MakeCollection(int favorites) {
    Collection collection;
    collection.entries.reserve(static_cast<size_t>(favorites));
    for (int i = 0; i < favorites; ++i) {
        const QString title = QStringLiteral("%1 %2 %3")
                                  .arg(QString::fromUtf8(kWords[i % kWordCount]),
                                       QString::fromUtf8(kWords[(i / 7) % kWordCount]))
                                  .arg(i);
        const QString folder = QStringLiteral("Folder %1").arg(i / 100);
        const QString url = QStringLiteral("http://radio.example/stream/%1.mp3").arg(i);
        collection.entries.push_back({title, folder, url, nullptr});
        collection.titles.push_back(title.toStdString());
    }
    return collection;
}

const Collection& CollectionOf(int favorites) {
    static std::vector<std::pair<int, Collection>> made;
    for (const auto& [size, collection] : made) {
        if (size == favorites) {
            return collection;
        }
    }
    made.emplace_back(favorites, MakeCollection(favorites));
    return made.back().second;
}

// Every prefix of the typed text, one keystroke each; time per iteration is per keystroke.
void BM_Typing(benchmark::State& state) {
    FavoriteIndex index(CollectionOf(static_cast<int>(state.range(0))).entries);
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        index.Find(QString());
        state.ResumeTiming();
        for (qsizetype length = 1; length <= kTyped.size(); ++length) {
            found += index.Find(kTyped.left(length)).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["keys"] = static_cast<double>(kTyped.size());
}

// The costliest keystroke: a first character that most favorites hold, searched in all.
void BM_FirstKey(benchmark::State& state) {
    FavoriteIndex index(CollectionOf(static_cast<int>(state.range(0))).entries);
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        index.Find(QString());
        state.ResumeTiming();
        found += index.Find(QStringLiteral("e")).size();
    }
    benchmark::DoNotOptimize(found);
}

// The whole box: each keystroke of the typed text sets the box's text, searches, shows the
// results and draws the list.
void BM_BoxTyping(benchmark::State& state) {
    QuickFind find(nullptr, FavoriteIndex(CollectionOf(static_cast<int>(state.range(0))).entries),
                   QuickFind::Actions{});
    find.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        find.Box()->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (qsizetype length = 1; length <= kTyped.size(); ++length) {
            find.Box()->setText(kTyped.left(length));
            find.Results()->viewport()->repaint();
        }
    }
    state.counters["keys"] = static_cast<double>(kTyped.size());
}

// The floor: one scan of the titles as they are, for the same character.
void BM_ScanTitles(benchmark::State& state) {
    const std::vector<std::string>& titles = CollectionOf(static_cast<int>(state.range(0))).titles;
    size_t found = 0;
    for (auto _ : state) {
        for (const std::string& title : titles) {
            found += title.find('e') != std::string::npos ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
}

void Register() {
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_Typing", BM_Typing},
        {"BM_BoxTyping", BM_BoxTyping},
        {"BM_FirstKey", BM_FirstKey},
        {"BM_ScanTitles", BM_ScanTitles},
    };
    for (int size : kSizes) {
        for (const auto& [name, function] : benchmarks) {
            benchmark::RegisterBenchmark(name, function)->Arg(size)->Unit(benchmark::kMillisecond);
        }
    }
}

void PrintSummary(const SummaryReporter& r) {
    std::printf("\nQuick find: milliseconds per keystroke (target at most %.0f ms)\n",
                kKeystrokeTargetMs);
    std::printf("%9s %12s %12s %12s %12s %14s %8s\n", "favorites", "typing/key", "box/key",
                "first key", "title scan", "first/floor", "target");
    for (int size : kSizes) {
        const double typing = r.Time("BM_Typing", size) / static_cast<double>(kTyped.size());
        const double box = r.Time("BM_BoxTyping", size) / static_cast<double>(kTyped.size());
        const double first = r.Time("BM_FirstKey", size);
        const double floor = r.Time("BM_ScanTitles", size);
        const bool met = typing <= kKeystrokeTargetMs && box <= kKeystrokeTargetMs &&
                         first <= kKeystrokeTargetMs;
        std::printf("%9d %12.3f %12.3f %12.3f %12.3f %14.2f %8s\n", size, typing, box, first, floor,
                    first / floor, met ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    Register();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
