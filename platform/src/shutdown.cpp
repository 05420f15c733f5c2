// Whether the process has begun to end through exit().
//
// At exit() the C library runs, in this order, the calling thread's thread_local destructors, the
// exit handlers (among them the static destructors of every library loaded after main began,
// and of Qt's global objects first used then), and last the unload hooks of the libraries still
// loaded. An unload hook that runs at exit therefore meets other libraries' state already
// destroyed, and libraries it would release or unload already finalised. It can tell by asking
// RtlDllShutdownInProgress, which is true from the start of exit() on.
//
// The start is marked by a thread_local object of the main thread, whose destructor is the first
// thing exit() runs there (returning from main calls exit()). For an exit() called on another
// thread an exit handler marks it instead; that is in time for the unload hooks only when this
// library was loaded after main began, since handlers registered earlier run after the hooks.
// The library is never unloaded (it is linked "nodelete"), so both outlive every module.
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "mjplatform/windows.h"

namespace {

std::atomic<bool> gExiting{false};

void MarkExiting() {
    gExiting.store(true);
}

struct ExitWatch {
    ExitWatch() = default;
    ExitWatch(const ExitWatch&) = delete;
    ExitWatch& operator=(const ExitWatch&) = delete;
    ~ExitWatch() { MarkExiting(); }
};

__attribute__((constructor)) void WatchForExit() {
    // A thread's thread_local objects are destroyed when that thread ends; only the main
    // thread's end is the end of the process.
    if (::gettid() == ::getpid()) {
        static thread_local ExitWatch watch;
        (void)&watch;
    }
    std::atexit(MarkExiting);
}

}  // namespace

extern "C" BOOLEAN RtlDllShutdownInProgress() {
    return gExiting.load() ? TRUE : FALSE;
}
