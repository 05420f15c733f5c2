/*
 * Queues the requests that reach a running player and carries them out from the message loop. Take
 * parses the arguments, answers a refused request at once and queues the others; a single-shot
 * timer then calls RunWaiting, which passes each command to Carry and its result to the request's
 * done callback. An open dialog or menu holds the queue back, and a quit request on the session
 * stops it.
 */
#include "app/InstanceRequests.h"

#include <QApplication>
#include <QStatusBar>

#include "app/PlayerSession.h"
#include "cli/FavoritesCommands.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"

namespace {

constexpr int kRetryMs = 200;

// A dialog, message box or menu of the player is open: its command is not done yet.
bool UserIsBusy() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

}  // namespace

InstanceRequests::InstanceRequests(PlayerSession& session) : session_(session) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { RunWaiting(); });
}

void InstanceRequests::Take(const QStringList& arguments, InstanceServer::Done done) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    // Arguments that parse are still refused when their command is not one to hand over; both
    // cases answer with status 2, as RunFavPlayer returns for a bad command line.
    if (!parsed.ok() || !parsed.command.IsHandedOver()) {
        CommandResult refused;
        refused.status = 2;
        refused.error = parsed.ok() ? QStringLiteral("the running favplayer takes no such request")
                                    : parsed.error;
        done(refused);
        return;
    }
    waiting_.push_back({parsed.command, std::move(done)});
    retry_.start(0);
}

void InstanceRequests::RunWaiting() {
    // A command can open a dialog whose own event loop fires the timer again; the nested call
    // returns and leaves the queue to the outer one.
    if (running_) {
        return;
    }
    if (UserIsBusy() || session_.QuitRequested()) {
        if (!session_.QuitRequested()) {
            retry_.start();
        }
        return;
    }
    running_ = true;
    while (!waiting_.empty() && !UserIsBusy() && !session_.QuitRequested()) {
        // Moved out and popped first, since Take may append to the queue while Carry runs.
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        request.done(Carry(request.command));
    }
    running_ = false;
    if (!waiting_.empty() && !session_.QuitRequested()) {
        retry_.start();
    }
}

CommandResult InstanceRequests::Carry(const Command& command) {
    MainWindow* window = session_.Window();
    CommandResult result;
    switch (command.kind) {
        case Command::Kind::Start:
            ShowWindow();
            break;
        case Command::Kind::Open:
            ShowWindow();
            if (window != nullptr) {
                window->OpenLocation(command.location);
            }
            break;
        // Other kinds go to FavoritesCommands. An import shows the window first, so that its
        // question has a visible parent.
        default: {
            if (command.kind == Command::Kind::ImportFile) {
                ShowWindow();
            }
            FavoritesCommands commands(session_.Manager(),
                                       window != nullptr ? window->DialogParent() : nullptr,
                                       QString::fromStdString(session_.PluginProblem()));
            commands.SetFavoritesFile(session_.Settings().FavoritesFile());
            result = commands.Run(command);
            if (command.kind == Command::Kind::ImportFile && window != nullptr &&
                !result.error.isEmpty()) {
                window->statusBar()->showMessage(result.error);
            }
            break;
        }
    }
    return result;
}

void InstanceRequests::ShowWindow() {
    MainWindow* window = session_.Window();
    if (window == nullptr) {
        return;
    }
    // Clears just the minimized bit, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
