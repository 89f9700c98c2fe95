#pragma once

#include "data/messages/remote/remote_message_data_source.h"

#include <memory>

namespace ondrel {

class InstrumentationRegistry;

// The remote message source as the repository and the debouncer receive it: every call goes
// unchanged to the wrapped source through the instrumentation registry.
class InstrumentedRemoteMessageDataSource final : public RemoteMessageDataSource
{
public:
    InstrumentedRemoteMessageDataSource(std::shared_ptr<RemoteMessageDataSource> inner,
                                        InstrumentationRegistry& registry);

    QCoro::Task<Result<Message>> fetchMessage(QString messageId) override;
    QCoro::Task<Result<QList<Message>>> fetchMessageByIds(QStringList messageIds) override;
    QCoro::Task<Result<QList<Message>>>
    fetchConversationMessageByIds(QString conversationId, QStringList messageIds) override;
    QCoro::Task<Result<QList<Message>>> fetchGap(QString conversationId, qint64 firstSequence,
                                                 qint64 lastSequence) override;
    QCoro::Task<Result<RecentMessagesPage>> fetchMessages(QString conversationId, DateTime date,
                                                          Direction direction,
                                                          qint64 limit) override;
    QCoro::Task<Result<RecentMessagesPage>>
    fetchMessageUpdates(std::optional<DateTime> date, Direction direction, qint64 limit,
                        std::optional<QString> conversationId = std::nullopt,
                        std::optional<QString> cursor = std::nullopt) override;
    QCoro::Task<Result<QList<MessageHeardStatus>>>
    fetchHeardStatus(QString conversationId, DateTime date, Direction direction, qint64 limit,
                     std::optional<qint64> sequence) override;
    QCoro::Task<Result<QList<MessageId>>> searchMessageIds(QStringList conversationIds,
                                                           QStringList creatorIds, qint64 limit,
                                                           Direction direction,
                                                           MessageIdSearch search = {}) override;
    QCoro::Task<Result<MessageInteractionData>>
    fetchMessageInteractions(QString messageId) override;
    QCoro::Task<Result<MessageOpenGraphData>> getOpenGraphMessageInfo(QString messageId) override;
    QCoro::Task<Result<QList<Message>>>
    fetchVoiceMemos(QString folderId, std::optional<DateTime> date, QString workspaceId) override;
    QCoro::Task<Result<QList<Message>>> fetchVoiceMemosV1(std::optional<DateTime> date) override;
    QCoro::Task<Result<Message>> fetchWelcomeMessage(QString workspaceId) override;
    QCoro::Task<Result<std::optional<QUrl>>> fetchAudioFileUrl(QString audioFileId, QString format,
                                                               QString messageId) override;
    QCoro::Task<Result<Message>> saveToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                                 std::optional<QString> workspaceId) override;
    QCoro::Task<Result<Message>> updateMessageText(Message message, QString audioId,
                                                   QString text) override;
    QCoro::Task<Result<Message>> updateMessageName(QString messageId, QString name) override;
    QCoro::Task<Result<Message>> forwardOwnMessage(QString messageId,
                                                   QString conversationId) override;
    QCoro::Task<Result<Message>> sendPrerecordedMessage(QString messageId,
                                                        QString conversationId) override;
    QCoro::Task<Result<Message>> replyWithPrerecordedMessage(QString conversationId,
                                                             QString messageId,
                                                             QString replyToMessageId) override;
    QCoro::Task<Result<Message>> getBulletListSummaryAI(QString messageId) override;
    QCoro::Task<Result<Message>> createMessageFromAudio(QByteArray audio, qint64 durationMs,
                                                        Message message) override;
    QCoro::Task<VoidResult> deleteMessage(QString messageId) override;
    QCoro::Task<Result<QStringList>> deleteMessages(QStringList messageIds) override;
    QCoro::Task<VoidResult> setTaggedUsersOnMessage(QString messageId,
                                                    QStringList userIds) override;
    QCoro::Task<VoidResult> setReaction(QString reactionId, QString messageId) override;
    QCoro::Task<VoidResult> removeReaction(QString reactionId, QString messageId) override;
    QCoro::Task<VoidResult> setEmojiReaction(QString reaction, QString messageId) override;
    QCoro::Task<VoidResult> removeEmojiReaction(QString reaction, QString messageId) override;
    QCoro::Task<Result<QList<Attachment>>>
    addMessageAttachment(QString messageId, QList<Attachment> attachments) override;
    QCoro::Task<VoidResult> updateFileAttachmentLink(Attachment attachment, QString attachmentId,
                                                     QString messageId) override;
    QCoro::Task<VoidResult> deleteMessageAttachment(QString messageId,
                                                    QString attachmentId) override;

private:
    std::shared_ptr<RemoteMessageDataSource> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel
