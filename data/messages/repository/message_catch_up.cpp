// One conversation's stored messages kept in step with the service: the catch-up feed from the
// saved position, the back-fill of the newest page, the holes in the sequence, the search for
// where the user's unheard messages start, and older pages for display.
#include "api/resilience/network_failure_mapping.h"
#include "data/messages/repository/message_repository_impl.h"

#include <vector>

namespace ondrel {

namespace {

using namespace std::chrono_literals;

constexpr int kBadRequestCode = 400;

OndrelError emptyConversationError()
{
    return OndrelError{.message = QStringLiteral("Conversation ID is empty"),
                       .type = OndrelErrorType::known,
                       .code = 0};
}

OndrelError catchUpApiError(CausePtr cause)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = 0,
                       .cause = std::move(cause)};
}

QString anchoredBy(const std::optional<QString>& cursor)
{
    return cursor ? QStringLiteral("cursor") : QStringLiteral("date");
}

bool isLive(const Message& m)
{
    return m.status != MessageStatus::canceled && m.status != MessageStatus::deleted;
}

} // namespace

QCoro::Task<VoidResult> MessageRepositoryImpl::refreshConversationMessages(QString conversationId,
                                                                           int limit)
{
    if (conversationId.isEmpty()) {
        co_return emptyConversationError();
    }
    auto self = shared_from_this();
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(conversationId,
                                                            RequestTimeInfoType::recentMessages);
    if (!position) {
        co_return position.error();
    }
    const std::optional<QString> cursor = *position ? (*position)->cursor : std::nullopt;
    std::optional<DateTime> date;
    if (*position && (*position)->lastRequestTime && *(*position)->lastRequestTime >= 1) {
        date = DateTime::fromMillisecondsSinceEpoch(*(*position)->lastRequestTime, true);
    }
    Result<VoidResult> answer;
    if (!cursor && !date) {
        answer = co_await backFillConversationMessages(conversationId, limit);
    } else {
        answer = co_await catchUpConversationMessages(conversationId, date, cursor, limit);
    }
    VoidResult failed;
    if (!answer) {
        m_log->e(QStringLiteral("Failed refreshing conversation messages"),
                 {.ex = LoggedError(answer.error())});
        failed = catchUpApiError(causeFrom(answer.error()));
    } else {
        failed = *answer;
    }
    Result<bool> heard = co_await refreshHeardStatus(conversationId);
    if (!heard) {
        co_return heard.error();
    }
    if (!failed) {
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Error fetching recent messages: ") + conversationId +
             QStringLiteral(" ") + failed->toString());
    if (failed->type == OndrelErrorType::forbidden && !ondrelErrorRequestsForceLogout(*failed) &&
        m_deps.conversations) {
        co_await m_deps.conversations->handleForbiddenError(
            conversationId, QStringLiteral("refreshConversationMessages"),
            QStringLiteral("MessageRepository"));
    }
    co_return failed;
}

QCoro::Task<Result<VoidResult>> MessageRepositoryImpl::catchUpConversationMessages(
    QString conversationId, std::optional<DateTime> date, std::optional<QString> cursor, int limit)
{
    int pages = 0;
    bool retried = false;
    while (pages < kConversationCatchUpPages) {
        Result<RecentMessagesPage> page = co_await m_deps.remote->fetchMessageUpdates(
            cursor ? std::nullopt : date, Direction::newer, limit, conversationId, cursor);
        if (page) {
            if (!page->messages.isEmpty()) {
                Result<QList<Message>> stored = co_await storeListCore(page->messages, false);
                if (!stored) {
                    co_return failure(stored.error());
                }
            }
            if (!page->nextCursor) {
                logPageWithoutCursor(QStringLiteral("Conversation messages page carried no cursor"),
                                     *page, cursor.has_value());
                co_return VoidResult();
            }
            const std::optional<DateTime> newest = newestLastUpdatedAt(page->messages);
            const std::optional<DateTime> pageDate = newest ? newest : date;
            if (VoidResult failed =
                    co_await storeMessagesPosition(conversationId, page->nextCursor, pageDate)) {
                co_return failure(*failed);
            }
            cursor = page->nextCursor;
            if (!page->hasMore) {
                co_return VoidResult();
            }
            ++pages;
            date = pageDate;
            continue;
        }
        const OndrelError& e = page.error();
        if (e.code != kBadRequestCode) {
            co_return VoidResult(e);
        }
        if (!cursor || !date || retried) {
            m_log->e(QStringLiteral("Conversation messages request rejected; rebuilding the sync "
                                    "position"),
                     {.context = {{QStringLiteral("anchored_by"), anchoredBy(cursor)}}});
            if (VoidResult failed =
                    co_await storeMessagesPosition(conversationId, std::nullopt, std::nullopt)) {
                co_return failure(*failed);
            }
            co_return co_await backFillConversationMessages(conversationId, limit);
        }
        m_log->e(QStringLiteral("Conversation messages cursor rejected; resuming from the saved "
                                "date"));
        if (VoidResult failed =
                co_await storeMessagesPosition(conversationId, std::nullopt, date)) {
            co_return failure(*failed);
        }
        cursor.reset();
        retried = true;
    }
    co_return VoidResult();
}

QCoro::Task<Result<VoidResult>>
MessageRepositoryImpl::backFillConversationMessages(QString conversationId, int limit)
{
    const DateTime anchor = DateTime::now(m_deps.clock).toUtc().add(1h);
    Result<RecentMessagesPage> page = co_await m_deps.remote->fetchMessageUpdates(
        anchor, Direction::older, limit, conversationId, std::nullopt);
    if (!page) {
        co_return VoidResult(page.error());
    }
    if (page->messages.isEmpty()) {
        co_return VoidResult();
    }
    Result<QList<Message>> stored = co_await storeListCore(page->messages, false);
    if (!stored) {
        co_return failure(stored.error());
    }
    if (VoidResult failed = co_await storeMessagesPosition(conversationId, std::nullopt,
                                                           newestLastUpdatedAt(page->messages))) {
        co_return failure(*failed);
    }
    co_return VoidResult();
}

QCoro::Task<std::optional<QSet<qint64>>>
MessageRepositoryImpl::resolveMissingSequences(QString conversationId, qint64 first, qint64 last)
{
    if (last < first) {
        co_return QSet<qint64>();
    }
    auto self = shared_from_this();
    Result<QList<qint64>> missing =
        co_await m_deps.local->findMissingSequences(conversationId, first, last);
    if (!missing) {
        co_return std::nullopt;
    }
    std::vector<QCoro::Task<MessageFetchDebouncer::Answer>> fetches;
    fetches.reserve(missing->size());
    for (qint64 sequence : *missing) {
        fetches.push_back(m_debouncer->fetchMessageBySequence(conversationId, sequence, false));
    }
    QSet<qint64> absent;
    bool anyFailed = false;
    for (qsizetype i = 0; i < missing->size(); ++i) {
        MessageFetchDebouncer::Answer answer = co_await std::move(fetches[size_t(i)]);
        if (!answer) {
            anyFailed = true;
        } else if (!*answer) {
            absent.insert((*missing)[i]);
        }
    }
    if (anyFailed) {
        co_return std::nullopt;
    }
    co_return absent;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::loadUnseenStart(QString conversationId,
                                                               QString userId,
                                                               qint64 highestSequence,
                                                               QSet<QString> passOver,
                                                               qint64 seenSequence)
{
    auto self = shared_from_this();
    for (qint64 start = seenSequence + 1; start <= highestSequence; start += kUnseenWindow) {
        const qint64 end = std::min(highestSequence, start + kUnseenWindow - 1);
        if (co_await loadUnseenStartWindow(conversationId, start, end, userId, passOver)) {
            break;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<bool> MessageRepositoryImpl::loadUnseenStartWindow(QString conversationId, qint64 first,
                                                               qint64 last, QString userId,
                                                               QSet<QString> passOver)
{
    auto self = shared_from_this();
    Result<QList<qint64>> missingList =
        co_await m_deps.local->findMissingSequences(conversationId, first, last);
    QList<qint64> missing = missingList ? *missingList : QList<qint64>();
    const QSet<qint64> missingSet(missing.cbegin(), missing.cend());
    const QSet<qint64> absent = m_absentSequences.value(conversationId);
    auto stillToHear = [&](const Message& m) {
        return m.creatorId != userId && isLive(m) && !passOver.contains(m.messageId);
    };
    QList<qint64> toFetch;
    bool found = false;
    for (qint64 q = first; q <= last && !found; ++q) {
        if (missingSet.contains(q)) {
            if (!absent.contains(q)) {
                toFetch.append(q);
            }
            continue;
        }
        Result<std::optional<Message>> stored =
            co_await m_deps.local->readBySequence(conversationId, q);
        if (stored && *stored && stillToHear(**stored)) {
            found = true;
        }
    }
    // The rest of the window is asked for in the background, within the cooldown.
    for (qint64 q : missing) {
        if (!toFetch.contains(q)) {
            runDetached(m_debouncer->fetchMessageBySequence(conversationId, q, true),
                        QStringLiteral("MessageRepository loadUnseenStart"));
        }
    }
    std::vector<QCoro::Task<MessageFetchDebouncer::Answer>> fetches;
    fetches.reserve(toFetch.size());
    for (qint64 q : toFetch) {
        fetches.push_back(m_debouncer->fetchMessageBySequence(conversationId, q, false));
    }
    bool fetchedToHear = false;
    for (qsizetype i = 0; i < toFetch.size(); ++i) {
        MessageFetchDebouncer::Answer answer = co_await std::move(fetches[size_t(i)]);
        if (!answer) {
            continue; // counts as no message, and is asked again next time
        }
        if (!*answer) {
            m_absentSequences[conversationId].insert(toFetch[i]);
        } else if (stillToHear(**answer)) {
            fetchedToHear = true;
        }
    }
    co_return found || fetchedToHear;
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::fetchConversationHistory(DateTime before, QString conversationId)
{
    Result<RecentMessagesPage> page = co_await m_deps.remote->fetchMessages(
        conversationId, before, Direction::older, kHistoryPageSize);
    if (!page) {
        co_return failure(page.error());
    }
    co_return page->messages;
}

} // namespace ondrel
