/*
 * Runs the player as a child process inside a scratch home and gathers what it did, for tests that
 * judge it by exit status, output and files. Favplayer blocks until the program ends, while
 * RunningPlayer starts it in the constructor, polls it over the instance socket and ends it in
 * Stop or the destructor. Both take their environment from a CliHome, which must outlive a
 * RunningPlayer that refers to it. The remaining helpers write, read and split the data the tests
 * compare.
 */
#include "CliTestSupport.h"

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include "instance/InstanceProtocol.h"

namespace cli_test {

CliHome::CliHome() {
    for (const char* directory : {"config", "data", "runtime"}) {
        QDir(root_.path()).mkpath(QLatin1String(directory));
    }
    // mkpath leaves the mode to the umask, but a runtime directory must be open to its owner alone
    // (0700).
    chmod(QFile::encodeName(RuntimeDirectory()).constData(), S_IRWXU);
}

QProcessEnvironment CliHome::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), Path(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDirectory());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FAVPLAYER_ENGINE"), QStringLiteral("simulated"));
    // Inserted last, so a variable given to Set replaces the inherited value and the defaults
    // above.
    environment.insert(extra_);
    return environment;
}

QString FavplayerProgram() {
    return QStringLiteral(MJ_TEST_BIN_DIR "/favplayer");
}

RunResult Favplayer(const CliHome& home, const QStringList& arguments, int timeoutMs,
                    const QString& program) {
    QProcess process;
    process.setProcessEnvironment(home.Environment());
    process.setWorkingDirectory(home.Path(QString()));
    process.start(program, arguments);
    RunResult run;
    // Also false when the program could not be started; either way status stays -1 and both
    // outputs stay empty.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // After a crash exitCode means nothing, so status stays -1, yet the output read so far is
    // still returned.
    if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    return run;
}

RunningPlayer::RunningPlayer(const CliHome& home, const QStringList& arguments,
                             const QString& program)
    : home_(home) {
    process_.setProcessEnvironment(home.Environment());
    process_.setWorkingDirectory(home.Path(QString()));
    process_.start(program, arguments);
}

RunningPlayer::~RunningPlayer() {
    if (process_.state() != QProcess::NotRunning) {
        Stop();
    }
}

// The deadline is checked only between attempts, so one begun just before it can still add the 500
// ms connect wait and the 2000 ms read waits.
bool RunningPlayer::WaitUntilReady(int timeoutMs) {
    namespace protocol = instance_protocol;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && process_.state() != QProcess::NotRunning) {
        QLocalSocket socket;
        socket.connectToServer(home_.SocketPath());
        if (socket.waitForConnected(500)) {
            socket.write(protocol::RequestMessage({}));
            QDataStream stream(&socket);
            stream.setVersion(protocol::kStreamVersion);
            protocol::Reply reply{};
            CommandResult result;
            // Accepted is only an interim reply, so reading goes on to the next one. The
            // bytesAvailable test keeps replies already buffered from being lost once the server
            // has disconnected.
            while (socket.waitForReadyRead(2000) || socket.bytesAvailable() > 0) {
                if (protocol::ReadReply(stream, &reply, &result) &&
                    reply != protocol::Reply::Accepted) {
                    break;
                }
            }
            if (reply == protocol::Reply::Result) {
                return true;
            }
        }
        QThread::msleep(50);
    }
    return false;
}

int RunningPlayer::Stop() {
    process_.terminate();
    if (!process_.waitForFinished(60000)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE returns from this function only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray FavoritesText(const std::vector<std::array<const char*, 4>>& favorites) {
    QByteArray text = "<Presets>\r\n";
    // Entries put the folder first, but the file puts Title before Category. Texts go in byte for
    // byte, without escaping.
    for (const auto& [folder, title, url, start] : favorites) {
        text += " <Preset>\r\n";
        text += QByteArray("  <Var Title=\"") + title + "\"/>\r\n";
        text += QByteArray("  <Var Category=\"") + folder + "\"/>\r\n";
        text += QByteArray("  <Var URL=\"") + url + "\"/>\r\n";
        text += "  <Var Image=\"0\"/>\r\n";
        if (start[0] != '\0') {
            text += QByteArray("  <Var StartAt=\"") + start + "\"/>\r\n";
        }
        text += "  <Var ClipNum=\"0\"/>\r\n </Preset>\r\n";
    }
    return text + "</Presets>\r\n";
}

QStringList Lines(const QString& text) {
    // Blank lines vanish along with the end after the last newline: "a\n\nb\n" gives a and b.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace cli_test
