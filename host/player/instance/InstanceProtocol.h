// What a second start and the running player say to each other over the instance socket:
//   start  -> player   a request: the magic, the version and the second start's arguments
//   player -> start    Accepted (the request will be carried out) and later its Result, or Busy
//                      (a player that is starting, or a start running one command, takes none:
//                      ask again shortly)
// Each message is one QDataStream record, read with transactions so that a message that
// arrives in pieces is taken only when complete.
#pragma once

#include <QDataStream>
#include <QString>
#include <QStringList>

#include "cli/FavoritesCommands.h"

namespace instance_protocol {

constexpr quint32 kMagic = 0x46415650;  // "FAVP"
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// A request holds a few arguments; anything longer is no request of ours.
constexpr qint64 kLongestRequest = 1 << 20;
constexpr quint32 kMostArguments = 64;

enum class Reply : quint8 { Accepted = 1, Busy = 2, Result = 3 };

QByteArray RequestMessage(const QStringList& arguments);
// True once a whole request was read; *valid tells whether it was one of ours.
bool ReadRequest(QDataStream& stream, QStringList* arguments, bool* valid);

QByteArray ReplyMessage(Reply reply, const CommandResult& result = CommandResult());
// True once a whole reply was read.
bool ReadReply(QDataStream& stream, Reply* reply, CommandResult* result);

}  // namespace instance_protocol
