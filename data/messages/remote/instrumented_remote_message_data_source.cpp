#include "data/messages/remote/instrumented_remote_message_data_source.h"

#include "instrumented/instrumentation_registry.h"

namespace ondrel {

namespace {

QString method(const char* name)
{
    return QStringLiteral("RemoteMessageDataSource.") + QString::fromLatin1(name);
}

} // namespace

InstrumentedRemoteMessageDataSource::InstrumentedRemoteMessageDataSource(
    std::shared_ptr<RemoteMessageDataSource> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<Result<Message>> InstrumentedRemoteMessageDataSource::fetchMessage(QString messageId)
{
    return m_registry.instrument(method("fetchMessage"),
                                 m_inner->fetchMessage(std::move(messageId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedRemoteMessageDataSource::fetchMessageByIds(QStringList messageIds)
{
    return m_registry.instrument(method("fetchMessageByIds"),
                                 m_inner->fetchMessageByIds(std::move(messageIds)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedRemoteMessageDataSource::fetchConversationMessageByIds(QString conversationId,
                                                                   QStringList messageIds)
{
    return m_registry.instrument(
        method("fetchConversationMessageByIds"),
        m_inner->fetchConversationMessageByIds(std::move(conversationId), std::move(messageIds)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedRemoteMessageDataSource::fetchGap(QString conversationId, qint64 firstSequence,
                                              qint64 lastSequence)
{
    return m_registry.instrument(
        method("fetchGap"),
        m_inner->fetchGap(std::move(conversationId), firstSequence, lastSequence));
}

QCoro::Task<Result<RecentMessagesPage>>
InstrumentedRemoteMessageDataSource::fetchMessages(QString conversationId, DateTime date,
                                                   Direction direction, qint64 limit)
{
    return m_registry.instrument(
        method("fetchMessages"),
        m_inner->fetchMessages(std::move(conversationId), std::move(date), direction, limit));
}

QCoro::Task<Result<RecentMessagesPage>> InstrumentedRemoteMessageDataSource::fetchMessageUpdates(
    std::optional<DateTime> date, Direction direction, qint64 limit,
    std::optional<QString> conversationId, std::optional<QString> cursor)
{
    return m_registry.instrument(method("fetchMessageUpdates"),
                                 m_inner->fetchMessageUpdates(std::move(date), direction, limit,
                                                              std::move(conversationId),
                                                              std::move(cursor)));
}

QCoro::Task<Result<QList<MessageHeardStatus>>>
InstrumentedRemoteMessageDataSource::fetchHeardStatus(QString conversationId, DateTime date,
                                                      Direction direction, qint64 limit,
                                                      std::optional<qint64> sequence)
{
    return m_registry.instrument(method("fetchHeardStatus"),
                                 m_inner->fetchHeardStatus(std::move(conversationId),
                                                           std::move(date), direction, limit,
                                                           std::move(sequence)));
}

QCoro::Task<Result<QList<MessageId>>>
InstrumentedRemoteMessageDataSource::searchMessageIds(QStringList conversationIds,
                                                      QStringList creatorIds, qint64 limit,
                                                      Direction direction, MessageIdSearch search)
{
    return m_registry.instrument(method("searchMessageIds"),
                                 m_inner->searchMessageIds(std::move(conversationIds),
                                                           std::move(creatorIds), limit, direction,
                                                           std::move(search)));
}

QCoro::Task<Result<MessageInteractionData>>
InstrumentedRemoteMessageDataSource::fetchMessageInteractions(QString messageId)
{
    return m_registry.instrument(method("fetchMessageInteractions"),
                                 m_inner->fetchMessageInteractions(std::move(messageId)));
}

QCoro::Task<Result<MessageOpenGraphData>>
InstrumentedRemoteMessageDataSource::getOpenGraphMessageInfo(QString messageId)
{
    return m_registry.instrument(method("getOpenGraphMessageInfo"),
                                 m_inner->getOpenGraphMessageInfo(std::move(messageId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedRemoteMessageDataSource::fetchVoiceMemos(QString folderId, std::optional<DateTime> date,
                                                     QString workspaceId)
{
    return m_registry.instrument(
        method("fetchVoiceMemos"),
        m_inner->fetchVoiceMemos(std::move(folderId), std::move(date), std::move(workspaceId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedRemoteMessageDataSource::fetchVoiceMemosV1(std::optional<DateTime> date)
{
    return m_registry.instrument(method("fetchVoiceMemosV1"),
                                 m_inner->fetchVoiceMemosV1(std::move(date)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::fetchWelcomeMessage(QString workspaceId)
{
    return m_registry.instrument(method("fetchWelcomeMessage"),
                                 m_inner->fetchWelcomeMessage(std::move(workspaceId)));
}

QCoro::Task<Result<std::optional<QUrl>>>
InstrumentedRemoteMessageDataSource::fetchAudioFileUrl(QString audioFileId, QString format,
                                                       QString messageId)
{
    return m_registry.instrument(method("fetchAudioFileUrl"),
                                 m_inner->fetchAudioFileUrl(std::move(audioFileId),
                                                            std::move(format),
                                                            std::move(messageId)));
}

QCoro::Task<Result<Message>> InstrumentedRemoteMessageDataSource::saveToVoiceMemo(
    std::optional<QString> folderId, QString messageId, std::optional<QString> workspaceId)
{
    return m_registry.instrument(method("saveToVoiceMemo"),
                                 m_inner->saveToVoiceMemo(std::move(folderId), std::move(messageId),
                                                          std::move(workspaceId)));
}

QCoro::Task<Result<Message>> InstrumentedRemoteMessageDataSource::updateMessageText(Message message,
                                                                                    QString audioId,
                                                                                    QString text)
{
    return m_registry.instrument(
        method("updateMessageText"),
        m_inner->updateMessageText(std::move(message), std::move(audioId), std::move(text)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::updateMessageName(QString messageId, QString name)
{
    return m_registry.instrument(method("updateMessageName"),
                                 m_inner->updateMessageName(std::move(messageId), std::move(name)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::forwardOwnMessage(QString messageId, QString conversationId)
{
    return m_registry.instrument(
        method("forwardOwnMessage"),
        m_inner->forwardOwnMessage(std::move(messageId), std::move(conversationId)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::sendPrerecordedMessage(QString messageId,
                                                            QString conversationId)
{
    return m_registry.instrument(
        method("sendPrerecordedMessage"),
        m_inner->sendPrerecordedMessage(std::move(messageId), std::move(conversationId)));
}

QCoro::Task<Result<Message>> InstrumentedRemoteMessageDataSource::replyWithPrerecordedMessage(
    QString conversationId, QString messageId, QString replyToMessageId)
{
    return m_registry.instrument(method("replyWithPrerecordedMessage"),
                                 m_inner->replyWithPrerecordedMessage(std::move(conversationId),
                                                                      std::move(messageId),
                                                                      std::move(replyToMessageId)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::getBulletListSummaryAI(QString messageId)
{
    return m_registry.instrument(method("getBulletListSummaryAI"),
                                 m_inner->getBulletListSummaryAI(std::move(messageId)));
}

QCoro::Task<Result<Message>>
InstrumentedRemoteMessageDataSource::createMessageFromAudio(QByteArray audio, qint64 durationMs,
                                                            Message message)
{
    return m_registry.instrument(
        method("createMessageFromAudio"),
        m_inner->createMessageFromAudio(std::move(audio), durationMs, std::move(message)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::deleteMessage(QString messageId)
{
    return m_registry.instrument(method("deleteMessage"),
                                 m_inner->deleteMessage(std::move(messageId)));
}

QCoro::Task<Result<QStringList>>
InstrumentedRemoteMessageDataSource::deleteMessages(QStringList messageIds)
{
    return m_registry.instrument(method("deleteMessages"),
                                 m_inner->deleteMessages(std::move(messageIds)));
}

QCoro::Task<VoidResult>
InstrumentedRemoteMessageDataSource::setTaggedUsersOnMessage(QString messageId, QStringList userIds)
{
    return m_registry.instrument(
        method("setTaggedUsersOnMessage"),
        m_inner->setTaggedUsersOnMessage(std::move(messageId), std::move(userIds)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::setReaction(QString reactionId,
                                                                         QString messageId)
{
    return m_registry.instrument(method("setReaction"),
                                 m_inner->setReaction(std::move(reactionId), std::move(messageId)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::removeReaction(QString reactionId,
                                                                            QString messageId)
{
    return m_registry.instrument(
        method("removeReaction"),
        m_inner->removeReaction(std::move(reactionId), std::move(messageId)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::setEmojiReaction(QString reaction,
                                                                              QString messageId)
{
    return m_registry.instrument(
        method("setEmojiReaction"),
        m_inner->setEmojiReaction(std::move(reaction), std::move(messageId)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::removeEmojiReaction(QString reaction,
                                                                                 QString messageId)
{
    return m_registry.instrument(
        method("removeEmojiReaction"),
        m_inner->removeEmojiReaction(std::move(reaction), std::move(messageId)));
}

QCoro::Task<Result<QList<Attachment>>>
InstrumentedRemoteMessageDataSource::addMessageAttachment(QString messageId,
                                                          QList<Attachment> attachments)
{
    return m_registry.instrument(
        method("addMessageAttachment"),
        m_inner->addMessageAttachment(std::move(messageId), std::move(attachments)));
}

QCoro::Task<VoidResult> InstrumentedRemoteMessageDataSource::updateFileAttachmentLink(
    Attachment attachment, QString attachmentId, QString messageId)
{
    return m_registry.instrument(method("updateFileAttachmentLink"),
                                 m_inner->updateFileAttachmentLink(std::move(attachment),
                                                                   std::move(attachmentId),
                                                                   std::move(messageId)));
}

QCoro::Task<VoidResult>
InstrumentedRemoteMessageDataSource::deleteMessageAttachment(QString messageId,
                                                             QString attachmentId)
{
    return m_registry.instrument(
        method("deleteMessageAttachment"),
        m_inner->deleteMessageAttachment(std::move(messageId), std::move(attachmentId)));
}

} // namespace ondrel
