/*
 * Works out where the player's socket and lock file live and whether that place may be used.
 * PrepareInstanceAddress picks a base directory, makes the subdirectory and stores the outcome of
 * DirectoryProblem in the address, so a caller tests usable() before it touches either path.
 * InspectSocket looks at the socket path itself and is called again each time its state matters,
 * since another process can change it in between.
 */
#include "instance/InstanceAddress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

QString RuntimeDirectory() {
    const QString variable = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative value is ignored like an unset one, and Qt's runtime location is used instead.
    if (!variable.isEmpty() && QDir::isAbsolutePath(variable)) {
        return variable;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Why directory may not hold the socket, empty when it may: it must be a directory (not a
// link to one) of this user that nobody else may enter.
QString DirectoryProblem(const QString& directory) {
    struct stat status {};
    // lstat describes a link itself, not its target, so a link to a proper directory fails the
    // S_ISDIR test below.
    if (lstat(QFile::encodeName(directory).constData(), &status) != 0) {
        return QStringLiteral("%1 cannot be read").arg(directory);
    }
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("%1 is not a directory").arg(directory);
    }
    if (status.st_uid != geteuid()) {
        return QStringLiteral("%1 belongs to another user").arg(directory);
    }
    // Any group or other bit refuses the directory: mode 0750 leaves 050 here, mode 0700 leaves 0.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return QStringLiteral("others may enter %1").arg(directory);
    }
    return QString();
}

}  // namespace

InstanceAddress PrepareInstanceAddress(const QString& runtimeDirectory) {
    InstanceAddress address;
    const QString base = runtimeDirectory.isEmpty() ? RuntimeDirectory() : runtimeDirectory;
    if (base.isEmpty()) {
        address.problem = QStringLiteral("there is no runtime directory");
        return address;
    }
    address.directory = QDir::cleanPath(base + QStringLiteral("/favplayer"));
    address.socketPath = address.directory + QStringLiteral("/instance");
    address.lockPath = address.directory + QStringLiteral("/instance.lock");
    const QByteArray directory = QFile::encodeName(address.directory);
    // EEXIST is no failure, but it says nothing about what is there, so DirectoryProblem checks an
    // old entry and a new directory alike.
    if (mkdir(directory.constData(), kOwnerOnly) != 0 && errno != EEXIST) {
        address.problem = QStringLiteral("cannot create %1").arg(address.directory);
        return address;
    }
    address.problem = DirectoryProblem(address.directory);
    return address;
}

SocketState InspectSocket(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
        // Only ENOENT proves the path free; any other failure, such as a denied search, counts as
        // Foreign so that nobody tries to listen there.
        return errno == ENOENT ? SocketState::Missing : SocketState::Foreign;
    }
    if (!S_ISSOCK(status.st_mode) || status.st_uid != geteuid()) {
        return SocketState::Foreign;
    }
    return SocketState::Ours;
}
