#include "domain/messages/streaming_packet.h"

#include <QtEndian>

namespace ondrel {

StreamingPacket StreamingPacket::endStream(const QString& messageId,
                                           std::optional<qint32> lastSequence)
{
    QByteArray data;
    if (lastSequence) {
        data.resize(4);
        qToBigEndian<qint32>(*lastSequence, data.data());
    }
    return StreamingPacket{
        .messageId = messageId, .sequenceNumber = kEndOfStreamSequence, .data = data};
}

StreamingPacket StreamingPacket::cancel(const QString& messageId)
{
    return StreamingPacket{.messageId = messageId, .sequenceNumber = kCancelSequence};
}

std::optional<qint32> StreamingPacket::endStreamLastSequence() const
{
    if (sequenceNumber != kEndOfStreamSequence || data.size() != 4) {
        return std::nullopt;
    }
    return qFromBigEndian<qint32>(data.constData());
}

} // namespace ondrel
