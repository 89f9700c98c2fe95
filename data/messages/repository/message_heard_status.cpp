// How far the user has heard each message, both ways: the service's heard states pulled into the
// store per conversation, and the user's own progress stored and queued for the service.
#include "data/messages/repository/message_repository_impl.h"

#include <cmath>

namespace ondrel {

namespace {

using namespace std::chrono_literals;

bool hasTime(const std::optional<RequestTimeInfo>& position)
{
    return position && position->lastRequestTime && *position->lastRequestTime >= 1;
}

} // namespace

QCoro::Task<Result<bool>> MessageRepositoryImpl::refreshHeardStatus(QString conversationId)
{
    auto self = shared_from_this();
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(conversationId,
                                                            RequestTimeInfoType::updatedMessages);
    if (!position) {
        co_return failure(position.error());
    }
    const bool incremental = hasTime(*position);
    const Direction direction = incremental ? Direction::newer : Direction::older;
    const DateTime date =
        incremental ? DateTime::fromMillisecondsSinceEpoch(*(*position)->lastRequestTime, true)
                    : DateTime::now(m_deps.clock).toUtc().add(1h);
    const qint64 start = m_deps.clock.epochMilliseconds();
    bool ok = true;
    int pages = 0;
    std::optional<qint64> sequence;
    for (;;) {
        Result<QList<MessageHeardStatus>> page = co_await m_deps.remote->fetchHeardStatus(
            conversationId, date, direction, kHeardStatusPageSize, sequence);
        QList<MessageHeardStatus> states;
        if (!page) {
            m_log->e(QStringLiteral("Failed to fetch heard status"),
                     {.ex = LoggedError(page.error())});
            ok = false;
        } else {
            states = *page;
            Result<QStringList> notStored = co_await m_deps.local->updateHeardStatus(states);
            if (!notStored) {
                co_return failure(notStored.error());
            }
            if (!notStored->isEmpty()) {
                // A failed fetch only leaves those states for a later refresh.
                Result<QList<Message>> fetched =
                    co_await m_deps.remote->fetchConversationMessageByIds(conversationId,
                                                                          *notStored);
                if (fetched) {
                    Result<QList<Message>> stored = co_await storeListCore(*fetched, false);
                    if (!stored) {
                        co_return failure(stored.error());
                    }
                }
            }
            if (!states.isEmpty()) {
                sequence = states.last().channelSequence;
            }
        }
        if (states.size() != kHeardStatusPageSize || direction != Direction::newer ||
            ++pages >= kHeardStatusPages) {
            break;
        }
    }
    if (ok) {
        RequestTimeInfo moved{.id = conversationId,
                              .type = RequestTimeInfoType::updatedMessages,
                              .lastRequestTime = start,
                              .cursor = std::nullopt};
        if (VoidResult failed =
                co_await m_deps.requestTimeInfo->updateRequestTimeInfo(std::move(moved))) {
            co_return failure(*failed);
        }
    }
    co_return ok;
}

QCoro::Task<Result<bool>> MessageRepositoryImpl::updateMessageHeard(qint64 durationMs,
                                                                    QString messageId,
                                                                    qint64 positionMs,
                                                                    HeardOptions options)
{
    auto self = shared_from_this();
    const std::optional<Message> message = co_await getOrLoadMessage(messageId);
    if (!message) {
        m_log->d(QStringLiteral("[HeardStatus] Message not found, ignoring save message heard"));
        co_return false;
    }
    if (options.freezedPosition < message->clientHeardMs && !options.completed) {
        m_log->d(QStringLiteral("[HeardStatus] Freezed position is less than current message "
                                "heard ms, ignoring save message heard"));
        co_return false;
    }
    m_log->d(QStringLiteral("[HeardStatus] Updating heardPosition on messageId: %1. Position: "
                            "%2. Duration: %3.")
                 .arg(messageId)
                 .arg(positionMs)
                 .arg(durationMs));
    if (!options.completed && positionMs == 0) {
        m_log->d(QStringLiteral("[HeardStatus] position is 0. Ignoring"));
        co_return false;
    }
    if (m_deps.conversations && message->conversationId && !message->conversationId->isEmpty()) {
        MessageConversationServices::Fields heardNow{
            .lastHeardTs = DateTime::now(m_deps.clock).toUtc().millisecondsSinceEpoch()};
        Result<std::optional<Channel>> marked =
            co_await m_deps.conversations->update(*message->conversationId, std::move(heardNow));
        if (!marked) {
            co_return failure(marked.error());
        }
    }
    const qint64 ownDuration = message->durationMs != 0 ? message->durationMs : durationMs;
    if (!options.fromTTS && !options.completed && ownDuration == 0) {
        m_log->d(QStringLiteral("[HeardStatus] Duration is 0. Ignoring"));
        co_return false;
    }
    // The player's position is a share of the duration it played; the service counts in the
    // message's own duration.
    const double ratio = positionMs > durationMs ? 1.0 : double(positionMs) / double(durationMs);
    const double scaled = ratio * double(ownDuration);
    const qint64 heard = std::isfinite(scaled) ? std::llround(scaled) : 0;
    if (VoidResult failed = co_await storeHeardStatus(*message, heard)) {
        co_return failure(*failed);
    }
    if (!options.fromTTS) {
        m_log->d(QStringLiteral("[HeardStatus] completed: ") +
                 (options.completed ? QStringLiteral("true") : QStringLiteral("false")));
        if (m_deps.heardQueue) {
            MessageHeardQueueItem item = MessageHeardQueueItem::heardPositionChanged(
                *message, heard, options.completed, m_deps.clock);
            co_await m_deps.heardQueue->enqueue(std::move(item));
        }
    }
    co_return true;
}

QCoro::Task<Result<bool>> MessageRepositoryImpl::updateMessageTTSHeard(QString messageId)
{
    return updateMessageHeard(1, std::move(messageId), 1, {.fromTTS = true});
}

QCoro::Task<VoidResult> MessageRepositoryImpl::storeHeardStatus(Message message, qint64 positionMs)
{
    const qint64 raised = std::max(positionMs, message.clientHeardMs);
    if (raised == message.clientHeardMs) {
        co_return std::nullopt;
    }
    MessageFieldUpdate fields{.clientHeardMs = raised};
    Result<std::optional<Message>> updated =
        co_await m_deps.local->update(message.messageId, std::move(fields));
    if (!updated) {
        co_return updated.error();
    }
    co_return std::nullopt;
}

} // namespace ondrel
