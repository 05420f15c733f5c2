/*
 * Turns a termination signal into an ordinary call of the quit callback from the message loop. The
 * handler writes one byte to a pipe, and a socket notifier on its read end drains it and runs the
 * callback. Handler, notifier and callback share the globals below, so one installation exists at
 * a time and installing again first removes the earlier one.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <memory>

namespace {

// A negative read end means nothing is installed; RemoveQuitSignals returns early on it.
int g_pipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> g_notifier;
std::function<void()> g_quit;

// Only write, which is allowed inside a signal handler, is called here; the callback may allocate
// or take locks, so it must wait for the message loop.
void OnSignal(int) {
    const char byte = 1;
    // A full pipe already holds a quit request.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};

void Handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are resumed where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

bool Ignored(int signalNumber) {
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallQuitSignals(std::function<void()> quit) {
    RemoveQuitSignals();
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    g_quit = std::move(quit);
    g_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(g_notifier.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        // Empties the pipe, so several signals in a row lead to one call. The read end is
        // non-blocking, so the loop ends once nothing is left.
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (g_quit) {
            g_quit();
        }
    });
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int signalNumber : kQuitSignals) {
        // One ignored on entry (SIGINT of a job a shell started in the background) stays so.
        if (!Ignored(signalNumber)) {
            Handle(signalNumber, OnSignal);
            sigaddset(&quitSignals, signalNumber);
        }
    }
    // A signal the starting process left blocked (and maybe pending) is handled from now on.
    pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

void RemoveQuitSignals() {
    if (g_pipe[0] < 0) {
        return;
    }
    for (const int signalNumber : kQuitSignals) {
        struct sigaction current {};
        // A signal whose handler is not OnSignal, such as one left ignored at installation, keeps
        // its setting.
        if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == OnSignal) {
            Handle(signalNumber, SIG_DFL);
        }
    }
    // The notifier goes before its descriptor is closed, and the handlers are reset before that,
    // so no signal writes to a closed pipe.
    g_notifier.reset();
    g_quit = nullptr;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
