#include "app/player/repository_seen_line_messages.h"

#include "data/messages/repository/message_repository_impl.h"

namespace ondrel {

QCoro::Task<Result<QList<Message>>>
RepositorySeenLineMessages::getNotifiedMessagesUpToSequence(QString conversationId, QString userId,
                                                            qint64 sequence)
{
    return m_messages->getNotifiedMessagesUpToSequence(std::move(conversationId), std::move(userId),
                                                       sequence);
}

QCoro::Task<Result<QList<Message>>>
RepositorySeenLineMessages::getUnseenMessages(QString conversationId, QString userId,
                                              qint64 sequence)
{
    return m_messages->getUnseenMessages(std::move(conversationId), std::move(userId), sequence);
}

QCoro::Task<VoidResult> RepositorySeenLineMessages::updateNotify(QString messageId, bool notify)
{
    return m_messages->update(std::move(messageId), MessageFieldUpdate{.notify = notify});
}

QCoro::Task<VoidResult> RepositorySeenLineMessages::updateMyMessageInteractions(QString messageId)
{
    return m_messages->updateMyMessageInteractions(std::move(messageId));
}

QCoro::Task<Result<qint64>> RepositorySeenLineMessages::getMaxLoadedSequence(QString conversationId)
{
    return m_messages->getMaxLoadedSequence(std::move(conversationId));
}

QCoro::Task<Result<QList<Message>>>
RepositorySeenLineMessages::getMessagesAfter(QString conversationId, qint64 first, qint64 count)
{
    return m_messages->getMessagesAfter(std::move(conversationId), first, count);
}

QCoro::Task<std::optional<QSet<qint64>>>
RepositorySeenLineMessages::resolveMissingSequences(QString conversationId, qint64 first,
                                                    qint64 last)
{
    return m_messages->resolveMissingSequences(std::move(conversationId), first, last);
}

} // namespace ondrel
