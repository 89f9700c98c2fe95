#include "data/conversations/completed_playback_set.h"

namespace ondrel {

void CompletedPlaybackSet::add(const QString& conversationId, const QString& messageId,
                               qint64 channelSequence)
{
    m_entries[conversationId].insert(messageId, channelSequence);
    m_added.add(CompletedPlayback{.channelSequence = channelSequence,
                                  .conversationId = conversationId,
                                  .messageId = messageId});
}

QSet<QString> CompletedPlaybackSet::messageIds(const QString& conversationId) const
{
    QSet<QString> ids;
    const auto found = m_entries.constFind(conversationId);
    if (found != m_entries.constEnd()) {
        for (auto it = found->constBegin(); it != found->constEnd(); ++it) {
            ids.insert(it.key());
        }
    }
    return ids;
}

QSet<qint64> CompletedPlaybackSet::channelSequences(const QString& conversationId) const
{
    QSet<qint64> sequences;
    const auto found = m_entries.constFind(conversationId);
    if (found != m_entries.constEnd()) {
        for (auto it = found->constBegin(); it != found->constEnd(); ++it) {
            sequences.insert(it.value());
        }
    }
    return sequences;
}

void CompletedPlaybackSet::reset(const QString& conversationId)
{
    m_entries.remove(conversationId);
}

QCoro::Task<void> CompletedPlaybackSet::clear()
{
    m_entries.clear();
    co_return;
}

} // namespace ondrel
