// Where the one player of a user listens: a socket in a directory of the user's runtime
// directory ($XDG_RUNTIME_DIR/favplayer/), which only that user may enter. The directory and
// the socket are checked before they are used: a directory or a socket that belongs to another
// user, or a directory that others may enter, is never used.
#pragma once

#include <QString>

struct InstanceAddress {
    QString directory;
    QString socketPath;
    QString lockPath;  // held while a start takes the socket over
    // Why the channel cannot be used; empty when it can.
    QString problem;
    bool usable() const { return problem.isEmpty(); }
};

// The address under runtimeDirectory (empty: the user's runtime directory), with the
// directory made when it is missing.
InstanceAddress PrepareInstanceAddress(const QString& runtimeDirectory = QString());

enum class SocketState {
    Missing,  // nothing at the path
    Ours,     // a socket of this user
    Foreign,  // something else: another user's socket, or no socket at all
};
SocketState InspectSocket(const QString& path);
