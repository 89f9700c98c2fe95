#pragma once

#include "domain/messages/seen_line_message_source.h"

#include <memory>

namespace ondrel {

class MessageRepositoryImpl;

// The message repository as the seen line's message source.
class RepositorySeenLineMessages final : public SeenLineMessageSource
{
public:
    explicit RepositorySeenLineMessages(std::shared_ptr<MessageRepositoryImpl> messages)
        : m_messages(std::move(messages))
    {}

    QCoro::Task<Result<QList<Message>>> getNotifiedMessagesUpToSequence(QString conversationId,
                                                                        QString userId,
                                                                        qint64 sequence) override;
    QCoro::Task<Result<QList<Message>>> getUnseenMessages(QString conversationId, QString userId,
                                                          qint64 sequence) override;
    QCoro::Task<VoidResult> updateNotify(QString messageId, bool notify) override;
    QCoro::Task<VoidResult> updateMyMessageInteractions(QString messageId) override;
    QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId) override;
    QCoro::Task<Result<QList<Message>>> getMessagesAfter(QString conversationId, qint64 first,
                                                         qint64 count) override;
    QCoro::Task<std::optional<QSet<qint64>>>
    resolveMissingSequences(QString conversationId, qint64 first, qint64 last) override;

private:
    std::shared_ptr<MessageRepositoryImpl> m_messages;
};

} // namespace ondrel
