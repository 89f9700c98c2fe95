#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace ondrel {

// How the thread of one parent message lies in its conversation's slots, as the message store's
// projection index computes it.
struct ThreadPositioning
{
    QString parentId = {};
    // Per member slot: the previous visible message is in the same thread.
    QMap<qint64, bool> sameThreadBefore = {};
    // Per member slot: the next visible message is in the same thread.
    QMap<qint64, bool> sameThreadAfter = {};
    // Ascending sequences of the live sequenced replies.
    QList<qint64> replySequences = {};
    // Ascending slots of replies still being sent.
    QList<qint64> pendingReplySlots = {};
    // The parent's own sequence; 0 when it has none.
    qint64 parentSequence = 0;

    // For a parent whose replies the index has not seen.
    static ThreadPositioning empty(const QString& parentId)
    {
        return ThreadPositioning{.parentId = parentId};
    }
    // Stored and pending replies together, ascending.
    QList<qint64> allReplySequences() const;

    bool operator==(const ThreadPositioning&) const = default;
};

} // namespace ondrel
