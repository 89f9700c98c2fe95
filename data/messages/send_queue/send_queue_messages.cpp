#include "data/messages/send_queue/send_queue_messages.h"

#include "data/messages/repository/message_repository_impl.h"

namespace ondrel {

RepositorySendQueueMessages::RepositorySendQueueMessages(
    std::shared_ptr<MessageRepositoryImpl> repository, Delete deleteMessage)
    : m_repository(std::move(repository)), m_delete(std::move(deleteMessage))
{}

QCoro::Task<std::optional<Message>>
RepositorySendQueueMessages::createPendingMessage(PendingMessage row)
{
    return m_repository->createPendingMessage(std::move(row));
}

QCoro::Task<std::optional<Message>> RepositorySendQueueMessages::readOne(QString messageId)
{
    return m_repository->readOne(std::move(messageId));
}

QCoro::Task<std::optional<Message>> RepositorySendQueueMessages::getOrLoadMessage(QString messageId)
{
    return m_repository->getOrLoadMessage(std::move(messageId));
}

QCoro::Task<Result<Message>> RepositorySendQueueMessages::loadMessage(QString messageId)
{
    return m_repository->loadMessage(std::move(messageId));
}

QCoro::Task<VoidResult> RepositorySendQueueMessages::deleteMessage(QString messageId,
                                                                   bool offlineOnly)
{
    if (!m_delete) {
        co_return OndrelError{.message = QStringLiteral("Message deletion is not available")};
    }
    co_return co_await m_delete(std::move(messageId), offlineOnly);
}

QCoro::Task<VoidResult> RepositorySendQueueMessages::storeMessage(Message message)
{
    return m_repository->updateOne(std::move(message));
}

QCoro::Task<VoidResult> RepositorySendQueueMessages::setRecordedDuration(QString messageId,
                                                                         qint64 durationMs)
{
    return m_repository->update(std::move(messageId),
                                MessageFieldUpdate{.clientHeardMs = durationMs,
                                                   .durationMs = durationMs,
                                                   .serverHeardMs = durationMs});
}

void RepositorySendQueueMessages::updateNotNotifiedUsers(
    QString messageId, QString conversationId, QList<UsersNotAllowedReceiveNotifications> users)
{
    m_repository->updateNotNotifiedUsers(std::move(messageId), std::move(conversationId),
                                         std::move(users), nullptr, false);
}

} // namespace ondrel
