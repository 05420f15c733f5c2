// Feeds arbitrary bytes to the running player as a request of a second start, and to a start
// as the running player's reply, and parses what a request gives as a command line, as the
// player does. Whatever arrives, reading ends with a request, an invalid one or a wait for more
// bytes, never reserves more than the bytes could hold, and a request read is written back to
// the same arguments.
#include <QBuffer>
#include <QDataStream>
#include <cstdint>
#include <cstdlib>

#include "cli/CommandLine.h"
#include "instance/InstanceProtocol.h"

namespace protocol = instance_protocol;

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A stream reading bytes as the socket's reader does.
class Incoming {
public:
    explicit Incoming(QByteArray* bytes) : buffer_(bytes), stream_(&buffer_) {
        buffer_.open(QIODevice::ReadOnly);
        stream_.setVersion(protocol::kStreamVersion);
    }
    QDataStream& Stream() { return stream_; }

private:
    QBuffer buffer_;
    QDataStream stream_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        Incoming request(&bytes);
        QStringList arguments;
        bool valid = false;
        if (protocol::ReadRequest(request.Stream(), &arguments, &valid) && valid) {
            Check(arguments.size() <= static_cast<qsizetype>(protocol::kMostArguments));
            QByteArray again = protocol::RequestMessage(arguments);
            Incoming reread(&again);
            QStringList same;
            bool sameValid = false;
            Check(protocol::ReadRequest(reread.Stream(), &same, &sameValid) && sameValid);
            Check(same == arguments);
            const ParsedCommandLine parsed = ParseCommandLine(arguments);
            if (parsed.ok()) {
                Check(ParseCommandLine(ArgumentsOf(parsed.command)).ok());
            }
        }
    }
    {
        Incoming reply(&bytes);
        protocol::Reply kind{};
        CommandResult result;
        protocol::ReadReply(reply.Stream(), &kind, &result);
    }
    return 0;
}
