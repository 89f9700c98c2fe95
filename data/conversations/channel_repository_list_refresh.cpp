// The conversation repository's list refresh and the bulk store of the service's lists.
#include "api/facade/ondrel_api.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "data/core/request_time_info_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

// A collaborator who left or was removed has no access any more; active and unknown keep it.
bool lostAccess(CollaboratorStatus status)
{
    return status == CollaboratorStatus::userLeft ||
           status == CollaboratorStatus::removedFromChannel ||
           status == CollaboratorStatus::removedFromWorkspace;
}

bool hasAccess(const Channel& channel, const QString& userId)
{
    for (const Collaborator& collaborator : channel.collaborators) {
        if (collaborator.userGuid == userId && !lostAccess(collaborator.status)) {
            return true;
        }
    }
    return false;
}

QList<Channel> standardOnly(const QList<Channel>& channels)
{
    QList<Channel> out;
    for (const Channel& channel : channels) {
        if (channel.kind == ConversationKind::standard) {
            out.append(channel);
        }
    }
    return out;
}

OndrelError refreshException(const OndrelError& cause)
{
    return OndrelError{.message =
                           QStringLiteral("Error refreshing conversations: ") + cause.toString(),
                       .type = OndrelErrorType::known,
                       .code = 0,
                       .cause = causeFrom(cause)};
}

} // namespace

QCoro::Task<VoidResult> ChannelRepositoryImpl::refreshConversations(CallContext context)
{
    Q_UNUSED(context);
    m_log->d(QStringLiteral("Refreshing conversations from server"));
    const auto started = m_deps.clock.elapsed();
    const std::optional<DateTime> last = co_await getLastConversationRefresh();
    const DateTime start = DateTime::now(m_deps.clock).toUtc();
    // The direction of every page: backwards through everything, or forwards since the start of
    // the last complete refresh.
    const FilterDirection direction = last ? FilterDirection::newer : FilterDirection::older;
    std::optional<QString> cursor;
    qint64 loaded = 0;
    QSet<QString> seenCursors;
    qint64 pageSize = kFirstPageSize;
    for (;;) {
        const std::optional<DateTime> since =
            cursor ? std::nullopt : (last ? std::optional<DateTime>(last->toUtc()) : std::nullopt);
        auto page = co_await m_deps.remote->fetchRecentPage(cursor, since, direction, pageSize);
        if (!page) {
            m_log->e(QStringLiteral("Failed to refresh conversations"),
                     {.cause = page.error(),
                      .context = {{QStringLiteral("loaded"), QString::number(loaded)}}});
            co_return page.error();
        }
        if (auto failed = co_await bulkStoreToDB(page->channels)) {
            m_log->e(QStringLiteral("Error refreshing conversations"), {.ex = *failed});
            co_return refreshException(*failed);
        }
        loaded += page->channels.size();
        m_log->i(QStringLiteral("PREPARING ACCOUNT: %1 conversations loaded").arg(loaded));
        if (!page->hasMore) {
            if (auto failed = co_await writeRefreshRecord(start.millisecondsSinceEpoch())) {
                m_log->e(QStringLiteral("Error refreshing conversations"), {.ex = *failed});
                co_return refreshException(*failed);
            }
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                m_deps.clock.elapsed() - started);
            m_log->d(QStringLiteral("Conversations refreshed successfully in %1ms")
                         .arg(elapsed.count()));
            co_await markSyncCompleted();
            co_return std::nullopt;
        }
        const std::optional<QString> next = page->nextCursor;
        if (!next || seenCursors.contains(*next)) {
            // The listing cannot be continued: stop rather than ask for the same page forever.
            m_log->e(QStringLiteral("Recent conversations paging stalled"),
                     {.context = {{QStringLiteral("loaded"), QString::number(loaded)},
                                  {QStringLiteral("hasCursor"),
                                   next ? QStringLiteral("true") : QStringLiteral("false")}}});
            co_return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                                  .type = OndrelErrorType::apiError,
                                  .code = 0};
        }
        seenCursors.insert(*next);
        cursor = next;
        pageSize = kLaterPageSize;
    }
}

QCoro::Task<std::optional<DateTime>> ChannelRepositoryImpl::getLastConversationRefresh()
{
    auto record = co_await m_deps.cursors->getRequestTimeInfo(QString::fromLatin1(kRefreshCursorId),
                                                              RequestTimeInfoType::updateChannels);
    if (!record) {
        m_log->e(QStringLiteral("Error getting last refresh time"), {.ex = record.error()});
        co_return std::nullopt;
    }
    if (!*record || !(*record)->lastRequestTime || *(*record)->lastRequestTime <= 0) {
        co_return std::nullopt;
    }
    co_return DateTime::fromMillisecondsSinceEpoch(*(*record)->lastRequestTime);
}

QCoro::Task<Result<QList<ConversationListEntry>>>
ChannelRepositoryImpl::getConversationList(std::optional<ConversationKind> kind)
{
    auto first = co_await m_deps.local->readConversationList(std::nullopt, kind);
    if (!first || !first->isEmpty()) {
        co_return first;
    }
    CallContext context;
    co_await refreshConversations(std::move(context));
    co_return co_await m_deps.local->readConversationList(std::nullopt, kind);
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::fetchRecents(DateTime date)
{
    auto fetched = co_await m_deps.remote->fetchAll(date);
    if (!fetched) {
        m_log->e(QStringLiteral("Failed to fetch recents"), {.cause = fetched.error()});
        co_return fetched.error();
    }
    m_log->i(QStringLiteral("Successfully fetched recents"));
    if (auto failed = co_await bulkStoreFromRemoteResponse(*fetched)) {
        co_return failed;
    }
    m_log->i(QStringLiteral("Successfully saved conversations in local db"));
    co_return std::nullopt;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::bulkStoreToDB(QList<Channel> channels)
{
    return storeList(std::move(channels));
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::bulkStoreFromRemoteResponse(QList<Channel> channels)
{
    return storeList(std::move(channels));
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::storeList(QList<Channel> channels)
{
    const quint64 generation = m_generation;
    const std::optional<QString> me = myUserId();
    QList<Channel> retained;
    QStringList removals;
    for (const Channel& channel : channels) {
        if (!me || hasAccess(channel, *me)) {
            retained.append(channel);
            continue;
        }
        removals.append(channel.channelGuid);
        m_log->i(QStringLiteral("User %1 is not a collaborator in channel %2, will be removed")
                     .arg(*me, channel.channelGuid));
    }
    if (!retained.isEmpty()) {
        if (auto failed = co_await m_deps.local->bulkUpsert(retained)) {
            co_return failed;
        }
    }
    if (removals.isEmpty() || generation != m_generation) {
        co_return std::nullopt;
    }
    auto stored = co_await m_deps.local->readByIds(removals);
    if (!stored) {
        co_return stored.error();
    }
    QSet<QString> wasStored;
    for (const Channel& channel : *stored) {
        wasStored.insert(channel.channelGuid);
    }
    if (auto failed = co_await m_deps.local->bulkRemove(removals)) {
        co_return failed;
    }
    for (const QString& id : removals) {
        if (wasStored.contains(id)) {
            announceRemoval(id, false);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QList<Channel>> ChannelRepositoryImpl::getChannelsFromWorkspaceGuid(QString workspaceId)
{
    auto answer = co_await m_deps.api.getWorkspaceChannels(workspaceId);
    if (!answer || answer->raw.statusCode < 200 || answer->raw.statusCode >= 300 || !answer->data) {
        co_return QList<Channel>();
    }
    const QList<Channel> channels =
        ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answer->data);
    if (co_await bulkStoreFromRemoteResponse(channels)) {
        co_return QList<Channel>();
    }
    co_return channels;
}

QCoro::Task<Result<QList<ConversationListEntry>>>
ChannelRepositoryImpl::getWorkspaceConversationsList(QString workspaceId)
{
    if (workspaceId.isEmpty()) {
        co_return QList<ConversationListEntry>();
    }
    const std::optional<QStringList> workspaces = QStringList{workspaceId};
    const std::optional<ConversationKind> kind = ConversationKind::standard;
    auto first = co_await m_deps.local->readConversationList(workspaces, kind);
    if (!first || !first->isEmpty()) {
        co_return first;
    }
    co_await getChannelsFromWorkspaceGuid(workspaceId);
    co_return co_await m_deps.local->readConversationList(workspaces, kind);
}

Stream<Result<QList<Channel>>>
ChannelRepositoryImpl::watchWorkspaceConversations(QString workspaceId)
{
    auto upstream = m_deps.local->watchByWorkspace(workspaceId)
                        .map([](const Result<QList<Channel>>& value) -> Result<QList<Channel>> {
                            if (!value) {
                                return value;
                            }
                            return standardOnly(*value);
                        });
    std::weak_ptr<ChannelRepositoryImpl> weak = weak_from_this();
    using Value = Result<QList<Channel>>;
    return ondrel::detail::makeStream<Value>(
        [weak, upstream, workspaceId](const std::shared_ptr<ondrel::detail::Sink<Value>>& sink) {
            ondrel::detail::pipe(
                upstream, sink,
                [](ondrel::detail::Sink<Value>& down, const Value& value) { down.deliver(value); });
            // Each listener starts its own fetch; the stream follows what it writes.
            if (auto self = weak.lock()) {
                runDetached(fetchWorkspaceForWatch(self, workspaceId),
                            QStringLiteral("workspace conversations fetch"));
            }
        });
}

QCoro::Task<void>
ChannelRepositoryImpl::fetchWorkspaceForWatch(std::shared_ptr<ChannelRepositoryImpl> self,
                                              QString workspaceId)
{
    co_await self->getChannelsFromWorkspaceGuid(std::move(workspaceId));
}

QCoro::Task<void> ChannelRepositoryImpl::markSyncCompleted()
{
    // The store keeps nothing to finish at the end of a sync run.
    co_return;
}

} // namespace ondrel
