#include "app/PlayerMain.h"

#include <QApplication>
#include <cstdio>

#include "app/PlayerSession.h"

void PrepareDisplayPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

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
        status = session.Run();
    }
    return status;
}
