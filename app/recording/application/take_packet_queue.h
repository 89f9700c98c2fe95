#pragma once

#include "domain/core/result.h"
#include "domain/messages/pending_message.h"
#include "domain/messages/send_queue_enums.h"
#include "domain/messages/streaming_packet.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class MessageSendQueueImpl;
class StreamingPacketStore;

// What the recording manager and its take writers need of the outgoing queue. A store that
// refused a write answers its failure, so the writer can retry; a packet of a message that is
// gone is dropped, which is no failure.
class TakePacketQueue
{
public:
    virtual ~TakePacketQueue() = default;

    // The row after the packet was counted; none when the message is gone and the packet dropped.
    virtual QCoro::Task<Result<std::optional<PendingMessage>>>
    addPacket(StreamingPacket packet, std::optional<qint64> durationMs) = 0;
    // The service acknowledged this packet.
    virtual bool isPacketDelivered(const StreamingPacket& packet) const = 0;
    // A failure when the end of the stream could not be stored while the message is still there.
    virtual QCoro::Task<VoidResult> endStream(QString messageId, EndStreamReason reason,
                                              std::optional<qint32> lastSequence) = 0;
    virtual QCoro::Task<VoidResult> deleteMessage(QString messageId, DeleteReason reason,
                                                  bool offlineOnly) = 0;
    virtual QCoro::Task<void> pauseStream(PendingMessage message) = 0;
    virtual QCoro::Task<void> resumeStream(PendingMessage message) = 0;
    virtual QCoro::Task<void> trackRecordingCompleted(QString messageId, QString conversationId,
                                                      QString clientDurationMs,
                                                      QString recordingTimeMs, QString shareLink,
                                                      QString source) = 0;
};

// The outgoing queue as a take's packet road. The queue answers none both for a packet it
// dropped and for one its stores refused; reading the row back tells the two apart (a refused
// packet leaves its message in place), and reading the packet store tells whether an end of
// stream was stored.
class SendQueueTakePackets final : public TakePacketQueue
{
public:
    // The queue is looked up at each call: it is made after the recording manager it reads.
    SendQueueTakePackets(std::function<std::shared_ptr<MessageSendQueueImpl>()> queue,
                         std::shared_ptr<StreamingPacketStore> packets);

    QCoro::Task<Result<std::optional<PendingMessage>>>
    addPacket(StreamingPacket packet, std::optional<qint64> durationMs) override;
    bool isPacketDelivered(const StreamingPacket& packet) const override;
    QCoro::Task<VoidResult> endStream(QString messageId, EndStreamReason reason,
                                      std::optional<qint32> lastSequence) override;
    QCoro::Task<VoidResult> deleteMessage(QString messageId, DeleteReason reason,
                                          bool offlineOnly) override;
    QCoro::Task<void> pauseStream(PendingMessage message) override;
    QCoro::Task<void> resumeStream(PendingMessage message) override;
    QCoro::Task<void> trackRecordingCompleted(QString messageId, QString conversationId,
                                              QString clientDurationMs, QString recordingTimeMs,
                                              QString shareLink, QString source) override;

private:
    // The message is still waiting for this take's audio (neither removed, deleted nor cancelled),
    // or the row could not be read.
    QCoro::Task<bool> isStillLive(QString messageId);

    std::function<std::shared_ptr<MessageSendQueueImpl>()> m_queue;
    std::shared_ptr<StreamingPacketStore> m_packets;
};

} // namespace ondrel
