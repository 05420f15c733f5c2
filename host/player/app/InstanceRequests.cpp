/*
 * Turns the arguments of a later start into a command carried out on the live session, and answers
 * the sender through its done callback. Take parses and queues a request, a zero-interval timer
 * then empties the queue from the message loop, and CarryOut runs each command and answers it. An
 * Open is answered later by a polling timer, since the clip may still be opening when Carry
 * returns. A command's dialog runs a message loop of its own in which further requests can arrive,
 * so running_ tells RunWaiting that a command is still in progress.
 */
#include "app/InstanceRequests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStatusBar>
#include <memory>

#include "app/PlayerSession.h"
#include "cli/FavoritesCommands.h"
#include "engine/HostPlayer.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"

namespace {

constexpr int kOpenPollMs = 20;
// A stream may take long to connect: past this, the start is told the player has it.
constexpr int kOpenAnswerLimitMs = 10000;

// A dialog, message box or menu of the player is open: its command is not done yet.
bool UserIsBusy() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

// Reading the favorites and bringing the window forward disturb no dialog; what changes the
// favorites or what plays would do so behind the user's back.
bool RunsWhileBusy(const Command& command) {
    // Open has to be named here because ChangesFavorites answers false for it: it alters what
    // plays, not the favorites.
    return command.kind == Command::Kind::Start ||
           (command.kind != Command::Kind::Open && !ChangesFavorites(command));
}

// Status 1 marks a request that was understood but not carried out; Take answers 2 for arguments
// it cannot use.
CommandResult Refused(const QString& error) {
    CommandResult result;
    result.status = 1;
    result.error = error;
    return result;
}

}  // namespace

// A new kind that writes favorites must be listed here. The default answers false, which would let
// it run during a dialog and, in RunFavPlayer, beside a player that cannot be reached.
bool ChangesFavorites(const Command& command) {
    switch (command.kind) {
        case Command::Kind::ImportFile:
        case Command::Kind::Add:
        case Command::Kind::Import:
        case Command::Kind::DeleteFolder:
        case Command::Kind::Demo:
        case Command::Kind::Restore:
            return true;
        default:
            return false;
    }
}

InstanceRequests::InstanceRequests(PlayerSession& session) : session_(session) {
    next_.setSingleShot(true);
    next_.setInterval(0);
    connect(&next_, &QTimer::timeout, this, [this] { RunWaiting(); });
}

void InstanceRequests::Take(const QStringList& arguments, InstanceServer::Done done) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.ok() || !parsed.command.IsHandedOver()) {
        CommandResult refused;
        refused.status = 2;
        refused.error = parsed.ok() ? QStringLiteral("the running favplayer takes no such request")
                                    : parsed.error;
        done(refused);
        return;
    }
    // Carried out from the message loop, not inside the socket's signal.
    waiting_.push_back({parsed.command, std::move(done)});
    next_.start();
}

// Each request leaves the queue before it runs, because CarryOut may open a dialog whose loop
// fires next_ and enters this method again. If an ImportFile is asking its question when an Add
// arrives, the inner pass finds running_ at 1 and refuses the Add, while a Start would be carried
// out.
void InstanceRequests::RunWaiting() {
    while (!waiting_.empty()) {
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        if (session_.QuitRequested()) {
            request.done(Refused(QStringLiteral("favplayer is quitting")));
        } else if ((running_ > 0 || UserIsBusy()) && !RunsWhileBusy(request.command)) {
            request.done(
                Refused(QStringLiteral("favplayer is busy: close its dialog and try again")));
        } else {
            CarryOut(std::move(request));
        }
    }
}

void InstanceRequests::CarryOut(Request request) {
    ++running_;
    const CommandResult result = Carry(request.command);
    --running_;
    if (request.command.kind == Command::Kind::Open) {
        AnswerWhenOpened(std::move(request.done));
    } else {
        request.done(result);
    }
}

void InstanceRequests::AnswerWhenOpened(InstanceServer::Done done) {
    auto* poll = new QTimer(this);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(kOpenPollMs);
    connect(poll, &QTimer::timeout, this, [this, poll, clock, done = std::move(done)] {
        MainWindow* window = session_.Window();
        CommandResult result;
        if (session_.QuitRequested() || window == nullptr) {
            result = Refused(QStringLiteral("favplayer quit before it opened the file"));
        } else {
            HostPlayer& player = session_.Player();
            const bool opening = player.GetState() == HOST_PLAYER_OPENING && player.HasClip();
            // At 9980 ms a clip still opening is polled again; from 10000 ms on it falls through
            // with the result untouched, so the sender gets no error.
            if (opening && clock->elapsed() < kOpenAnswerLimitMs) {
                return;
            }
            // A failed open leaves no clip, with the player's message in the status bar.
            if (!player.HasClip()) {
                result = Refused(window->StatusText());
            }
        }
        poll->stop();
        // Deleted later because this runs inside the timer's own signal: deleting it now would
        // destroy the lambda and its captures while they are in use.
        poll->deleteLater();
        done(result);
    });
    poll->start();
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
    // Clears only the minimized bit, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
