/*
 * Turns requests and replies into QDataStream bytes and back. The writers build a whole message in
 * memory; the readers run inside a transaction, so a message that is still incomplete is rolled
 * back and read again from its start when more bytes arrive. Both ends must set kStreamVersion on
 * their streams and keep the same field order.
 */
#include "instance/InstanceProtocol.h"

#include <QIODevice>

namespace instance_protocol {

QByteArray RequestMessage(const QStringList& arguments) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << kMagic << kVersion << static_cast<quint32>(arguments.size());
    for (const QString& argument : arguments) {
        stream << argument;
    }
    return bytes;
}

bool ReadRequest(QDataStream& stream, QStringList* arguments, bool* valid) {
    stream.startTransaction();
    quint32 magic = 0;
    quint32 version = 0;
    stream >> magic >> version;
    // Numbers read past the end come back as 0, so they are compared only while the status is Ok;
    // otherwise a request still arriving would look invalid.
    if (stream.status() == QDataStream::Ok && (magic != kMagic || version != kVersion)) {
        stream.abortTransaction();
        *valid = false;
        return true;
    }
    // The count is checked before anything is made for it: a request never makes the player
    // reserve more than its few arguments.
    quint32 count = 0;
    stream >> count;
    // 64 arguments pass, 65 make the request invalid.
    if (stream.status() == QDataStream::Ok && count > kMostArguments) {
        stream.abortTransaction();
        *valid = false;
        return true;
    }
    arguments->clear();
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString argument;
        stream >> argument;
        arguments->append(argument);
    }
    if (stream.status() == QDataStream::ReadCorruptData) {
        stream.abortTransaction();
        *valid = false;
        return true;
    }
    *valid = true;
    // False here means more bytes are needed; *arguments may then hold a partial list, which the
    // next call clears.
    return stream.commitTransaction();
}

QByteArray ReplyMessage(Reply reply, const CommandResult& result) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << static_cast<quint8>(reply);
    if (reply == Reply::Result) {
        stream << static_cast<qint32>(result.status) << result.out << result.error;
    }
    return bytes;
}

bool ReadReply(QDataStream& stream, Reply* reply, CommandResult* result) {
    stream.startTransaction();
    quint8 kind = 0;
    stream >> kind;
    *reply = static_cast<Reply>(kind);
    // Only Result carries more than its kind byte. The outputs are filled even when the message is
    // incomplete, so they count only when this returns true.
    if (*reply == Reply::Result) {
        qint32 status = 0;
        stream >> status >> result->out >> result->error;
        result->status = status;
    }
    return stream.commitTransaction();
}

}  // namespace instance_protocol
