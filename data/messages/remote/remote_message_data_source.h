#pragma once

#include "domain/attachments/attachment.h"
#include "domain/core/date_time.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "domain/core/shared_enums.h"
#include "domain/messages/message.h"
#include "domain/messages/message_interaction.h"
#include "domain/messages/message_open_graph_data.h"
#include "domain/messages/message_side_records.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelApi;

// The filters of a message id search beside its conversations, creators, limit and direction.
// The search never asks by tagged users and always asks for the first page.
struct MessageIdSearch
{
    QStringList labelIds = {};
    QStringList workspaceIds = {};
    std::optional<QString> createdOrUpdatedAt = {};
    bool hasNotesOnly = false;
    bool notifiedOnly = false;
};

// The message layer's only door to the service for reading messages and acting on them. Every
// operation answers a value or an error; none throws.
class RemoteMessageDataSource
{
public:
    virtual ~RemoteMessageDataSource() = default;

    virtual QCoro::Task<Result<Message>> fetchMessage(QString messageId) = 0;
    // In slices of 500 ids, all sent at once; the messages in slice order.
    virtual QCoro::Task<Result<QList<Message>>> fetchMessageByIds(QStringList messageIds) = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    fetchConversationMessageByIds(QString conversationId, QStringList messageIds) = 0;
    // Every message from the first to the last sequence of the conversation.
    virtual QCoro::Task<Result<QList<Message>>>
    fetchGap(QString conversationId, qint64 firstSequence, qint64 lastSequence) = 0;
    virtual QCoro::Task<Result<RecentMessagesPage>>
    fetchMessages(QString conversationId, DateTime date, Direction direction, qint64 limit) = 0;
    virtual QCoro::Task<Result<RecentMessagesPage>>
    fetchMessageUpdates(std::optional<DateTime> date, Direction direction, qint64 limit,
                        std::optional<QString> conversationId = std::nullopt,
                        std::optional<QString> cursor = std::nullopt) = 0;
    virtual QCoro::Task<Result<QList<MessageHeardStatus>>>
    fetchHeardStatus(QString conversationId, DateTime date, Direction direction, qint64 limit,
                     std::optional<qint64> sequence) = 0;
    virtual QCoro::Task<Result<QList<MessageId>>>
    searchMessageIds(QStringList conversationIds, QStringList creatorIds, qint64 limit,
                     Direction direction, MessageIdSearch search = {}) = 0;
    virtual QCoro::Task<Result<MessageInteractionData>>
    fetchMessageInteractions(QString messageId) = 0;
    virtual QCoro::Task<Result<MessageOpenGraphData>>
    getOpenGraphMessageInfo(QString messageId) = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    fetchVoiceMemos(QString folderId, std::optional<DateTime> date, QString workspaceId) = 0;
    virtual QCoro::Task<Result<QList<Message>>> fetchVoiceMemosV1(std::optional<DateTime> date) = 0;
    virtual QCoro::Task<Result<Message>> fetchWelcomeMessage(QString workspaceId) = 0;
    // The signed address of the audio file (http or https only), or none.
    virtual QCoro::Task<Result<std::optional<QUrl>>>
    fetchAudioFileUrl(QString audioFileId, QString format, QString messageId) = 0;
    virtual QCoro::Task<Result<Message>> saveToVoiceMemo(std::optional<QString> folderId,
                                                         QString messageId,
                                                         std::optional<QString> workspaceId) = 0;
    virtual QCoro::Task<Result<Message>> updateMessageText(Message message, QString audioId,
                                                           QString text) = 0;
    virtual QCoro::Task<Result<Message>> updateMessageName(QString messageId, QString name) = 0;
    virtual QCoro::Task<Result<Message>> forwardOwnMessage(QString messageId,
                                                           QString conversationId) = 0;
    virtual QCoro::Task<Result<Message>> sendPrerecordedMessage(QString messageId,
                                                                QString conversationId) = 0;
    virtual QCoro::Task<Result<Message>> replyWithPrerecordedMessage(QString conversationId,
                                                                     QString messageId,
                                                                     QString replyToMessageId) = 0;
    virtual QCoro::Task<Result<Message>> getBulletListSummaryAI(QString messageId) = 0;
    // Starts the message on the service, then completes it with the audio file.
    virtual QCoro::Task<Result<Message>> createMessageFromAudio(QByteArray audio, qint64 durationMs,
                                                                Message message) = 0;
    virtual QCoro::Task<VoidResult> deleteMessage(QString messageId) = 0;
    // The ids the service deleted.
    virtual QCoro::Task<Result<QStringList>> deleteMessages(QStringList messageIds) = 0;
    virtual QCoro::Task<VoidResult> setTaggedUsersOnMessage(QString messageId,
                                                            QStringList userIds) = 0;
    virtual QCoro::Task<VoidResult> setReaction(QString reactionId, QString messageId) = 0;
    virtual QCoro::Task<VoidResult> removeReaction(QString reactionId, QString messageId) = 0;
    virtual QCoro::Task<VoidResult> setEmojiReaction(QString reaction, QString messageId) = 0;
    virtual QCoro::Task<VoidResult> removeEmojiReaction(QString reaction, QString messageId) = 0;
    // The attachments as the service added them; kinds this client does not know are left out.
    virtual QCoro::Task<Result<QList<Attachment>>>
    addMessageAttachment(QString messageId, QList<Attachment> attachments) = 0;
    // Tells the service the attachment's link, upload status and progress.
    virtual QCoro::Task<VoidResult>
    updateFileAttachmentLink(Attachment attachment, QString attachmentId, QString messageId) = 0;
    virtual QCoro::Task<VoidResult> deleteMessageAttachment(QString messageId,
                                                            QString attachmentId) = 0;
};

// The remote message source over the `OndrelApi` facade: one facade call per operation (one per
// slice of ids, two to create a message from audio), its answer judged and mapped to domain
// records, every failure turned into an error value and, where it tells something, logged by the
// logger "SwaggerRemoteMessageDataSource" as "Failed to <operation>". Stateless.
class SwaggerRemoteMessageDataSource final : public RemoteMessageDataSource
{
public:
    static constexpr int kIdsPerRequest = 500;

    // Null logger: the named one.
    explicit SwaggerRemoteMessageDataSource(OndrelApi& api,
                                            std::shared_ptr<OndrelLogger> logger = nullptr);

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
    QCoro::Task<Result<QList<Message>>> byIdsInChunks(std::optional<QString> conversationId,
                                                      QStringList messageIds, QString operation);

    OndrelApi& m_api;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
