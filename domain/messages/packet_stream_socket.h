#pragma once

#include "domain/messages/message_event.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the packet sender needs of the real-time connection: connect it, stream one packet, end or
// cancel a stream. Every answer is an outcome; nothing fails by throwing.
class PacketStreamSocket
{
public:
    virtual ~PacketStreamSocket() = default;

    // Connects when not connected, one attempt at a time.
    virtual QCoro::Task<SocketConnectionResult> assertConnected() = 0;
    // "message:streamV2" with the packet, acknowledged with the server message id; `retry` at
    // once without a connected socket, and when no answer came in time.
    virtual QCoro::Task<EmitMessageResult> sendOpusPacket(QString streamKey, QString serverGuid,
                                                          qint64 sequence, QByteArray data) = 0;
    // "message:finishV2" / "message:cancelV2", up to three tries while the answer is `retry`.
    virtual QCoro::Task<EmitMessageResult> endStream(QString streamKey, QString serverGuid) = 0;
    virtual QCoro::Task<EmitMessageResult> cancelStream(QString streamKey, QString serverGuid) = 0;
};

} // namespace ondrel
