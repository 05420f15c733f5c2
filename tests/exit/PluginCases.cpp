// States a host reaches through the plug-in's exports and interfaces alone.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ExitHost.h"
#include "ListTexts.h"
#include "fakes/FakeHost.h"
#include "mjplatform/windows.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

template <typename Function>
Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool CreateBoth(ExitHost& host) {
    host.manager = static_cast<IFavoritesManager*>(CreateComponent(host, CLSID_FavoritesManager));
    host.sequencer = static_cast<IScanSequencer*>(CreateComponent(host, CLSID_ScanSequencer));
    return host.manager != nullptr && host.sequencer != nullptr;
}

void ReleaseBoth(ExitHost& host) {
    if (host.manager != nullptr) {
        host.manager->Release();
        host.manager = nullptr;
    }
    if (host.sequencer != nullptr) {
        host.sequencer->Release();
        host.sequencer = nullptr;
    }
}

// The fake player and its preferences. The plug-in holds references into it until the end of
// the process, so it is never deleted.
FakeHost& Player(ExitHost& host) {
    if (host.fakeHost == nullptr) {
        host.fakeHost = new FakeHost;
    }
    return *host.fakeHost;
}

// ---- library only loaded

bool EnterLoaded(ExitHost&) {
    return true;
}

// ---- manager and sequencer created and released

bool EnterCreatedAndReleased(ExitHost& host) {
    if (!CreateBoth(host)) {
        return false;
    }
    void* manager = nullptr;
    if (host.manager->QueryInterface(IID_IFavoritesManager, &manager) != S_OK) {
        Complain("the manager does not answer IFavoritesManager");
        return false;
    }
    static_cast<IUnknown*>(manager)->Release();
    ReleaseBoth(host);
    return true;
}

// ---- objects still held at exit: a manager with a host context and saved favorites, and a
// sequencer with its context

bool EnterHeld(ExitHost& host) {
    if (!CreateBoth(host)) {
        return false;
    }
    FakeHost& player = Player(host);
    host.manager->SetDirectory(host.directory.c_str());
    host.manager->SetHostContext(&player.context);
    host.sequencer->SetContext(&player.context);
    host.manager->AddFavorite("Morning news", "News", "http://example.com/news.ram");
    host.manager->AddFavorite("Jazz", "Radio", "http://example.com/jazz.ram");
    if (host.manager->Save() == 0 ||
        !std::filesystem::exists(std::filesystem::path(host.directory) / "Favorites.pre")) {
        Complain("the favorites were not saved");
        return false;
    }
    const size_t count = FolderNames(host.manager).size();
    if (count < 2) {
        Complain("the manager lists " + std::to_string(count) + " folders");
        return false;
    }
    return true;
}

void LeaveHeld(ExitHost& host) {
    host.manager->ReleaseHostContext();
    host.sequencer->ReleaseContext();
    ReleaseBoth(host);
}

// ---- a timer pending: the sequencer's move to its first item waits for the message loop

bool EnterTimerPending(ExitHost& host) {
    if (!CreateBoth(host)) {
        return false;
    }
    FakeHost& player = Player(host);
    host.sequencer->SetContext(&player.context);
    IPlayerStateSink* stateSink = nullptr;
    host.sequencer->QueryInterface(IID_IPlayerStateSink, reinterpret_cast<void**>(&stateSink));
    if (stateSink == nullptr) {
        Complain("the sequencer does not answer IPlayerStateSink");
        return false;
    }
    // A busy player: the sequencer stops it first and moves on once the stop is reported, from
    // a one-shot timer.
    player.control.state = PLAYER_STATE_PLAYING;
    player.control.onStop = [stateSink] { stateSink->OnStateChange(0, 0); };
    IPropertySet* item = NewUrlItem("http://example.com/clip.ram");
    host.sequencer->AddItem(item);
    item->Release();
    const HRESULT started = host.sequencer->Start(0);
    player.control.onStop = nullptr;
    stateSink->Release();
    const auto& log = player.log;
    if (started != S_OK || log.Count("PlayerControl.Stop()") != 1 ||
        !log.TextsOf({"Open"}).empty() || host.sequencer->IsScanning() != 1) {
        Complain("the sequencer is not waiting for its timer");
        return false;
    }
    return true;
}

void LeaveTimerPending(ExitHost& host) {
    host.sequencer->Stop(0);
    host.sequencer->ReleaseContext();
    ReleaseBoth(host);
}

// ---- the host's resource and singleton managers bound: both components registered with the
// singleton manager, which the plug-in reaches for ImportUpdateFile, and the resource manager
// asked for the default folder's name

bool EnterManagersBound(ExitHost& host) {
    if (!CreateBoth(host)) {
        return false;
    }
    host.singletonLibrary = LoadLibraryA("gwap3260.dll");
    auto entry = Export<GWGetSingletonManagerFn>(host.singletonLibrary, MJ_SINGLETON_MANAGER_ENTRY);
    host.singletons = entry != nullptr ? entry() : nullptr;
    if (host.singletons == nullptr) {
        Complain("no singleton manager");
        return false;
    }
    host.singletons->RegisterSingleton(SID_FavoritesManager, host.manager);
    host.singletons->RegisterSingleton(SID_ScanSequencer, host.sequencer);
    ReleaseBoth(host);  // the singleton manager holds them now

    IFavoritesManager* manager = nullptr;
    host.singletons->GetSingleton(SID_FavoritesManager, IID_IFavoritesManager,
                                  reinterpret_cast<void**>(&manager));
    manager->SetDirectory(host.directory.c_str());
    manager->Load();  // the default folder, named by the resource manager
    const bool named = FolderNames(manager) == std::vector<std::string>{"My Favorites"};
    manager->Release();
    if (!named) {
        Complain("the default folder did not get its name from the resource manager");
        return false;
    }
    host.importUpdateFile(0);
    return true;
}

void LeaveManagersBound(ExitHost& host) {
    host.singletons->UnregisterSingleton(SID_FavoritesManager);
    host.singletons->UnregisterSingleton(SID_ScanSequencer);
    host.singletons = nullptr;
    FreeLibrary(host.singletonLibrary);
    host.singletonLibrary = nullptr;
}

const ExitCaseRegistration registrations[] = {
    ExitCaseRegistration({"loaded", EnterLoaded, nullptr}),
    ExitCaseRegistration({"created_and_released", EnterCreatedAndReleased, nullptr}),
    ExitCaseRegistration({"held", EnterHeld, LeaveHeld}),
    ExitCaseRegistration({"timer_pending", EnterTimerPending, LeaveTimerPending}),
    ExitCaseRegistration({"managers_bound", EnterManagersBound, LeaveManagersBound}),
};

}  // namespace

bool LoadPlugin(ExitHost& host) {
    host.plugin = LoadLibraryA("libfavorites.so");
    if (host.plugin == nullptr) {
        Complain("libfavorites.so does not load");
        return false;
    }
    host.createClass = Export<GWCreateClassFn>(host.plugin, "GWCreateClass");
    host.importUpdateFile = Export<ImportUpdateFileFn>(host.plugin, "ImportUpdateFile");
    if (host.createClass == nullptr || host.importUpdateFile == nullptr ||
        GetProcAddress(host.plugin, "SetDLLAccessPath") == nullptr) {
        Complain("an entry point is missing");
        return false;
    }
    return true;
}

void* CreateComponent(ExitHost& host, const CLSID& classId) {
    void* object = nullptr;
    if (host.createClass(&classId, &object) != S_OK || object == nullptr) {
        Complain("the class factory refused a component");
        return nullptr;
    }
    return object;
}

std::vector<std::string> FolderNames(IFavoritesManager* manager) {
    return FolderNamesOf(*manager);
}

IPropertySet* NewUrlItem(const char* url) {
    // Both are created with a count of 0; the creator takes the first reference.
    PropertyBag* item = PropertyBag::Create();
    item->AddRef();
    ByteBuffer* text = ByteBuffer::Create(url, static_cast<ULONG>(std::strlen(url) + 1));
    text->AddRef();
    item->SetText("URL", text);
    text->Release();
    return item;
}

void Complain(const std::string& message) {
    std::fprintf(stderr, "exit host: %s\n", message.c_str());
}
