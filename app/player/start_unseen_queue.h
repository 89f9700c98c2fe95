#pragma once

#include "domain/core/result.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AdvanceSeenLineOverCompleted;
class CompletedPlaybackSet;
class MessageRepositoryImpl;
class PlayQueue;
class PlayerManager;

// The play-new-messages action of a conversation: when everything above the line was already
// heard in this run, the line advances over it and there is nothing to play; otherwise the
// conversation's unseen queue (without what was heard) is prepared and started.
class StartUnseenQueue
{
public:
    struct Answer
    {
        bool nothingToPlay = false;
        std::optional<QString> startedMessageId = {};
        bool operator==(const Answer&) const = default;
    };
    struct Args
    {
        QString conversationId = {};
        // The line the caller shows.
        qint64 seenSeq = 0;
        QString currentUserId = {};
        // Told the prepared queue, or none when a newer preparation superseded this one.
        std::function<void(std::shared_ptr<PlayQueue>)> onPrepared = {};
    };

    StartUnseenQueue(std::shared_ptr<PlayerManager> player,
                     std::shared_ptr<CompletedPlaybackSet> completed,
                     std::shared_ptr<MessageRepositoryImpl> messages,
                     std::shared_ptr<AdvanceSeenLineOverCompleted> advance);

    QCoro::Task<Result<Answer>> call(Args args);

private:
    QCoro::Task<Result<bool>> allHeard(QString conversationId, QString userId, qint64 seenSeq,
                                       QSet<QString> heard);

    std::shared_ptr<PlayerManager> m_player;
    std::shared_ptr<CompletedPlaybackSet> m_completed;
    std::shared_ptr<MessageRepositoryImpl> m_messages;
    std::shared_ptr<AdvanceSeenLineOverCompleted> m_advance;
};

} // namespace ondrel
