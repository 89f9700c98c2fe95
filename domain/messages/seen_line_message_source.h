#pragma once

#include "domain/core/result.h"
#include "domain/messages/message.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the seen line needs of the message store: the messages around a conversation's line, their
// notify flags, and the filling of gaps in a window of sequences.
class SeenLineMessageSource
{
public:
    virtual ~SeenLineMessageSource() = default;

    // Stored live messages of others with the notify flag set and a sequence up to `sequence`.
    virtual QCoro::Task<Result<QList<Message>>>
    getNotifiedMessagesUpToSequence(QString conversationId, QString userId, qint64 sequence) = 0;
    // Stored live messages of others above `sequence`, ascending.
    virtual QCoro::Task<Result<QList<Message>>>
    getUnseenMessages(QString conversationId, QString userId, qint64 sequence) = 0;
    // Writes the notify flag of a stored message.
    virtual QCoro::Task<VoidResult> updateNotify(QString messageId, bool notify) = 0;
    // Marks the signed-in user's interaction record of the message as notified, locally.
    virtual QCoro::Task<VoidResult> updateMyMessageInteractions(QString messageId) = 0;
    // The highest sequence stored for the conversation.
    virtual QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId) = 0;
    // Stored messages with a sequence from `first` to below `first + count`, ascending.
    virtual QCoro::Task<Result<QList<Message>>> getMessagesAfter(QString conversationId,
                                                                 qint64 first, qint64 count) = 0;
    // Fetches the sequences of the range missing locally; answers those the service confirms
    // empty, none when a fetch failed.
    virtual QCoro::Task<std::optional<QSet<qint64>>>
    resolveMissingSequences(QString conversationId, qint64 first, qint64 last) = 0;
};

} // namespace ondrel
