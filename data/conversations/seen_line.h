#pragma once

#include "data/conversations/completed_playback_set.h"
#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "platform/async/async_mutex.h"

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class ChannelRepositoryImpl;
class LocalRepository;
class OndrelLogger;
class SeenLineMessageSource;
struct Channel;

// What the seen-line use cases work with.
struct SeenLineDeps
{
    std::shared_ptr<ChannelRepositoryImpl> conversations;
    std::shared_ptr<SeenLineMessageSource> messages;
    // The stored profile names the user.
    std::shared_ptr<LocalRepository> localRepository;
    std::shared_ptr<CompletedPlaybackSet> completed;
    // Adds a signed delta to the notification badge; null: no badge here.
    std::function<QCoro::Task<void>(qint64 delta)> plusOneBadge;
};

// The one place that moves a conversation's seen line: it clears the notify flags the line
// passes (and, forced backwards, raises them again above it), moves the badge and the unheard
// count by as much, then writes the line (locally at once, to the service behind). Moves run one
// at a time. A refused move answers false and touches nothing.
class MoveSeenSequenceLine
{
public:
    struct Args
    {
        QString conversationId = {};
        qint64 targetSeenSeq = 0;
        // The move is refused unless the line is here (an unreadable conversation never is).
        std::optional<qint64> expectedSeenSeq = {};
        // Allows a move backwards.
        bool force = false;
        // The user moved it: the conversation's completed playbacks are dropped.
        bool isManual = false;
    };

    static constexpr qint64 kMaxUnheardCount = 999999;

    explicit MoveSeenSequenceLine(SeenLineDeps deps);
    QCoro::Task<Result<bool>> call(Args args);

private:
    QCoro::Task<Result<bool>> move(Args args);

    SeenLineDeps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    AsyncMutex m_lock;
};

// Walks forward from the line over messages that need no hearing (the user's own, cancelled,
// deleted) or were played to the end, in windows of 50, filling gaps from the service, and moves
// the line to the last one passed; a sequence the service confirms empty is passed over but never
// stopped on. Tries again (3 times at most) when the line moved between its read and its move.
class AdvanceSeenLineOverCompleted
{
public:
    static constexpr qint64 kWindow = 50;
    static constexpr int kMaxWalks = 3;

    AdvanceSeenLineOverCompleted(SeenLineDeps deps, std::shared_ptr<MoveSeenSequenceLine> move);
    // The new line when it moved.
    QCoro::Task<Result<std::optional<qint64>>> call(QString conversationId);

private:
    struct Walk
    {
        std::optional<qint64> line = {};
        bool retry = false;
    };
    QCoro::Task<Result<Walk>> walk(QString conversationId, QString userId);

    SeenLineDeps m_deps;
    std::shared_ptr<MoveSeenSequenceLine> m_move;
    std::shared_ptr<OndrelLogger> m_log;
    AsyncMutex m_lock;
};

// Records a message as played to the end and advances the line over it.
class RecordMessageHeard
{
public:
    RecordMessageHeard(std::shared_ptr<CompletedPlaybackSet> completed,
                       std::shared_ptr<AdvanceSeenLineOverCompleted> advance);
    // A message without a conversation or without a place in it (sequence 0) is not recorded.
    QCoro::Task<VoidResult> call(Message message);

private:
    std::shared_ptr<CompletedPlaybackSet> m_completed;
    std::shared_ptr<AdvanceSeenLineOverCompleted> m_advance;
};

// Moves the line to the newest known sequence (a manual move); answers that target whether or
// not the move was refused.
class MarkConversationRead
{
public:
    MarkConversationRead(std::shared_ptr<SeenLineMessageSource> messages,
                         std::shared_ptr<MoveSeenSequenceLine> move);
    QCoro::Task<Result<qint64>> call(Channel channel,
                                     std::optional<qint64> loadedMaxSequence = std::nullopt);

private:
    std::shared_ptr<SeenLineMessageSource> m_messages;
    std::shared_ptr<MoveSeenSequenceLine> m_move;
};

} // namespace ondrel
