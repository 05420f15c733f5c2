// Opening and closing the toolkit, and the message loop the host runs.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

// Opens the toolkit. Creates the application object when the process has none yet (on the
// offscreen platform when no display is set at all); several calls nest and need as many
// MJGuiTerminate calls. flags: reserved, pass 0. Returns TRUE.
MJGUI_API BOOL MJGuiInitialize(DWORD flags);
// Closes one level opened by MJGuiInitialize. The last one deletes timers that were cancelled
// and not yet reaped, drops undelivered posted messages and, when the toolkit created the
// application object, destroys it. At process exit (RtlDllShutdownInProgress) it only closes the
// level: Qt's own global objects may be destroyed already, so no window and no application object
// is deleted then.
MJGUI_API void MJGuiTerminate();
MJGUI_API BOOL MJGuiIsInitialized();

// Runs the message loop until MJGuiQuitMessageLoop; returns the code given to it.
// Posted messages, timers and window events are all delivered from here.
MJGUI_API int MJGuiRunMessageLoop();
MJGUI_API void MJGuiQuitMessageLoop(int exitCode);
// Delivers whatever is waiting (window events, posted messages, due timers) without blocking.
MJGUI_API void MJGuiProcessPendingEvents();
