#include "app/PlayerMain.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

#include "app/DamagedFavorites.h"
#include "app/InstanceRequests.h"
#include "app/PlayerSession.h"
#include "app/Screenshots.h"
#include "cli/CommandLine.h"
#include "cli/FavoritesCommands.h"
#include "instance/InstanceClaim.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"

namespace {

void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void PrintError(const QString& error) {
    Print(stderr, QStringLiteral("favplayer: %1\n").arg(error));
}

int Report(const CommandResult& result) {
    Print(stdout, result.out);
    if (!result.error.isEmpty()) {
        PrintError(result.error);
    }
    return result.status;
}

PlayerOptions OptionsFromEnvironment() {
    PlayerOptions options;
    if (qEnvironmentVariable("FAVPLAYER_ENGINE") == QLatin1String("simulated")) {
        options.engine = PlayerOptions::Engine::Simulated;
    }
    return options;
}

// With FAVPLAYER_READY_FD naming an open descriptor, the player writes "ready" and a line feed
// to it once its window is up with the panel's tree built, and closes it: scripts and tests
// that start the player wait for that instead of guessing.
void ReportShownTo(const QString& descriptor, PlayerSession& session) {
    bool ok = false;
    const int fd = descriptor.toInt(&ok);
    if (!ok || fd < 0 || fcntl(fd, F_GETFD) == -1) {
        return;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    session.WhenShown([fd] {
        static const char kReady[] = "ready\n";
        [[maybe_unused]] const ssize_t written = write(fd, kReady, sizeof kReady - 1);
        close(fd);
    });
}

// One headless command: the plug-in and the host objects without a window, on the simulated
// engine (nothing is played). The update file is left for the next start of the player.
int RunHeadless(const Command& command) {
    PlayerOptions options;
    options.engine = PlayerOptions::Engine::Simulated;
    options.quietDirectoryProblem = true;
    CommandResult result;
    QString directoryProblem;
    {
        PlayerSession session(options);
        if (!session.LoadSettings()) {
            PrintError(QString::fromStdString(session.Error()));
            return 1;
        }
        session.OpenToolkit();
        session.LoadLibraries();
        session.CreateHostObjects();
        session.CreateComponents();
        session.ConnectComponents();
        FavoritesCommands commands(session.Manager(), nullptr,
                                   QString::fromStdString(session.PluginProblem()));
        commands.SetFavoritesFile(session.Settings().FavoritesFile());
        result = commands.Run(command);
        // What was read is still the command's answer; the damage goes to stderr once.
        const DamagedFavoritesNotice damaged = TakeDamagedFavoritesNotice(session.Manager());
        if (!damaged.IsEmpty()) {
            PrintError(damaged.line);
        }
        directoryProblem = session.DirectoryProblem();
        session.Quit();
    }
    // A failure says why on its one line; a command that did its work despite the missing
    // directory (a list of nothing) still tells of it.
    if (!directoryProblem.isEmpty()) {
        result.error = result.error.isEmpty() || result.status == 0
                           ? directoryProblem
                           : QStringLiteral("%1: %2").arg(result.error, directoryProblem);
    }
    return Report(result);
}

int RunPlayer(const Command& command, InstanceServer* server) {
    PlayerSession session(OptionsFromEnvironment());
    if (!session.Start()) {
        PrintError(QString::fromStdString(session.Error()));
        return 1;
    }
    ReportShownTo(qEnvironmentVariable("FAVPLAYER_READY_FD"), session);
    InstanceRequests requests(session);
    if (server != nullptr) {
        server->SetHandler([&requests](const QStringList& arguments, InstanceServer::Done done) {
            requests.Take(arguments, std::move(done));
        });
    }
    if (command.kind != Command::Kind::Start) {
        // From the message loop, once the window is up.
        QTimer::singleShot(0, &requests, [&requests, command] {
            const CommandResult result = requests.Carry(command);
            if (!result.error.isEmpty()) {
                PrintError(result.error);
            }
        });
    }
    const int status = session.Run();
    if (server != nullptr) {
        server->SetHandler(nullptr);
    }
    return status;
}

}  // namespace

void PrepareDisplayPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int RunFavPlayer(int argc, char** argv) {
    // A write past the file size limit then fails and is reported like any other failed write,
    // instead of killing the program halfway through a save.
    signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        PrintError(parsed.error);
        Print(stderr, QStringLiteral("\n") + UsageText());
        return 2;
    }
    Command command = parsed.command;
    if (command.kind == Command::Kind::Help) {
        Print(stdout, UsageText());
        return 0;
    }
    ResolvePaths(command, QDir::currentPath());
    if (command.IsHeadless() || command.kind == Command::Kind::Screenshot) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // never a window on the user's screen
    } else {
        PrepareDisplayPlatform();
    }
    // The arguments are the program's own; Qt is given none to interpret.
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    QApplication::setApplicationName(QStringLiteral("favplayer"));
    QApplication::setQuitOnLastWindowClosed(false);

    if (command.kind == Command::Kind::Screenshot) {
        return Report(RenderScreenshots(command.directory));
    }
    InstanceClaim claim = ClaimInstance(PrepareInstanceAddress(), ArgumentsOf(command));
    switch (claim.outcome) {
        case InstanceClaim::Outcome::HandedOver:
        case InstanceClaim::Outcome::Failed:
            return Report(claim.result);
        case InstanceClaim::Outcome::Alone:
            // A player may run that cannot be reached: a change made beside it would be lost
            // at its next save.
            if (ChangesFavorites(command)) {
                PrintError(QStringLiteral("cannot reach a running favplayer safely (%1); nothing "
                                          "was changed")
                               .arg(claim.warning));
                return 1;
            }
            PrintError(claim.warning + QStringLiteral("; running on its own"));
            break;
        case InstanceClaim::Outcome::Instance:
            break;
    }
    if (command.IsHeadless()) {
        return RunHeadless(command);
    }
    return RunPlayer(command, claim.server.get());
}
