// The Visual Favorites tree's rebuild (RefreshTree, through the posted message it runs from)
// for 1,000, 10,000 and 100,000 favorites in 10, 100 and 1,000 folders, beside three anchors:
// clearing a tree control and inserting the same folder and favorite nodes, with their texts
// and images, straight into it; doing the same with a bare QTreeWidget, one item per node (what
// the tree control cost when it was built on one); and the store's own walk over every favorite
// in store order, as the rebuild walks them, with no tree at all (the floor). Prints a table with
// the ratios and the growth per doubling, every figure beside its target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ItemWidgetAnchor.h"
#include "SummaryReporter.h"
#include "entry/ComponentFactory.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/Favorite.h"
#include "favorites/FavoritesResources.h"
#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "manager/FavoritesManager.h"
#include "mjgui/mjgui.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

// Each size keeps 100 favorites per folder, so the smallest anchor tree has 1,000 + 10 = 1,010
// nodes.
struct Size {
    int favorites;
    int folders;
};
// SceneOf looks a size up by its favorites count, so the counts must differ from each other and
// from 0, and every Arg registered below must appear here. PrintSummary also relies on each row
// being ten times the one before.
constexpr Size kSizes[] = {{1000, 10}, {10000, 100}, {100000, 1000}};
constexpr COLORREF kIconMask = RGB(255, 128, 255);
// Same layout as DialogResourceId: the container in the high word, the bitmap's number in the low
// word.
constexpr DWORD kIcons = (9u << 16) | kBitmapFavoriteIcons;

// The plug-in's bitmaps, answered to the toolkit as the host's resource manager does.
class PluginBitmaps final : public MJResourceProvider {
public:
    // The toolkit keeps one provider for the whole process, so this object must outlive every
    // Scene that loads images through it.
    PluginBitmaps() { MJSetResourceProvider(this); }
    ~PluginBitmaps() { MJSetResourceProvider(nullptr); }
    const MJDialogTemplate* FindDialogTemplate(DWORD) override { return nullptr; }
    bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) override {
        // The cast drops the high word: kIcons is looked up as plain kBitmapFavoriteIcons. When
        // nothing is found, data and size stay untouched.
        const MJBitmapResource* bitmap = FindBitmapResource(static_cast<WORD>(resourceId));
        if (bitmap == nullptr) {
            return false;
        }
        *data = bitmap->png;
        *size = bitmap->size;
        return true;
    }
};

// A shown host window with the panel docked in it, a store of n favorites, and a second tree
// control beside the panel for the anchor.
class Scene {
public:
    explicit Scene(Size size) {
        frame_.Create(nullptr, "Player", 0, 0, 0, 500, 400);
        dock_.Create(1, &frame_, 0, 0, 500, 400);
        frame_.Show(TRUE);
        host_.panelSite.parentWindow = dock_.GetHandle();
        host_.preferences.values[PREF_FAVORITES_FILE] = "/nonexistent/player.ini";
        host_.preferences.values[PREF_CURRENT_FOLDER] = "Folder 0";
        host_.preferences.values[PREF_EXPANDED_FOLDERS] = "\tFolder 0";

        manager_ =
            static_cast<FavoritesManager*>(static_cast<IFavoritesManager*>(NewFavoritesManager()));
        manager_->AddRef();
        manager_->SetHostContext(&host_.context);
        char title[64];
        char text[64];
        // A read store shares one text among the favorites with the same folder or image, as
        // the file reader leaves them.
        std::vector<SharedString> folders(static_cast<size_t>(size.folders));
        for (size_t f = 0; f < folders.size(); ++f) {
            std::snprintf(text, sizeof text, "Folder %zu", f);
            folders[f] = text;
        }
        std::vector<SharedString> images(42);
        for (size_t image = 0; image < images.size(); ++image) {
            std::snprintf(text, sizeof text, "%zu", image);
            images[image] = text;
        }
        nodes_.resize(static_cast<size_t>(size.folders));
        for (int i = 0; i < size.favorites; ++i) {
            // Favorites of a folder are spread over the whole store, as imports leave them.
            const auto f = static_cast<size_t>(i % size.folders);
            std::snprintf(title, sizeof title, "Favorite %d", i);
            Favorite favorite;
            favorite.SetTitle(title);
            favorite.folder = folders[f];
            favorite.image = images[static_cast<size_t>(i % 42)];
            favorite.url = "http://example.com/stream";
            manager_->Store().Append(favorite);
            nodes_[f].folder = folders[f].Text();
            nodes_[f].children.push_back({title, i % 42});
        }

        panel_ = manager_->CreateVisualFavoritesWindow();
        panel_->Attach(static_cast<IPanelSite*>(&host_.panelSite), 1);
        SIZE panelSize;
        panel_->GetDefaultSize(&panelSize);
        panel_->SetSize(panelSize);
        panel_->Show(1);
        MJTestProcessPostedMessages();
        void* observer = nullptr;
        panel_->QueryInterface(IID_IFavoritesObserver, &observer);
        observer_ = static_cast<IFavoritesObserver*>(observer);

        images_ = MJImageListLoad(kIcons, 16, kIconMask);
        anchor_.Create(2, &dock_, 200, 0, 164, 176, 0x10008300, 0x33);
        anchor_.SetImageList(images_);

        // The bare item widget, shown beside, with the same 44 icons cut from the same strip.
        const MJBitmapResource* strip = FindBitmapResource(kBitmapFavoriteIcons);
        widget_ = std::make_unique<ItemWidgetAnchor>(strip->png, strip->size);
    }
    ~Scene() {
        observer_->Release();
        panel_->Detach();
        panel_->Release();
        manager_->ReleaseHostContext();
        manager_->Release();
        anchor_.Destroy();
        MJImageListDestroy(images_);
        dock_.Destroy();
        frame_.Destroy();
    }

    // What the manager's change notification leads to: the posted rebuild, delivered.
    void Refresh() {
        observer_->OnFavoritesEvent(EVENT_FAVORITES_CHANGED, nullptr);
        MJTestProcessPostedMessages();
        RunLoopOnce();
    }
    // What the message loop does after a message: the events Qt posted meanwhile (the views'
    // scroll bars, the repaint of the rows in sight). Left alone they would pile up over the
    // iterations and slow every later pass over Qt's queue.
    static void RunLoopOnce() { ItemWidgetAnchor::RunPostedEvents(); }
    // As a rebuild does it: painting paused, the old nodes cleared, the new ones inserted.
    void InsertStraight() {
        anchor_.PauseUpdates();
        anchor_.DeleteAllItems();
        for (const Folder& folder : nodes_) {
            const DWORD node = anchor_.InsertItem(MJ_TREE_ROOT, folder.folder.c_str(), 42);
            for (const Child& child : folder.children) {
                anchor_.InsertItem(node, child.title.c_str(), child.image);
            }
        }
        anchor_.ResumeUpdates();
        RunLoopOnce();
    }
    // The same nodes as QTreeWidgetItems.
    void InsertIntoItemWidget() { widget_->Fill(nodes_); }
    // What the rebuild asks of the manager, with no tree: the folder names, and every
    // favorite in store order with what its node takes from it.
    size_t WalkStore() {
        size_t seen = 0;
        PtrList names;
        manager_->GetFolderNames(&names);
        ListPosition position = manager_->GetFirstPosition();
        Favorite* favorite = nullptr;
        while (position != nullptr &&
               manager_->GetNextFavorite(&position, nullptr, nullptr, &favorite)) {
            seen += std::strlen(favorite->title) + static_cast<size_t>(favorite->image.Length());
        }
        names.DeleteStrings();
        return seen;
    }
    int ItemWidgetNodes() const { return widget_->Nodes(); }
    int PanelNodes() const {
        return static_cast<VisualFavoritesWindow*>(panel_)->Tree()->Tree().GetCount();
    }
    int AnchorNodes() const { return anchor_.GetCount(); }

private:
    using Child = ItemWidgetAnchor::Child;
    using Folder = ItemWidgetAnchor::Folder;

    FakeHost host_;
    CMJFrame frame_;
    CMJChildWindow dock_;
    FavoritesManager* manager_ = nullptr;
    IPanel* panel_ = nullptr;
    IFavoritesObserver* observer_ = nullptr;
    CMJTreeControl anchor_;
    HIMAGELIST images_ = nullptr;
    std::unique_ptr<ItemWidgetAnchor> widget_;
    // Built once in the constructor, so InsertStraight spends its time in the tree control and not
    // on formatting texts.
    std::vector<Folder> nodes_;
};

// One scene is kept between benchmark runs, since the library may call a benchmark function
// several times while it settles on an iteration count.
std::unique_ptr<Scene> g_scene;
int g_sceneSize = 0;

Scene& SceneOf(int favorites) {
    if (g_sceneSize != favorites) {
        // The old scene goes before the new one is built, so two never exist together. Callers get
        // here before their timed loop, which leaves the building out of the results.
        g_scene.reset();
        for (const Size& size : kSizes) {
            if (size.favorites == favorites) {
                g_scene = std::make_unique<Scene>(size);
            }
        }
        g_sceneSize = favorites;
    }
    return *g_scene;
}

void BM_RefreshTree(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Refresh();
    }
    state.counters["nodes"] = scene.PanelNodes();
}

void BM_InsertAnchor(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.InsertStraight();
    }
    state.counters["nodes"] = scene.AnchorNodes();
}

void BM_QTreeWidget(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.InsertIntoItemWidget();
    }
    state.counters["nodes"] = scene.ItemWidgetNodes();
}

void BM_StoreWalk(benchmark::State& state) {
    Scene& scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.WalkStore());
    }
}

// The benchmarks of a size run one after the other, on the same scene.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_RefreshTree)->Arg(1000)->Apply(Sizes);
BENCHMARK(BM_InsertAnchor)->Arg(1000)->Apply(Sizes);
BENCHMARK(BM_QTreeWidget)->Arg(1000)->Apply(Sizes);
BENCHMARK(BM_StoreWalk)->Arg(1000)->Apply(Sizes);
BENCHMARK(BM_RefreshTree)->Arg(10000)->Apply(Sizes);
BENCHMARK(BM_InsertAnchor)->Arg(10000)->Apply(Sizes);
BENCHMARK(BM_QTreeWidget)->Arg(10000)->Apply(Sizes);
BENCHMARK(BM_StoreWalk)->Arg(10000)->Apply(Sizes);
BENCHMARK(BM_RefreshTree)->Arg(100000)->Apply(Sizes);
BENCHMARK(BM_InsertAnchor)->Arg(100000)->Apply(Sizes);
BENCHMARK(BM_QTreeWidget)->Arg(100000)->Apply(Sizes);
BENCHMARK(BM_StoreWalk)->Arg(100000)->Apply(Sizes);

const char* Verdict(bool met) {
    return met ? "" : " MISSED";
}

constexpr double kMostVsItemWidget = 0.50;
constexpr double kMostGrowth = 2.15;

void PrintSummary(const SummaryReporter& r) {
    // (t2 / t1) ^ (log 2 / log 10): the growth per doubling over a tenfold size.
    const double perDoubling = std::log(2.0) / std::log(10.0);
    std::printf(
        "\nRefreshTree against the same nodes in the control, in a bare QTreeWidget, and "
        "the store's walk (times in ms)\n");
    std::printf("%9s %7s %9s %9s %11s %9s %13s %10s %17s\n", "favorites", "folders", "refresh",
                "control", "QTreeWidget", "walk", "vs QTreeWidget", "vs walk", "refresh/doubling");
    double previous = NAN;
    for (const Size& size : kSizes) {
        const double refresh = r.Time("BM_RefreshTree", size.favorites);
        const double widget = r.Time("BM_QTreeWidget", size.favorites);
        const double walk = r.Time("BM_StoreWalk", size.favorites);
        const double growth = std::pow(refresh / previous, perDoubling);
        std::printf("%9d %7d %9.3f %9.3f %11.3f %9.3f %8.2f%-6s %10.2f %11.2f%s\n", size.favorites,
                    size.folders, refresh, r.Time("BM_InsertAnchor", size.favorites), widget, walk,
                    refresh / widget, Verdict(refresh / widget <= kMostVsItemWidget),
                    refresh / walk, growth,
                    std::isnan(growth) ? "" : Verdict(growth <= kMostGrowth));
        previous = refresh;
    }
    std::printf(
        "control: inserting the nodes straight into a tree control; QTreeWidget: the same as "
        "items of a bare QTreeWidget;\nwalk: the store's walk over every favorite in store order, "
        "as the rebuild walks it, alone (the floor).\ntargets: refresh <= %.2f x QTreeWidget at "
        "every size; refresh <= "
        "%.2f per doubling (2.00 = linear)\n",
        kMostVsItemWidget, kMostGrowth);
}

}  // namespace

int main(int argc, char** argv) {
    MJGuiInitialize(0);
    {
        // The inner block ends the environment and the bitmaps before MJGuiTerminate runs.
        TestHostEnvironment environment;
        PluginBitmaps bitmaps;
        benchmark::Initialize(&argc, argv);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // As a global, the scene would otherwise live until after main, when the bitmaps and the
        // toolkit are already gone.
        g_scene.reset();
        PrintSummary(reporter);
    }
    MJGuiTerminate();
    return 0;
}
