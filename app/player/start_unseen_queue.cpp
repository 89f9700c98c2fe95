#include "app/player/start_unseen_queue.h"

#include "data/conversations/seen_line.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/play_queue.h"
#include "data/player/player_manager/player_manager.h"

namespace ondrel {

StartUnseenQueue::StartUnseenQueue(std::shared_ptr<PlayerManager> player,
                                   std::shared_ptr<CompletedPlaybackSet> completed,
                                   std::shared_ptr<MessageRepositoryImpl> messages,
                                   std::shared_ptr<AdvanceSeenLineOverCompleted> advance)
    : m_player(std::move(player)), m_completed(std::move(completed)),
      m_messages(std::move(messages)), m_advance(std::move(advance))
{}

QCoro::Task<Result<bool>> StartUnseenQueue::allHeard(QString conversationId, QString userId,
                                                     qint64 seenSeq, QSet<QString> heard)
{
    const Result<QList<Message>> unseen =
        co_await m_messages->getUnseenMessages(conversationId, userId, seenSeq);
    if (!unseen) {
        co_return std::unexpected(unseen.error());
    }
    for (const Message& message : *unseen) {
        if (!heard.contains(message.messageId)) {
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<Result<StartUnseenQueue::Answer>> StartUnseenQueue::call(Args args)
{
    const QSet<QString> heard = m_completed->messageIds(args.conversationId);
    if (!heard.isEmpty()) {
        const Result<bool> first =
            co_await allHeard(args.conversationId, args.currentUserId, args.seenSeq, heard);
        if (!first) {
            co_return std::unexpected(first.error());
        }
        if (*first) {
            const Result<std::optional<qint64>> advanced =
                co_await m_advance->call(args.conversationId);
            if (!advanced) {
                co_return std::unexpected(advanced.error());
            }
            const Result<bool> second =
                co_await allHeard(args.conversationId, args.currentUserId, args.seenSeq, heard);
            if (!second) {
                co_return std::unexpected(second.error());
            }
            if (*second) {
                co_return Answer{.nothingToPlay = true};
            }
        }
    }
    const std::shared_ptr<PlayQueue> queue = co_await m_player->prepareUnseenQueue(
        args.conversationId, args.currentUserId, heard, args.seenSeq);
    if (args.onPrepared) {
        args.onPrepared(queue);
    }
    if (!queue) {
        co_return Answer{};
    }
    const std::optional<QString> startedId = co_await m_player->startPreparedQueue(queue);
    co_return Answer{.startedMessageId = startedId};
}

} // namespace ondrel
