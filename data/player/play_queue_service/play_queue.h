#pragma once

#include "data/player/play_queue_service/i_play_queue.h"
#include "data/player/play_queue_service/play_queue_data.h"

#include <functional>
#include <memory>

namespace ondrel {

class Analytics;
class CheckFeatureFlag;
class PlayQueueRepositoryImpl;

// Loads the first unseen messages of a conversation above its seen line from the service
// (conversation id, current user id, upper sequence, completed ids, seen sequence); the message
// repository does not offer it yet.
using LoadUnseenStart =
    std::function<QCoro::Task<void>(QString, QString, qint64, QSet<QString>, qint64)>;

// The queue of every kind but the conversation queue: filled from its kind's source stream, it
// puts each arriving message in its kind's order (live by priority and time, playlists grouped by
// conversation, notified and catch-up messages grouped by thread, unseen messages after their
// parents, single messages and discussions by time) and reports its creation to analytics.
class PlayQueue final : public IPlayQueue
{
public:
    struct KindDeps
    {
        std::shared_ptr<PlayQueueRepositoryImpl> repository;
        // Null: no "PlayQueue Created" event.
        std::shared_ptr<Analytics> analytics;
        // Null: every feature flag is off.
        std::shared_ptr<CheckFeatureFlag> checkFeatureFlag;
        LoadUnseenStart loadUnseenStart;
    };

    PlayQueue(PlayQueueData data, KindDeps kind, Deps deps);

    const PlayQueueData& data() const { return m_data; }
    // The unseen kind loads the first unseen messages from the service first; the others do
    // nothing.
    QCoro::Task<void> loadStart();
    // Never fails: a failed download is logged.
    QCoro::Task<VoidResult> assertMessagesAroundCurrent() override;

    // The live order under a scope: the priority conversation first, then by time, then by id.
    static int liveCompare(const LiveScope& scope, const Message& a, const Message& b);

protected:
    QString queueTypeName() const override { return QStringLiteral("PlayQueue"); }
    qsizetype insertInSortedOrder(const Message& message) override;
    Stream<Result<QList<Message>>> dataSource() override;
    void onBatch(const QList<Message>& batch, bool first) override;

private:
    qsizetype afterPlayheadOnceStarted(qsizetype position) const;
    qsizetype lastIndexWhere(qsizetype start,
                             const std::function<bool(const Message&)>& test) const;
    qsizetype liveOrder(const Message& message) const;
    qsizetype timeOrder(const Message& message) const;
    qsizetype threadOrder(const Message& message) const;
    qsizetype unseenOrder(const Message& message) const;
    qsizetype playlistOrder(const Message& message);
    qint64 clusterAnchorTs(const Message& message) const;
    bool discussionSortsBefore(const Message& a, const Message& b) const;
    void applyLiveScope();

    PlayQueueData m_data;
    KindDeps m_kind;
    bool m_scopeChanged = false;
};

} // namespace ondrel
