// Opening and closing the toolkit, and the message loop.
#include <QApplication>
#include <QEventLoop>
#include <cstdlib>
#include <cstring>

#include "Internal.h"
#include "mjgui/Gui.h"
#include "mjplatform/windows.h"

namespace {

int g_openCount = 0;
QApplication* g_ownApplication = nullptr;
QEventLoop* g_mainLoop = nullptr;

int g_argc = 1;
char g_arg0[] = "mjgui";
char* g_argv[] = {g_arg0, nullptr};

}  // namespace

namespace mjgui {

void EnsureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Without any display, work offscreen rather than abort the host process.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        g_ownApplication = new QApplication(g_argc, g_argv);
    }
}

bool IsHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace mjgui

BOOL MJGuiInitialize(DWORD) {
    mjgui::EnsureApplication();
    ++g_openCount;
    mjgui::RescheduleTimers();  // timers started before the application object existed
    return TRUE;
}

void MJGuiTerminate() {
    if (RtlDllShutdownInProgress()) {
        // The process is ending. Qt's global objects first used after main began are gone with
        // the exit handlers by the time a library's unload hook closes the toolkit, and deleting
        // the application object or a widget then uses them. Nothing is deleted: the process
        // takes the memory with it.
        if (g_openCount > 0) {
            --g_openCount;
        }
        return;
    }
    // Every closing reaps cancelled timers: a library closing its use of the toolkit may be
    // unloaded next, and its timers' destructors with it.
    mjgui::ReapCancelledTimers();
    if (g_openCount == 0) {
        return;
    }
    if (--g_openCount > 0) {
        return;
    }
    mjgui::DropPostedMessages();
    mjgui::ResetTimers();
    if (g_ownApplication != nullptr) {
        mjgui::DestroyAllWindows();
        mjgui::DestroyAllMenus();
        mjgui::DeleteSystemObjects();
        mjgui::FlushDeletions();
        delete g_ownApplication;
        g_ownApplication = nullptr;
    }
}

BOOL MJGuiIsInitialized() {
    return g_openCount > 0 ? TRUE : FALSE;
}

int MJGuiRunMessageLoop() {
    mjgui::EnsureApplication();
    QEventLoop loop;
    QEventLoop* outer = g_mainLoop;
    g_mainLoop = &loop;
    const int code = loop.exec();
    g_mainLoop = outer;
    return code;
}

void MJGuiQuitMessageLoop(int exitCode) {
    if (g_mainLoop != nullptr) {
        g_mainLoop->exit(exitCode);
    }
}

void MJGuiProcessPendingEvents() {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    mjgui::DeliverPostedMessages(false);
    mjgui::ReapCancelledTimers();
    mjgui::FlushDeletions();
}
