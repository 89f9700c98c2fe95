#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ondrel {

// Names one packet of a pending message's audio.
struct StreamingPacketRef
{
    // The pending message's client id.
    QString messageId = {};
    qint64 sequenceNumber = 0;

    bool operator==(const StreamingPacketRef&) const = default;
};

// One numbered piece of a pending message's audio (one Ogg page), or a marker. A packet and a
// bare ref are different types, so they never compare equal.
struct StreamingPacket
{
    // No audio packet uses these numbers.
    static constexpr qint64 kEndOfStreamSequence = -1;
    static constexpr qint64 kCancelSequence = -3;
    // The key under which the legacy box store knows packets.
    static constexpr int kLegacyBoxTypeId = 31;

    QString messageId = {};
    qint64 sequenceNumber = 0;
    QByteArray data = {};

    // The end of the stream; with a last sequence its data is that number as 4 big-endian bytes.
    static StreamingPacket endStream(const QString& messageId,
                                     std::optional<qint32> lastSequence = std::nullopt);
    // Tells the service the stream is abandoned.
    static StreamingPacket cancel(const QString& messageId);

    // The last sequence an end-of-stream packet carries.
    std::optional<qint32> endStreamLastSequence() const;
    StreamingPacketRef ref() const
    {
        return {.messageId = messageId, .sequenceNumber = sequenceNumber};
    }

    bool operator==(const StreamingPacket&) const = default;
};

} // namespace ondrel
