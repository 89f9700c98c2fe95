#pragma once

#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "domain/messages/pending_message.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class MessageRepositoryImpl;

// What the outgoing queue needs of the message repository: the optimistic local copy of a new
// pending message, reads of the stored copy, a fresh look at the service's, and the delete.
class SendQueueMessages
{
public:
    virtual ~SendQueueMessages() = default;

    // The optimistic local message of a new pending row; none when it could not be made.
    virtual QCoro::Task<std::optional<Message>> createPendingMessage(PendingMessage row) = 0;
    // The stored message; the service is not asked.
    virtual QCoro::Task<std::optional<Message>> readOne(QString messageId) = 0;
    // The stored message, else the service's.
    virtual QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) = 0;
    // Always the service's answer.
    virtual QCoro::Task<Result<Message>> loadMessage(QString messageId) = 0;
    // Deletes the message here and, unless `offlineOnly`, on the service.
    virtual QCoro::Task<VoidResult> deleteMessage(QString messageId, bool offlineOnly) = 0;
    // Stores the service's copy of a message.
    virtual QCoro::Task<VoidResult> storeMessage(Message message) = 0;
    // The recorded length of a file take as its duration and heard positions.
    virtual QCoro::Task<VoidResult> setRecordedDuration(QString messageId, qint64 durationMs) = 0;
    // Publishes the people of a conversation the service could not notify of a new message.
    virtual void updateNotNotifiedUsers(QString messageId, QString conversationId,
                                        QList<UsersNotAllowedReceiveNotifications> users) = 0;
};

// The queue's view of the message repository. The delete belongs to the repository's commands,
// which the wiring hands in as `deleteMessage`.
class RepositorySendQueueMessages final : public SendQueueMessages
{
public:
    using Delete = std::function<QCoro::Task<VoidResult>(QString messageId, bool offlineOnly)>;

    // `deleteMessage` null: a delete answers an error saying so.
    RepositorySendQueueMessages(std::shared_ptr<MessageRepositoryImpl> repository,
                                Delete deleteMessage);

    QCoro::Task<std::optional<Message>> createPendingMessage(PendingMessage row) override;
    QCoro::Task<std::optional<Message>> readOne(QString messageId) override;
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) override;
    QCoro::Task<Result<Message>> loadMessage(QString messageId) override;
    QCoro::Task<VoidResult> deleteMessage(QString messageId, bool offlineOnly) override;
    QCoro::Task<VoidResult> storeMessage(Message message) override;
    QCoro::Task<VoidResult> setRecordedDuration(QString messageId, qint64 durationMs) override;
    void updateNotNotifiedUsers(QString messageId, QString conversationId,
                                QList<UsersNotAllowedReceiveNotifications> users) override;

private:
    std::shared_ptr<MessageRepositoryImpl> m_repository;
    Delete m_delete;
};

} // namespace ondrel
