#pragma once

#include "domain/core/ondrel_repository.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace ondrel {

// One message recorded as played to the end.
struct CompletedPlayback
{
    qint64 channelSequence = 0;
    QString conversationId = {};
    QString messageId = {};

    bool operator==(const CompletedPlayback&) const = default;
};

// The messages played to the end in this run, per conversation, with their sequences. Nothing is
// kept across runs; a manual move of a conversation's line drops its entries, and logout drops
// all of them (the next account must not pass messages it never heard).
class CompletedPlaybackSet final : public OndrelRepository
{
public:
    // Replaces the sequence of a message recorded before.
    void add(const QString& conversationId, const QString& messageId, qint64 channelSequence);
    QSet<QString> messageIds(const QString& conversationId) const;
    QSet<qint64> channelSequences(const QString& conversationId) const;
    void reset(const QString& conversationId);
    // Logout: the sign-out walk clears it with the repositories.
    QCoro::Task<void> clear() override;
    Stream<CompletedPlayback> added() const { return m_added.stream(); }

private:
    QHash<QString, QHash<QString, qint64>> m_entries;
    Subject<CompletedPlayback> m_added;
};

} // namespace ondrel
