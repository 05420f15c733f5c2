// favplayer run as a program of its own, the way scripts and users start it: each test gets a
// scratch home whose configuration, data, state and runtime directories ($XDG_CONFIG_HOME,
// $XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_RUNTIME_DIR) are temporary folders, and runs the built
// favplayer in it with QProcess, catching its exit status, stdout and stderr.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <vector>

namespace cli_test {

struct RunResult {
    int status = -1;  // -1: the program crashed or did not end
    QString out;
    QString err;
};

class CliHome {
public:
    CliHome();

    QString Path(const QString& relative) const { return root_.filePath(relative); }
    QString FavoritesFile() const { return Path(QStringLiteral("data/favplayer/Favorites.pre")); }
    QString SettingsFile() const { return Path(QStringLiteral("config/favplayer/favplayer.conf")); }
    QString RuntimeDirectory() const { return Path(QStringLiteral("runtime")); }
    QString SocketPath() const { return Path(QStringLiteral("runtime/favplayer/instance")); }

    // The environment of a favplayer of this home; variables set here override it.
    QProcessEnvironment Environment() const;
    void Set(const QString& name, const QString& value) { extra_.insert(name, value); }

private:
    QTemporaryDir root_;
    QProcessEnvironment extra_;
};

QString FavplayerProgram();

// Runs favplayer (or program) with arguments to its end.
RunResult Favplayer(const CliHome& home, const QStringList& arguments, int timeoutMs = 60000,
                    const QString& program = FavplayerProgram());

// A player that keeps running (on the simulated engine, offscreen) until Stop.
class RunningPlayer {
public:
    RunningPlayer(const CliHome& home, const QStringList& arguments = {},
                  const QString& program = FavplayerProgram());
    ~RunningPlayer();
    // Whether it is up: it took the instance socket and carries out what a second start hands
    // it (a plain start, which only shows its window), so its window and its quit signals are
    // there.
    bool WaitUntilReady(int timeoutMs = 30000);
    // Ends it with SIGTERM; its exit status.
    int Stop();
    qint64 Pid() const { return process_.processId(); }

private:
    const CliHome& home_;
    QProcess process_;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// A favorites file holding a favorite for each (folder, title, url, start) entry; an empty
// start writes no StartAt line.
QByteArray FavoritesText(const std::vector<std::array<const char*, 4>>& favorites);
// The lines of a program's output.
QStringList Lines(const QString& text);

}  // namespace cli_test
