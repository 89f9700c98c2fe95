#include "data/player/play_queue_service/play_queue_service.h"

#include "data/player/play_queue_service/play_queue_repository_impl.h"

namespace ondrel {

PlayQueueService::PlayQueueService(Deps deps) : m_deps(std::move(deps)) {}

IPlayQueue::Deps PlayQueueService::queueDeps() const
{
    return {.earCons = m_deps.earCons,
            .messages = m_deps.messages,
            .lastSequence = m_deps.lastSequence,
            .logger = nullptr};
}

std::shared_ptr<PlayQueue> PlayQueueService::make(PlayQueueData data) const
{
    return std::make_shared<PlayQueue>(
        std::move(data),
        PlayQueue::KindDeps{.repository = m_deps.repository,
                            .analytics = m_deps.analytics,
                            .checkFeatureFlag = m_deps.checkFeatureFlag,
                            .loadUnseenStart = m_deps.loadUnseenStart},
        queueDeps());
}

std::shared_ptr<PlayQueue> PlayQueueService::getSingleMessagePlayQueue(QString messageId) const
{
    return make(SingleMessagePlayQueueData{.currentMessageId = std::move(messageId)});
}

std::shared_ptr<PlayQueue>
PlayQueueService::getUnseenPlayQueueByConversationId(QString conversationId, QString currentUserId,
                                                     QSet<QString> completedMessageIds,
                                                     qint64 seenSequence) const
{
    return make(UnseenMessagesInConversationPlayQueueData{
        .conversationId = std::move(conversationId),
        .seenSeq = seenSequence,
        .currentUserId = std::move(currentUserId),
        .completedMessageIds = std::move(completedMessageIds)});
}

std::shared_ptr<PlayQueue>
PlayQueueService::getNotifiedPlayQueueByConversationId(QString conversationId) const
{
    return make(
        NotifiedMessagesInConversationPlayQueueData{.conversationId = std::move(conversationId)});
}

std::shared_ptr<PlayQueue> PlayQueueService::getNotifiedForAWorkspace(QString workspaceId) const
{
    return make(NotifiedWorkspacePlayQueueData{.workspaceId = std::move(workspaceId)});
}

std::shared_ptr<PlayQueue> PlayQueueService::getAllNotifiedPlayQueue() const
{
    return make(AllNotifiedPlayQueueData{});
}

std::shared_ptr<PlayQueue>
PlayQueueService::getCatchUpPlayQueueByConversationId(QString conversationId, QString labelId) const
{
    return make(CatchUpPlayQueueData{.conversationId = std::move(conversationId),
                                     .labelId = std::move(labelId)});
}

std::shared_ptr<PlayQueue> PlayQueueService::getDiscussionPlayQueue(QString messageId) const
{
    return make(DiscussionPlayQueueData{.currentMessageId = messageId, .messageId = messageId});
}

std::shared_ptr<PlayQueue>
PlayQueueService::getPlaylistPlayQueue(Playlist playlist, std::optional<QString> currentMessageId,
                                       bool onlyNotified) const
{
    return make(PlaylistPlayQueueData{.currentMessageId = std::move(currentMessageId),
                                      .playlist = std::move(playlist),
                                      .onlyNotified = onlyNotified});
}

std::shared_ptr<PlayQueue> PlayQueueService::getLivePlayQueue(
    QString userId, QSet<QString> joinIds, std::shared_ptr<BehaviorSubject<LiveScope>> scope,
    qint64 sinceMs, QSet<QString> excludedIds, qint64 notifiedSinceMs) const
{
    return make(LivePlayQueueData{.scope = std::move(scope),
                                  .sinceMs = sinceMs,
                                  .userId = std::move(userId),
                                  .joinIds = std::move(joinIds),
                                  .excludedIds = std::move(excludedIds),
                                  .notifiedSinceMs = notifiedSinceMs});
}

std::shared_ptr<ThinConversationPlayQueue>
PlayQueueService::getPlayQueueByConversationId(QString conversationId,
                                               std::optional<QString> currentMessageId) const
{
    return std::make_shared<ThinConversationPlayQueue>(
        std::move(conversationId), std::move(currentMessageId), m_deps.local, queueDeps());
}

QCoro::Task<bool> PlayQueueService::hasNotifiedMessages(std::optional<QString> conversationId) const
{
    return m_deps.repository->hasNotifiedMessages(std::move(conversationId));
}

} // namespace ondrel
