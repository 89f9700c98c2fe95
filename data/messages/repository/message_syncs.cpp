// Views across conversations kept in step with the service besides the recents feed: voice
// memos, the messages of a set of labels, messages with notes and smart playlists. The last
// three ask only for ids with their update times and fetch just what is missing or stale.
#include "data/messages/repository/message_repository_impl.h"

#include <algorithm>

namespace ondrel {

namespace {

using namespace std::chrono_literals;

std::optional<qint64> positionTime(const Result<std::optional<RequestTimeInfo>>& position)
{
    if (position && *position && (*position)->lastRequestTime &&
        *(*position)->lastRequestTime >= 1) {
        return (*position)->lastRequestTime;
    }
    return std::nullopt;
}

// Newest update first.
void sortNewestFirst(QList<Message>& messages)
{
    auto ms = [](const Message& m) {
        return m.lastUpdatedAt ? m.lastUpdatedAt->millisecondsSinceEpoch() : 0;
    };
    std::stable_sort(messages.begin(), messages.end(),
                     [&](const Message& a, const Message& b) { return ms(a) > ms(b); });
}

QString countText(qsizetype n)
{
    return QString::number(n);
}

} // namespace

QString MessageRepositoryImpl::voiceMemosPositionId(const std::optional<QString>& folderId,
                                                    const std::optional<QString>& workspaceId)
{
    QString key = QStringLiteral("voicememos- ");
    if (workspaceId && folderId) {
        return key + *workspaceId + QStringLiteral("-") + *folderId;
    }
    return key + (workspaceId ? *workspaceId : folderId.value_or(QString()));
}

QString MessageRepositoryImpl::labelsPositionId(QStringList labelIds)
{
    labelIds.sort();
    return QStringLiteral("labelrefresh-") + labelIds.join(QStringLiteral(",")) +
           QStringLiteral("-global");
}

QCoro::Task<void>
MessageRepositoryImpl::storeThenMovePosition(std::weak_ptr<MessageRepositoryImpl> weak,
                                             QList<Message> messages, QString positionId,
                                             qint64 start)
{
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // The position moves only once the memos are stored: a failed write leaves them to be
    // fetched again by the next run.
    Result<QList<Message>> stored = co_await self->storeListCore(std::move(messages), false);
    if (!stored) {
        self->m_log->e(QStringLiteral("Failed to store voice memos"),
                       {.cause = LoggedError(stored.error())});
        co_return;
    }
    RequestTimeInfo moved{.id = positionId,
                          .type = RequestTimeInfoType::updatedMessages,
                          .lastRequestTime = start,
                          .cursor = std::nullopt};
    if (VoidResult failed =
            co_await self->m_deps.requestTimeInfo->updateRequestTimeInfo(std::move(moved))) {
        self->m_log->e(QStringLiteral("Failed to save the voice memo position"),
                       {.cause = LoggedError(*failed)});
    }
}

QCoro::Task<NetworkOutcome> MessageRepositoryImpl::refreshVoiceMemos()
{
    auto self = shared_from_this();
    const QString key = QStringLiteral("voicememos");
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(key,
                                                            RequestTimeInfoType::updatedMessages);
    if (!position) {
        co_return toNetworkOutcome(position.error());
    }
    std::optional<DateTime> since;
    if (const auto time = positionTime(position)) {
        since = DateTime::fromMillisecondsSinceEpoch(*time, false);
    }
    const qint64 start = m_deps.clock.epochMilliseconds();
    Result<QList<Message>> memos = co_await m_deps.remote->fetchVoiceMemosV1(since);
    if (!memos) {
        co_return toNetworkOutcome(memos.error());
    }
    QList<Message> sorted = *memos;
    sortNewestFirst(sorted);
    runDetached(storeThenMovePosition(weak_from_this(), sorted, key, start),
                QStringLiteral("MessageRepository refreshVoiceMemos store"));
    co_return NetworkOutcome::success();
}

QCoro::Task<QList<Message>>
MessageRepositoryImpl::fetchVoiceMemos(std::optional<QString> folderId,
                                       std::optional<QString> workspaceId)
{
    if (!folderId && !workspaceId) {
        co_return QList<Message>();
    }
    auto self = shared_from_this();
    const QString key = voiceMemosPositionId(folderId, workspaceId);
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(key,
                                                            RequestTimeInfoType::updatedMessages);
    if (!position) {
        co_return QList<Message>();
    }
    std::optional<DateTime> since;
    if (const auto time = positionTime(position)) {
        since = DateTime::fromMillisecondsSinceEpoch(*time, false);
    }
    const qint64 start = m_deps.clock.epochMilliseconds();
    Result<QList<Message>> memos = co_await m_deps.remote->fetchVoiceMemos(
        folderId.value_or(QString()), since, workspaceId.value_or(QString()));
    if (!memos) {
        co_return QList<Message>();
    }
    QList<Message> sorted = *memos;
    sortNewestFirst(sorted);
    runDetached(storeThenMovePosition(weak_from_this(), sorted, key, start),
                QStringLiteral("MessageRepository fetchVoiceMemos store"));
    co_return sorted;
}

Stream<Result<QList<MessagePtr>>>
MessageRepositoryImpl::globalWatchLabelMessages(QStringList labelIds)
{
    using LabelSink = detail::Sink<Result<QList<MessagePtr>>>;
    Stream<Result<QList<MessagePtr>>> stored = m_deps.local->watchByLabels(labelIds, false);
    std::weak_ptr<MessageRepositoryImpl> weak = weak_from_this();
    return detail::makeStream<Result<QList<MessagePtr>>>(
        [stored, weak, labelIds](const std::shared_ptr<LabelSink>& sink) {
            if (auto self = weak.lock()) {
                runDetached(self->refreshLabelMessages(labelIds),
                            QStringLiteral("MessageRepository label refresh"));
            }
            std::weak_ptr<LabelSink> target = sink;
            sink->hold(std::make_shared<Subscription>(stored.listen(
                [target](const Result<QList<MessagePtr>>& value) {
                    if (auto s = target.lock(); s && s->isActive()) {
                        s->deliver(value);
                    }
                },
                [target] {
                    if (auto s = target.lock()) {
                        s->complete();
                    }
                })));
        });
}

QCoro::Task<VoidResult> MessageRepositoryImpl::refreshLabelMessages(QStringList labelIds)
{
    auto self = shared_from_this();
    MessageIdSearch search{.labelIds = labelIds};
    co_return co_await refreshByIdSearch(labelsPositionId(labelIds), RequestTimeInfoType::labels,
                                         std::move(search), kLabelIdsLimit, QString());
}

QCoro::Task<VoidResult> MessageRepositoryImpl::refreshMessagesWithNotes()
{
    auto self = shared_from_this();
    m_log->d(QStringLiteral("refreshMessagesWithNotes started: workspaceId=null, "
                            "conversationId=null, dateFilter=null"));
    MessageIdSearch search{.hasNotesOnly = true};
    co_return co_await refreshByIdSearch(QString::fromLatin1(kNotesPositionId),
                                         RequestTimeInfoType::notes, std::move(search),
                                         kNotesIdsLimit, QStringLiteral("notes"));
}

QCoro::Task<VoidResult> MessageRepositoryImpl::refreshByIdSearch(QString positionId,
                                                                 RequestTimeInfoType type,
                                                                 MessageIdSearch search, int limit,
                                                                 QString logAs)
{
    const bool notes = logAs == QLatin1String("notes");
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(positionId, type);
    if (!position) {
        co_return position.error();
    }
    const qint64 start = m_deps.clock.epochMilliseconds();
    Direction direction = Direction::older;
    QString anchor;
    if (const auto time = positionTime(position)) {
        anchor = DateTime::fromMillisecondsSinceEpoch(*time, true).toIso8601String();
        direction = Direction::newer;
        if (notes) {
            m_log->d(QStringLiteral("Using incremental refresh since: ") + anchor);
        }
    } else {
        anchor = DateTime::now(m_deps.clock).toUtc().add(1h).toIso8601String();
        if (notes) {
            m_log->d(QStringLiteral("Doing full refresh"));
        }
    }
    search.createdOrUpdatedAt = anchor;
    const QStringList none;
    Result<QList<MessageId>> ids =
        co_await m_deps.remote->searchMessageIds(none, none, limit, direction, search);
    if (!ids) {
        if (notes) {
            m_log->e(QStringLiteral("searchMessageIds failed: ") + ids.error().toString(),
                     {.cause = LoggedError(ids.error())});
        }
        co_return ids.error();
    }
    if (notes) {
        m_log->d(QStringLiteral("Found ") + countText(ids->size()) +
                 QStringLiteral(" message IDs with notes"));
    }
    if (!ids->isEmpty()) {
        if (VoidResult failed = co_await ensureCached(*ids)) {
            if (notes) {
                m_log->e(QStringLiteral("ensureCached failed: ") + failed->toString(),
                         {.cause = LoggedError(*failed)});
            }
            co_return failed;
        }
        if (notes) {
            m_log->d(QStringLiteral("Successfully cached ") + countText(ids->size()) +
                     QStringLiteral(" messages"));
        }
    } else if (notes) {
        m_log->d(QStringLiteral("No message IDs found with notes"));
    }
    RequestTimeInfo moved{
        .id = positionId, .type = type, .lastRequestTime = start, .cursor = std::nullopt};
    if (VoidResult failed =
            co_await m_deps.requestTimeInfo->updateRequestTimeInfo(std::move(moved))) {
        co_return failed;
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::searchPlaylistMessages(Playlist playlist)
{
    auto self = shared_from_this();
    MessageIdSearch search{.labelIds = playlist.labelIds,
                           .notifiedOnly = playlist.heardStatus == HeardStatus::unheard};
    Result<QList<MessageId>> ids = co_await m_deps.remote->searchMessageIds(
        playlist.conversationIds, playlist.userIds, playlist.limit.value_or(kPlaylistIdsLimit),
        Direction::older, search);
    if (!ids) {
        co_return ids.error();
    }
    if (ids->isEmpty()) {
        m_log->d(QStringLiteral("No messages found for playlist: ") + playlist.name);
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Found ") + countText(ids->size()) +
             QStringLiteral(" messages for playlist: ") + playlist.name);
    co_return co_await ensureCached(*ids);
}

} // namespace ondrel
