// The Visual Favorites tree's rebuild (RefreshTree, through the posted message it runs from)
// for 1,000, 10,000 and 100,000 favorites in 10, 100 and 1,000 folders, beside an anchor:
// clearing a tree control and inserting the same folder and favorite nodes, with their texts
// and images, straight into it. Prints a table with the ratio to the anchor and the growth per
// doubling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SummaryReporter.h"
#include "entry/ComponentFactory.h"
#include "fakes/FakeHost.h"
#include "fakes/TestHostEnvironment.h"
#include "favorites/Favorite.h"
#include "favorites/FavoritesResources.h"
#include "manager/FavoritesManager.h"
#include "mjgui/mjgui.h"
#include "visual/TreeWrapper.h"
#include "visual/VisualFavoritesWindow.h"

namespace {

struct Size {
    int favorites;
    int folders;
};
constexpr Size kSizes[] = {{1000, 10}, {10000, 100}, {100000, 1000}};
constexpr COLORREF kIconMask = RGB(255, 128, 255);
constexpr DWORD kIcons = (9u << 16) | kBitmapFavoriteIcons;

// The plug-in's bitmaps, answered to the toolkit as the host's resource manager does.
class PluginBitmaps final : public MJResourceProvider {
public:
    PluginBitmaps() { MJSetResourceProvider(this); }
    ~PluginBitmaps() { MJSetResourceProvider(nullptr); }
    const MJDialogTemplate* FindDialogTemplate(DWORD) override { return nullptr; }
    bool FindBitmapData(DWORD resourceId, const BYTE** data, size_t* size) override {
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
        char folder[64];
        char image[8];
        nodes_.resize(static_cast<size_t>(size.folders));
        for (int i = 0; i < size.favorites; ++i) {
            // Favorites of a folder are spread over the whole store, as imports leave them.
            const int f = i % size.folders;
            std::snprintf(title, sizeof title, "Favorite %d", i);
            std::snprintf(folder, sizeof folder, "Folder %d", f);
            std::snprintf(image, sizeof image, "%d", i % 42);
            Favorite favorite;
            favorite.SetTitle(title);
            favorite.SetFolder(folder);
            favorite.SetImage(image);
            favorite.url = "http://example.com/stream";
            manager_->Store().Append(favorite);
            nodes_[static_cast<size_t>(f)].folder = folder;
            nodes_[static_cast<size_t>(f)].children.push_back({title, i % 42});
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
    }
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
    }
    int PanelNodes() const {
        return static_cast<VisualFavoritesWindow*>(panel_)->Tree()->Tree().GetCount();
    }
    int AnchorNodes() const { return anchor_.GetCount(); }

private:
    struct Child {
        std::string title;
        int image;
    };
    struct Folder {
        std::string folder;
        std::vector<Child> children;
    };

    FakeHost host_;
    CMJFrame frame_;
    CMJChildWindow dock_;
    FavoritesManager* manager_ = nullptr;
    IPanel* panel_ = nullptr;
    IFavoritesObserver* observer_ = nullptr;
    CMJTreeControl anchor_;
    HIMAGELIST images_ = nullptr;
    std::vector<Folder> nodes_;
};

std::unique_ptr<Scene> g_scene;
int g_sceneSize = 0;

Scene& SceneOf(int favorites) {
    if (g_sceneSize != favorites) {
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

// Both benchmarks of a size run one after the other, on the same scene.
BENCHMARK(BM_RefreshTree)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAnchor)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTree)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAnchor)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTree)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAnchor)->Arg(100000)->Unit(benchmark::kMillisecond);

void PrintSummary(const SummaryReporter& r) {
    const double perDoubling = std::log(2.0) / std::log(10.0);
    std::printf("\nRefreshTree against inserting the same nodes (times in ms)\n");
    std::printf("%9s %7s %10s %10s %7s %16s %16s\n", "favorites", "folders", "refresh", "anchor",
                "ratio", "refresh/doubling", "anchor/doubling");
    double previousRefresh = NAN;
    double previousAnchor = NAN;
    for (const Size& size : kSizes) {
        const double refresh = r.Time("BM_RefreshTree", size.favorites);
        const double anchor = r.Time("BM_InsertAnchor", size.favorites);
        std::printf("%9d %7d %10.3f %10.3f %7.2f %16.2f %16.2f\n", size.favorites, size.folders,
                    refresh, anchor, refresh / anchor,
                    std::pow(refresh / previousRefresh, perDoubling),
                    std::pow(anchor / previousAnchor, perDoubling));
        previousRefresh = refresh;
        previousAnchor = anchor;
    }
    std::printf(
        "targets: ratio <= 1.50 at every size; refresh <= 2.20 per doubling "
        "(2.00 = linear)\n");
}

}  // namespace

int main(int argc, char** argv) {
    MJGuiInitialize(0);
    {
        TestHostEnvironment environment;
        PluginBitmaps bitmaps;
        benchmark::Initialize(&argc, argv);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        g_scene.reset();
        PrintSummary(reporter);
    }
    MJGuiTerminate();
    return 0;
}
