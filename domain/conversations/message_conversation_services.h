#pragma once

#include "domain/attachments/attachment.h"
#include "domain/conversations/avatar_layout.h"
#include "domain/conversations/channel.h"
#include "domain/core/date_time.h"
#include "domain/core/result.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the message layer (repository, send queue, catch-up, heard status, commands) needs of
// the conversation repository. The conversation repository serves it; tests use a fake.
class MessageConversationServices
{
public:
    virtual ~MessageConversationServices() = default;

    // The fields of a stored conversation a message-side change may set; unset ones stay.
    struct Fields
    {
        std::optional<qint64> lastHeardTs = {};
        std::optional<DateTime> sortOrder = {};
        std::optional<qint64> unheardCount = {};
        std::optional<QString> imageUrl = {};
        std::optional<QList<Attachment>> attachments = {};
        std::optional<AvatarLayout> avatars = {};
        std::optional<QList<Collaborator>> collaborators = {};
        std::optional<qint64> lastTimeVisitedTs = {};
    };

    // The stored conversation, else the service's (stored on the way); none on any failure.
    virtual QCoro::Task<std::optional<Channel>> getChannel(QString conversationId) = 0;
    virtual QCoro::Task<void> setSortOrder(QString conversationId, DateTime time) = 0;
    // The id of the workspace's web-contact conversation the service answers; none on failure.
    virtual QCoro::Task<std::optional<QString>> getWebContactChannel(QString workspaceId,
                                                                     QString conversationName,
                                                                     QString targetWorkspaceId) = 0;
    // Removes locally a conversation the service reported as not found.
    virtual QCoro::Task<void> handleNotFoundError(QString conversationId) = 0;
    // Logs and tracks the denial, removes the conversation locally and posts its removal event.
    virtual QCoro::Task<void> handleForbiddenError(std::optional<QString> conversationId,
                                                   QString method, QString className) = 0;
    // Writes the given fields of the stored conversation (only those that differ); answers when
    // written, with the conversation as stored then, or none when it is not stored. This is the
    // conversation repository's own `update`, so the two can be one operation.
    virtual QCoro::Task<Result<std::optional<Channel>>> update(QString conversationId,
                                                               Fields fields) = 0;
};

} // namespace ondrel
