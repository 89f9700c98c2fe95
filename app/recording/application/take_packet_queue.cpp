#include "app/recording/application/take_packet_queue.h"

#include "data/messages/send_queue/message_send_queue_impl.h"
#include "domain/messages/streaming_packet_store.h"

namespace ondrel {

namespace {

OndrelError noQueue()
{
    return OndrelError{.message = QStringLiteral("The outgoing queue is not there")};
}

OndrelError notStored(const QString& what, const QString& messageId)
{
    return OndrelError{.message = QStringLiteral("The outgoing queue did not store ") + what +
                                  QStringLiteral(" of ") + messageId};
}

} // namespace

SendQueueTakePackets::SendQueueTakePackets(
    std::function<std::shared_ptr<MessageSendQueueImpl>()> queue,
    std::shared_ptr<StreamingPacketStore> packets)
    : m_queue(std::move(queue)), m_packets(std::move(packets))
{}

QCoro::Task<bool> SendQueueTakePackets::isStillLive(QString messageId)
{
    std::shared_ptr<MessageSendQueueImpl> queue = m_queue();
    if (!queue) {
        co_return true;
    }
    const std::optional<PendingMessage> row = co_await queue->getByUniqueMessageId(messageId);
    co_return row && row->status != MessageStatus::deleted &&
        row->status != MessageStatus::canceled;
}

QCoro::Task<Result<std::optional<PendingMessage>>>
SendQueueTakePackets::addPacket(StreamingPacket packet, std::optional<qint64> durationMs)
{
    const QString id = packet.messageId;
    const qint64 sequence = packet.sequenceNumber;
    std::shared_ptr<MessageSendQueueImpl> queue = m_queue();
    if (!queue) {
        co_return failure(noQueue());
    }
    std::optional<PendingMessage> row = co_await queue->addPacket(std::move(packet), durationMs);
    if (row) {
        co_return row;
    }
    if (co_await isStillLive(id)) {
        co_return failure(notStored(QStringLiteral("packet ") + QString::number(sequence), id));
    }
    co_return std::optional<PendingMessage>();
}

bool SendQueueTakePackets::isPacketDelivered(const StreamingPacket& packet) const
{
    std::shared_ptr<MessageSendQueueImpl> queue = m_queue();
    return queue && queue->isPacketDelivered(packet);
}

QCoro::Task<VoidResult> SendQueueTakePackets::endStream(QString messageId, EndStreamReason reason,
                                                        std::optional<qint32> lastSequence)
{
    std::shared_ptr<MessageSendQueueImpl> queue = m_queue();
    if (!queue) {
        co_return noQueue();
    }
    co_await queue->endStream(messageId, reason, lastSequence);
    // A delivered message may already be removed with its packets; a stored end stays until then.
    Result<bool> stored = co_await m_packets->contains(StreamingPacket::endStream(messageId));
    if ((stored && *stored) || !co_await isStillLive(messageId)) {
        co_return std::nullopt;
    }
    co_return notStored(QStringLiteral("the end of the stream"), messageId);
}

QCoro::Task<VoidResult> SendQueueTakePackets::deleteMessage(QString messageId, DeleteReason reason,
                                                            bool offlineOnly)
{
    std::shared_ptr<MessageSendQueueImpl> queue = m_queue();
    if (!queue) {
        co_return noQueue();
    }
    co_return co_await queue->deleteMessage(std::move(messageId), reason, offlineOnly);
}

QCoro::Task<void> SendQueueTakePackets::pauseStream(PendingMessage message)
{
    if (std::shared_ptr<MessageSendQueueImpl> queue = m_queue()) {
        co_await queue->pauseStream(std::move(message));
    }
}

QCoro::Task<void> SendQueueTakePackets::resumeStream(PendingMessage message)
{
    if (std::shared_ptr<MessageSendQueueImpl> queue = m_queue()) {
        co_await queue->resumeStream(std::move(message));
    }
}

QCoro::Task<void> SendQueueTakePackets::trackRecordingCompleted(QString messageId,
                                                                QString conversationId,
                                                                QString clientDurationMs,
                                                                QString recordingTimeMs,
                                                                QString shareLink, QString source)
{
    if (std::shared_ptr<MessageSendQueueImpl> queue = m_queue()) {
        co_await queue->trackRecordingCompleted(
            std::move(messageId), std::move(conversationId), std::move(clientDurationMs),
            std::move(recordingTimeMs), std::move(shareLink), std::move(source));
    }
}

} // namespace ondrel
