#pragma once

#include "domain/messages/message_event.h"
#include "domain/messages/socket_status.h"
#include "platform/async/stream.h"

#include <QString>
#include <qcoro/qcorotask.h>
#include <variant>

namespace ondrel {

// What the outgoing queue needs of the one socket connection beside the packet road
// (`PacketStreamSocket`): its state, the service's ready signal, pausing and resuming a live
// stream, and closing the connection when processing stops. The socket provider implements it.
class SendQueueSocket
{
public:
    virtual ~SendQueueSocket() = default;

    // The current state first, then each change.
    virtual Stream<SocketStatus> socketStatus() const = 0;
    // One value each time the service says the socket is ready.
    virtual Stream<std::monostate> serverReadySignals() const = 0;
    // "message:pause" / "message:resume" with the stream key, with the provider's retries.
    virtual QCoro::Task<EmitMessageResult> pauseStream(QString streamKey, QString serverGuid) = 0;
    virtual QCoro::Task<EmitMessageResult> resumeStream(QString streamKey, QString serverGuid) = 0;
    virtual void close() = 0;
};

} // namespace ondrel
