#pragma once

#include "domain/core/date_time.h"
#include "domain/core/result.h"
#include "domain/messages/streaming_packet.h"
#include "platform/async/stream.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What a repair of the send-status rows of some messages found and did.
struct SendStatusReconciliation
{
    // Packet rows of the messages, before the repair.
    qint64 packets = 0;
    // Status rows of the messages, before the repair.
    qint64 statuses = 0;
    // Status rows added for packets that had none (they are unsent now).
    qint64 restored = 0;
    // Status rows deleted because their packet is gone.
    qint64 removed = 0;

    bool operator==(const SendStatusReconciliation&) const = default;
};

// The recorded packets of outgoing voice messages with one send status each, kept until the
// message is delivered, cancelled or given up. The send queue stores and removes packets; the
// packet sender pages through unsent ones and marks acknowledged ones sent. Everything answered
// comes from the file at that moment; every failure is the answer of the call.
class StreamingPacketStore
{
public:
    virtual ~StreamingPacketStore() = default;

    // Stores the packet (replacing the bytes of a stored one; its send state stays). An end of
    // stream or cancel identical to the stored one writes nothing.
    virtual QCoro::Task<VoidResult> put(StreamingPacket packet) = 0;
    // The same for many packets, in one batch.
    virtual QCoro::Task<VoidResult> putAll(QList<StreamingPacket> packets) = 0;
    // Whether a packet with this id and sequence is stored, sent or not.
    virtual QCoro::Task<Result<bool>> contains(StreamingPacket packet) = 0;
    // One page of unsent packets of the messages (a message's client and server id), control
    // packets first, then ascending sequence; with `afterSequence` only audio packets after it.
    virtual QCoro::Task<Result<QList<StreamingPacket>>>
    readUnsentPackets(QStringList messageIds, std::optional<qint64> afterSequence, int limit) = 0;
    // Every unsent packet, by message id then sequence.
    virtual QCoro::Task<Result<QList<StreamingPacketRef>>> readUnsentRefs() = 0;
    virtual QCoro::Task<Result<QList<StreamingPacketRef>>>
    readUnsentRefsForMessageIds(QStringList messageIds) = 0;
    // Every stored packet of the messages, sent or not, in no fixed order.
    virtual QCoro::Task<Result<QList<StreamingPacketRef>>>
    readRefsForMessageIds(QStringList messageIds) = 0;
    virtual QCoro::Task<Result<QList<StreamingPacketRef>>> readAllRefs() = 0;
    // Records the acknowledgement time (whole seconds) of the packets.
    virtual QCoro::Task<VoidResult> markSent(QList<StreamingPacketRef> refs, DateTime sentAt) = 0;
    // Gives every packet of the messages a status row (unsent) and drops status rows whose packet
    // is gone; writes nothing when they already agree.
    virtual QCoro::Task<Result<SendStatusReconciliation>>
    reconcileSendStatus(QStringList messageIds) = 0;
    // Removes the packet and its status (bytes ignored); a missing packet is no error.
    virtual QCoro::Task<VoidResult> deletePacket(StreamingPacket packet) = 0;
    virtual QCoro::Task<VoidResult> deleteForMessageIds(QStringList messageIds) = 0;
    // Stored packets of all messages.
    virtual QCoro::Task<Result<qint64>> count() = 0;
    // Distinct sequences stored for the messages with from <= sequence <= to.
    virtual QCoro::Task<Result<qint64>> countPackets(QStringList messageIds, qint64 from,
                                                     qint64 to) = 0;
    // Per message, its unsent status rows: the current map, then each change, at most one per
    // 100 ms of quiet.
    virtual Stream<Result<QMap<QString, qint64>>> watchPendingCountsByMessage() = 0;
    // Moves the write-ahead log into the file now; never fails.
    virtual QCoro::Task<void> flush() = 0;
    virtual QCoro::Task<VoidResult> clear() = 0;
};

} // namespace ondrel
