// States of a host that uses the toolkit itself: a dialog of the plug-in's shown and closed, and
// the message loop run with the plug-in's timers.
#include <algorithm>

#include "ExitHost.h"
#include "fakes/FakeHost.h"
#include "mjgui/Automation.h"
#include "mjgui/Gui.h"
#include "mjgui/MessageBox.h"
#include "mjgui/Timer.h"

namespace {

// The name box of the plug-in's folder-name dialog.
constexpr UINT kNameEdit = 1010;

// The plug-in's New Folder dialog, shown twice: a name that is taken brings its message box,
// then a new name is accepted.
bool EnterDialogClosed(ExitHost& host) {
    host.manager = static_cast<IFavoritesManager*>(CreateComponent(host, CLSID_FavoritesManager));
    if (host.manager == nullptr) {
        return false;
    }
    host.manager->SetDirectory(host.directory.c_str());
    host.manager->Load();

    const auto name = [](const char* text) {
        return [text](MJAutoDialog& dialog) {
            dialog.Type(kNameEdit, text);
            dialog.Click(IDOK);
        };
    };
    MJAutomationOnNextDialog(name("My Favorites"));
    MJAutomationOnNextMessageBox(IDOK);
    MJAutomationOnNextDialog(name("Radio"));
    host.manager->NewFolder(nullptr, nullptr);
    const std::vector<std::string> folders = FolderNames(host.manager);
    if (MJAutomationPendingAnswers() != 0 || MJAutomationUnanswered() != 0 ||
        MJAutomationFailures() != 0 ||
        std::find(folders.begin(), folders.end(), "Radio") == folders.end()) {
        Complain("the New Folder dialog and its message box did not close as answered");
        return false;
    }
    return true;
}

void LeaveDialogClosed(ExitHost& host) {
    host.manager->Release();
    host.manager = nullptr;
}

// Ends the message loop when the plug-in did not within a few seconds.
class LoopGuard final : public CMJTimer {
public:
    LoopGuard() : CMJTimer(5000) {}
    bool fired = false;

protected:
    void OnTimer() override {
        fired = true;
        MJGuiQuitMessageLoop(1);
    }
};

// The sequencer's first move comes from its timer, in the host's message loop; then a playback
// error leaves another move waiting for its timer at the end.
bool EnterLoopRan(ExitHost& host) {
    host.sequencer = static_cast<IScanSequencer*>(CreateComponent(host, CLSID_ScanSequencer));
    if (host.sequencer == nullptr) {
        return false;
    }
    host.fakeHost = new FakeHost;  // the plug-in holds references into it; never deleted
    FakeHost& player = *host.fakeHost;
    host.sequencer->SetContext(&player.context);
    IPlayerStateSink* stateSink = nullptr;
    IPlaybackErrorSink* errorSink = nullptr;
    host.sequencer->QueryInterface(IID_IPlayerStateSink, reinterpret_cast<void**>(&stateSink));
    host.sequencer->QueryInterface(IID_IPlaybackErrorSink, reinterpret_cast<void**>(&errorSink));
    if (stateSink == nullptr || errorSink == nullptr) {
        Complain("the sequencer lacks its sinks");
        return false;
    }
    player.control.state = PLAYER_STATE_PLAYING;
    player.control.onStop = [stateSink] { stateSink->OnStateChange(0, 0); };
    player.control.onOpen = [] { MJGuiQuitMessageLoop(0); };
    for (const char* url : {"http://example.com/one.ram", "http://example.com/two.ram"}) {
        IPropertySet* item = NewUrlItem(url);
        host.sequencer->AddItem(item);
        item->Release();
    }
    LoopGuard guard;
    host.sequencer->Start(0);
    const int loopResult = MJGuiRunMessageLoop();
    player.control.onStop = nullptr;
    player.control.onOpen = nullptr;
    stateSink->Release();

    player.control.state = PLAYER_STATE_STOPPED;
    errorSink->OnError(E_FAIL);
    errorSink->Release();
    if (loopResult != 0 || guard.fired || player.log.TextsOf({"Open"}).size() != 1) {
        Complain("the sequencer's timer did not move it on from the message loop");
        return false;
    }
    return true;
}

void LeaveLoopRan(ExitHost& host) {
    host.sequencer->Stop(0);
    host.sequencer->ReleaseContext();
    host.sequencer->Release();
    host.sequencer = nullptr;
}

const ExitCaseRegistration registrations[] = {
    ExitCaseRegistration({"dialog_closed", EnterDialogClosed, LeaveDialogClosed}),
    ExitCaseRegistration({"loop_ran", EnterLoopRan, LeaveLoopRan}),
};

}  // namespace
