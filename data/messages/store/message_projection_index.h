#pragma once

#include "domain/messages/message_side_records.h"
#include "domain/messages/thread_positioning.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace ondrel {

// The in-memory index of the message store: one `MessageProjection` per known message, answering
// a conversation view's slot questions synchronously without the database. A conversation is a
// row of slots from 1: server sequences up to the pending pivot, then the conversation's pending
// (outgoing) messages in pending order. Lookups are hash probes; the pending order is sorted once
// per pending change of a conversation. Never persisted; event loop only.
class MessageProjectionIndex
{
public:
    using Blocks = std::function<bool(const QString& id)>;

    // Replaces whatever the index holds for the projection's id.
    void apply(const MessageProjection& projection);
    void applyAll(const QList<MessageProjection>& projections);
    void removeById(const QString& id);
    // Indexes only ids not known yet and not blocked; true when any was added.
    bool fillAll(const QList<MessageProjection>& projections, const Blocks& blocks);
    // Replaces the conversation's contents with `projections` (every row of it) and marks it
    // primed; ids blocked (written while the read was in flight) keep what the index holds.
    void primeConversation(const QString& conversationId,
                           const QList<MessageProjection>& projections, const Blocks& blocks);
    bool isPrimed(const QString& conversationId) const
    {
        return m_primedConversations.contains(conversationId);
    }

    std::optional<MessageProjection> projectionOf(const QString& id) const;
    // 0 when not indexed.
    qint64 sequenceOf(const QString& id) const;
    // Empties everything but the current user.
    void clear();
    qsizetype size() const { return m_byId.size(); }

    // A change re-sorts every projection between the pending slots and the unplaced ones.
    void setCurrentUserId(const std::optional<QString>& userId);
    const std::optional<QString>& currentUserId() const { return m_currentUserId; }
    // Raises the service's highest sequence; true when raised.
    bool setChannelMaxSequence(const QString& conversationId, qint64 sequence);

    // By message time, ties by id; the same list until a pending change of the conversation.
    QStringList pendingIdsSorted(const QString& conversationId) const;
    QSet<QString> pendingSequencedIds(const QString& conversationId) const;
    qint64 pendingPivot(const QString& conversationId) const;
    qint64 slotCount(const QString& conversationId) const;
    std::optional<QString> resolveSlotId(const QString& conversationId, qint64 slot) const;
    qint64 maxLoadedSequence(const QString& conversationId) const;
    qint64 serverCeiling(const QString& conversationId) const;
    qint64 maxLiveSequence(const QString& conversationId) const;
    // The sequences of [first, last] that no indexed message owns, ascending.
    QList<qint64> missingSequences(const QString& conversationId, qint64 first, qint64 last) const;
    // The live message of `sequence` opens a new local calendar day.
    bool isDateBoundary(const QString& conversationId, qint64 sequence) const;
    ThreadPositioning threadPositioning(const QString& parentId) const;
    qint64 threadNotifiedCount(const QString& parentId) const;

private:
    struct Indexed
    {
        MessageProjection projection;
        // Insertion order (a rebuild re-indexes in it).
        quint64 order = 0;
    };
    struct Placed
    {
        QString id;
        qint64 messageTs = 0;
    };
    struct Conversation
    {
        QSet<QString> ids;
        QHash<qint64, Placed> bySequence;
        QSet<qint64> liveSequences;
        QSet<qint64> notifiedSequences;
        QHash<QString, qint64> pendingTimestamps;
        mutable std::optional<QStringList> pendingOrder;
        QSet<QString> sequencingIds;
        std::optional<qint64> maxLoadedSequence;
        // Parents whose replies were seen here (`m_conversationOfParent` decides).
        QSet<QString> parents;
    };

    bool isPending(const MessageProjection& projection) const;
    void index(const MessageProjection& projection);
    void deindexWithoutById(const MessageProjection& projection);
    void dropConversation(const QString& conversationId);
    void rebuild();
    void noteParent(const QString& parentId, const QString& conversationId);
    const Conversation* conversation(const QString& conversationId) const;

    QHash<QString, Indexed> m_byId;
    quint64 m_nextOrder = 0;
    QHash<QString, Conversation> m_conversations;
    QHash<QString, QSet<qint64>> m_liveReplySequences;
    QHash<QString, QString> m_conversationOfParent;
    QHash<QString, QSet<QString>> m_pendingReplies;
    QHash<QString, qint64> m_channelMaxSequence;
    std::optional<QString> m_currentUserId;
    QSet<QString> m_primedConversations;
};

} // namespace ondrel
