#pragma once

#include "data/player/play_queue_service/play_queue.h"
#include "data/player/play_queue_service/thin_conversation_play_queue.h"

#include <memory>

namespace ondrel {

// The one place where play queues are made: it keeps their shared collaborators (handed over once
// by the wiring) and offers one factory per kind.
class PlayQueueService
{
public:
    struct Deps
    {
        std::shared_ptr<PlayQueueRepositoryImpl> repository;
        std::shared_ptr<MessageRepositoryImpl> messages;
        std::shared_ptr<LocalMessageDataSourceImpl> local;
        std::shared_ptr<Analytics> analytics;
        std::shared_ptr<CheckFeatureFlag> checkFeatureFlag;
        std::shared_ptr<EarConService> earCons;
        // The conversation's highest sequence minus one, when the conversation is known.
        LastSequenceLookup lastSequence;
        LoadUnseenStart loadUnseenStart;
    };

    explicit PlayQueueService(Deps deps);

    std::shared_ptr<PlayQueue> getSingleMessagePlayQueue(QString messageId) const;
    std::shared_ptr<PlayQueue> getUnseenPlayQueueByConversationId(QString conversationId,
                                                                  QString currentUserId,
                                                                  QSet<QString> completedMessageIds,
                                                                  qint64 seenSequence) const;
    std::shared_ptr<PlayQueue> getNotifiedPlayQueueByConversationId(QString conversationId) const;
    std::shared_ptr<PlayQueue> getNotifiedForAWorkspace(QString workspaceId) const;
    std::shared_ptr<PlayQueue> getAllNotifiedPlayQueue() const;
    std::shared_ptr<PlayQueue> getCatchUpPlayQueueByConversationId(QString conversationId,
                                                                   QString labelId) const;
    std::shared_ptr<PlayQueue> getDiscussionPlayQueue(QString messageId) const;
    std::shared_ptr<PlayQueue>
    getPlaylistPlayQueue(Playlist playlist, std::optional<QString> currentMessageId = std::nullopt,
                         bool onlyNotified = false) const;
    std::shared_ptr<PlayQueue> getLivePlayQueue(QString userId, QSet<QString> joinIds,
                                                std::shared_ptr<BehaviorSubject<LiveScope>> scope,
                                                qint64 sinceMs, QSet<QString> excludedIds,
                                                qint64 notifiedSinceMs) const;
    std::shared_ptr<ThinConversationPlayQueue>
    getPlayQueueByConversationId(QString conversationId,
                                 std::optional<QString> currentMessageId) const;
    QCoro::Task<bool>
    hasNotifiedMessages(std::optional<QString> conversationId = std::nullopt) const;

private:
    std::shared_ptr<PlayQueue> make(PlayQueueData data) const;
    IPlayQueue::Deps queueDeps() const;

    Deps m_deps;
};

} // namespace ondrel
