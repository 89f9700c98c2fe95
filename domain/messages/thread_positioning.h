#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace ondrel {

// Where a message stands in its thread, as the message store's projection index computes it.
struct ThreadPositioning
{
    QString messageId = {};
    // Whether the thread continues before a channel sequence.
    QMap<qint64, bool> walkBack = {};
    // Whether the thread continues after a channel sequence.
    QMap<qint64, bool> walkForward = {};
    // Ascending.
    QList<qint64> replySequences = {};
    // Ascending positions of replies still being sent.
    QList<qint64> pendingSequences = {};
    // The message's own sequence; 0 when unknown.
    qint64 sequence = 0;

    // For a message the index does not know.
    static ThreadPositioning empty(const QString& messageId)
    {
        return ThreadPositioning{.messageId = messageId};
    }
    // Stored and pending replies together, ascending.
    QList<qint64> allReplySequences() const;

    bool operator==(const ThreadPositioning&) const = default;
};

} // namespace ondrel
