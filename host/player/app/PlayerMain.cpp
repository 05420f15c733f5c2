#include "app/PlayerMain.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "app/PlayerSession.h"

void PrepareDisplayPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

namespace {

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

}  // namespace

int RunFavPlayer(int argc, char** argv) {
    PrepareDisplayPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("favplayer"));
    QApplication::setQuitOnLastWindowClosed(false);

    PlayerOptions options;
    if (qEnvironmentVariable("FAVPLAYER_ENGINE") == QLatin1String("simulated")) {
        options.engine = PlayerOptions::Engine::Simulated;
    }
    int status = 1;
    {
        PlayerSession session(options);
        if (!session.Start()) {
            std::fprintf(stderr, "favplayer: %s\n", session.Error().c_str());
            return 1;
        }
        ReportShownTo(qEnvironmentVariable("FAVPLAYER_READY_FD"), session);
        status = session.Run();
    }
    return status;
}
