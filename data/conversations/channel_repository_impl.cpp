#include "data/conversations/channel_repository_impl.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_failure_mapping.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "data/core/request_time_info_repository.h"
#include "data/preferences/local_repository.h"
#include "data/sync/events/global_event_pipe.h"
#include "data/sync/events/global_events.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "utils/analytics.h"

namespace ondrel {

namespace {

const QString kRepositoryClass = QStringLiteral("ChannelRepositoryImpl");

// A 403 whose answer asks for a forced logout is the REST layer's business alone.
bool isPlainRefusal(const OndrelError& error)
{
    return error.type == OndrelErrorType::forbidden && !ondrelErrorRequestsForceLogout(error);
}

} // namespace

std::shared_ptr<ChannelRepositoryImpl> ChannelRepositoryImpl::create(Deps deps)
{
    return std::shared_ptr<ChannelRepositoryImpl>(new ChannelRepositoryImpl(std::move(deps)));
}

ChannelRepositoryImpl::ChannelRepositoryImpl(Deps deps)
    : m_deps(std::move(deps)), m_log(LoggerFactory::getLogger(QStringLiteral("ChannelRepository")))
{}

std::optional<QString> ChannelRepositoryImpl::myUserId() const
{
    const std::optional<MyProfile> profile = m_deps.localRepository->getMyProfile();
    if (!profile || profile->id.isEmpty()) {
        return std::nullopt;
    }
    return profile->id;
}

// --- The store's answers.

QCoro::Task<Result<std::optional<Channel>>> ChannelRepositoryImpl::readOne(QString conversationId)
{
    return m_deps.local->read(std::move(conversationId));
}

QCoro::Task<Result<QList<Channel>>> ChannelRepositoryImpl::readAllConversations()
{
    return m_deps.local->readAll();
}

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::readConversationsByWorkspaceIds(QStringList workspaceIds)
{
    return m_deps.local->readConversationByWorkspaceIds(std::move(workspaceIds));
}

std::optional<Channel> ChannelRepositoryImpl::peekConversation(const QString& conversationId)
{
    return m_deps.local->peek(conversationId);
}

int ChannelRepositoryImpl::getPeekCacheSize() const
{
    return m_deps.local->getPeekCacheSize();
}

void ChannelRepositoryImpl::clearPeekCache()
{
    m_deps.local->clearPeekCache();
}

QCoro::Task<void> ChannelRepositoryImpl::warmConversations()
{
    if (auto failed =
            co_await m_deps.local->warmConversations(true, 20, ConversationKind::standard)) {
        m_log->w(QStringLiteral("Warming the conversation cache failed"), {.ex = *failed});
    }
}

Stream<Result<QList<Channel>>> ChannelRepositoryImpl::watchAllConversations()
{
    return m_deps.local->watchAll();
}

Stream<Result<ConversationListEntries>>
ChannelRepositoryImpl::watchConversationList(std::optional<ConversationKind> kind)
{
    return m_deps.local->watchConversationList(kind);
}

Stream<Result<ConversationListEntries>> ChannelRepositoryImpl::watchConversationListByVisibility(
    std::optional<QList<CollaboratorRole>> myRoles, QList<ConversationVisibility> visibilities,
    QStringList workspaceIds)
{
    return m_deps.local->watchConversationListByVisibility(
        std::move(myRoles), std::move(visibilities), std::move(workspaceIds));
}

Stream<Result<QList<Channel>>> ChannelRepositoryImpl::watchAllMemberConversations(QString userId)
{
    return m_deps.local->watchAllMemberConversations(std::move(userId));
}

Stream<Result<QList<Channel>>> ChannelRepositoryImpl::watchMutualChannels(QString userId)
{
    const std::optional<QString> me = myUserId();
    if (!me) {
        return {};
    }
    return m_deps.local->watchMutualChannels(*me, std::move(userId));
}

Stream<Result<qint64>> ChannelRepositoryImpl::watchNotifiedCountByKind(ConversationKind kind)
{
    return m_deps.local->watchNotifiedCountByKind(kind);
}

Stream<int> ChannelRepositoryImpl::watchAllConversationsCount()
{
    return m_deps.local->watchAllConversationsCount()
        .where([](const Result<qint64>& count) { return count.has_value(); })
        .map([](const Result<qint64>& count) { return int(*count); })
        .distinct();
}

QCoro::Task<Result<qint64>> ChannelRepositoryImpl::countAllConversations()
{
    return m_deps.local->countAll();
}

QCoro::Task<Result<qint64>> ChannelRepositoryImpl::getNumberOfChannels(QString workspaceId)
{
    return m_deps.local->countByWorkspace(std::move(workspaceId));
}

QCoro::Task<Result<qint64>>
ChannelRepositoryImpl::getNotifiedForConversation(QString conversationId)
{
    return m_deps.local->getNotificationCount(std::move(conversationId));
}

QCoro::Task<Result<QList<LightConversationData>>>
ChannelRepositoryImpl::getUnheardForWorkspace(QString workspaceId)
{
    return m_deps.local->readLightConversationDataByWorkspaceIds(QStringList{workspaceId});
}

QCoro::Task<Result<qint64>> ChannelRepositoryImpl::getLocalDatabaseSize()
{
    return m_deps.local->getStorageSizeInBytes();
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::remove(QString conversationId)
{
    return m_deps.local->remove(std::move(conversationId));
}

QCoro::Task<VoidResult>
ChannelRepositoryImpl::removeConversationsByWorkspaceIds(QStringList workspaceIds)
{
    if (workspaceIds.isEmpty()) {
        co_return std::nullopt;
    }
    auto light = co_await m_deps.local->readLightConversationDataByWorkspaceIds(workspaceIds);
    if (!light) {
        co_return light.error();
    }
    QStringList ids;
    for (const LightConversationData& row : *light) {
        ids.append(row.id);
    }
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.local->bulkRemove(ids);
}

QCoro::Task<Result<std::optional<Channel>>> ChannelRepositoryImpl::update(QString conversationId,
                                                                          Fields fields)
{
    return m_deps.local->update(std::move(conversationId),
                                LocalConversationDataSourceImpl::Update{
                                    .unheardCount = std::move(fields.unheardCount),
                                    .lastHeardTs = std::move(fields.lastHeardTs),
                                    .sortOrder = std::move(fields.sortOrder),
                                    .imageUrl = std::move(fields.imageUrl),
                                    .attachments = std::move(fields.attachments),
                                    .avatars = std::move(fields.avatars),
                                    .lastTimeVisitedTs = std::move(fields.lastTimeVisitedTs),
                                    .collaborators = std::move(fields.collaborators),
                                });
}

QCoro::Task<void> ChannelRepositoryImpl::setSortOrder(QString conversationId, DateTime time)
{
    auto written = co_await update(conversationId, Fields{.sortOrder = time});
    if (!written) {
        m_log->w(
            QStringLiteral("Setting the sort order of conversation %1 failed").arg(conversationId),
            {.ex = written.error()});
    }
}

void ChannelRepositoryImpl::setMyMemberId(QString userId)
{
    m_deps.local->setMyMemberId(userId);
}

// --- Read-through.

QCoro::Task<Result<Channel>> ChannelRepositoryImpl::getConversation(QString conversationId,
                                                                    bool fromServer)
{
    if (!fromServer) {
        auto stored = co_await m_deps.local->read(conversationId);
        if (!stored) {
            co_return failure(stored.error());
        }
        if (*stored) {
            Channel found = **stored;
            co_return found;
        }
    }
    auto fetched = co_await m_deps.remote->fetchConversation(conversationId);
    if (fetched) {
        co_return co_await saveNewConversation(*fetched);
    }
    const OndrelError error = fetched.error();
    if (isPlainRefusal(error)) {
        co_await handleForbiddenError(conversationId, QStringLiteral("getConversation"),
                                      kRepositoryClass);
    } else if (error.type == OndrelErrorType::notFound) {
        co_await removeNotFoundConversation(conversationId, false);
    }
    co_return failure(error);
}

QCoro::Task<std::optional<Channel>> ChannelRepositoryImpl::getChannel(QString conversationId)
{
    return getChannel(std::move(conversationId), false);
}

QCoro::Task<std::optional<Channel>> ChannelRepositoryImpl::getChannel(QString conversationId,
                                                                      bool fromServer)
{
    auto stored = co_await m_deps.local->read(conversationId);
    if (stored && *stored && !fromServer) {
        std::optional<Channel> found = *stored;
        co_return found;
    }
    auto answer = co_await m_deps.api.getChannel(conversationId);
    if (!answer) {
        const CausePtr cause = causeOf(answer.error());
        m_log->e(QStringLiteral("getChannel failed"),
                 {.ex = LoggedError(cause),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        const OndrelError error = ondrelErrorFromException(cause);
        if (isPlainRefusal(error)) {
            co_await handleForbiddenError(conversationId, QStringLiteral("getChannel"),
                                          kRepositoryClass);
        }
        co_return std::nullopt;
    }
    const int status = answer->raw.statusCode;
    if (status < 200 || status >= 300 || !answer->data) {
        co_return std::nullopt;
    }
    Channel mapped = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
    auto saved = co_await saveNewConversation(std::move(mapped));
    if (!saved) {
        co_return std::nullopt;
    }
    std::optional<Channel> out = *saved;
    co_return out;
}

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::readChannelsByIds(QStringList conversationIds, bool fetchMissing)
{
    auto stored = co_await m_deps.local->readByIds(conversationIds);
    if (!stored) {
        co_return failure(stored.error());
    }
    QList<Channel> out;
    QSet<QString> have;
    for (const Channel& channel : *stored) {
        if (!have.contains(channel.channelGuid)) {
            have.insert(channel.channelGuid);
            out.append(channel);
        }
    }
    if (!fetchMissing) {
        co_return out;
    }
    for (const QString& id : conversationIds) {
        if (have.contains(id)) {
            continue;
        }
        have.insert(id);
        auto fetched = co_await getConversation(id, false);
        if (fetched) {
            out.append(*fetched);
        }
    }
    co_return out;
}

Stream<Result<std::optional<Channel>>> ChannelRepositoryImpl::watchOne(QString conversationId)
{
    std::weak_ptr<ChannelRepositoryImpl> weak = weak_from_this();
    return m_deps.local->watchById(conversationId)
        .map([weak, conversationId](const Result<std::optional<Channel>>& value) {
            if (value && !value->has_value()) {
                if (auto self = weak.lock()) {
                    self->startWatchFetch(conversationId);
                }
            }
            return value;
        });
}

void ChannelRepositoryImpl::startWatchFetch(const QString& conversationId)
{
    if (m_watchFetchInFlight.value(conversationId) || !myUserId()) {
        return;
    }
    m_watchFetchInFlight[conversationId] = true;
    m_log->i(QStringLiteral("Conversation %1 not found locally, fetching from remote")
                 .arg(conversationId));
    runDetached(fetchForWatch(shared_from_this(), conversationId, m_generation),
                QStringLiteral("watchOne fetch"));
}

QCoro::Task<void> ChannelRepositoryImpl::fetchForWatch(std::shared_ptr<ChannelRepositoryImpl> self,
                                                       QString conversationId, quint64 generation)
{
    auto fetched = co_await self->getConversation(conversationId, false);
    if (generation != self->m_generation) {
        co_return; // signed out meanwhile: the flags were forgotten with the account
    }
    self->m_watchFetchInFlight[conversationId] = false;
    if (fetched) {
        self->m_log->i(
            QStringLiteral("Successfully fetched conversation %1 from remote").arg(conversationId));
    } else {
        self->m_log->e(QStringLiteral("Failed to fetch conversation from remote in watchOne"),
                       {.cause = fetched.error()});
    }
}

QCoro::Task<bool> ChannelRepositoryImpl::verifyChannelValidity(QString conversationId)
{
    auto stored = co_await m_deps.local->read(conversationId);
    if (!stored) {
        m_log->e(QStringLiteral("Failed to get channel from remote"), {.ex = stored.error()});
        co_return true;
    }
    if (*stored) {
        co_return true;
    }
    auto fetched = co_await m_deps.remote->fetchConversation(conversationId);
    if (fetched) {
        co_await saveNewConversation(*fetched);
        co_return true;
    }
    const OndrelError error = fetched.error();
    if (isPlainRefusal(error)) {
        // The refusal removes the conversation: it is no longer valid for this user.
        co_await handleForbiddenError(conversationId, QStringLiteral("verifyChannelValidity"),
                                      kRepositoryClass);
        co_return false;
    }
    co_return error.type != OndrelErrorType::notFound;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::saveConversation(Channel channel)
{
    auto saved = co_await saveNewConversation(std::move(channel));
    if (!saved) {
        co_return saved.error();
    }
    co_return std::nullopt;
}

QCoro::Task<Result<Channel>> ChannelRepositoryImpl::saveNewConversation(Channel channel)
{
    const quint64 generation = m_generation;
    if (myUserId()) {
        auto stored = co_await m_deps.local->read(channel.channelGuid);
        if (!stored) {
            co_return failure(stored.error());
        }
        Channel toStore = channel;
        if (*stored && (*stored)->kind == ConversationKind::derived) {
            // A derived conversation stays derived with its sources, whatever the copy says.
            toStore = channel.copyWith(
                {.kind = ConversationKind::derived, .sources = (*stored)->sources});
        }
        if (generation != m_generation) {
            co_return failure(OndrelError::silentRefusal());
        }
        if (auto failed = co_await storeFromRemoteResponse(toStore)) {
            co_return failure(*failed);
        }
    }
    auto after = co_await m_deps.local->read(channel.channelGuid);
    if (!after) {
        co_return failure(after.error());
    }
    if (*after && (*after)->lastTimeVisitedTs) {
        co_return channel.copyWith({.lastTimeVisitedTs = (*after)->lastTimeVisitedTs});
    }
    co_return channel;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::storeFromRemoteResponse(Channel channel)
{
    return m_deps.local->bulkUpsert(QList<Channel>{std::move(channel)});
}

// --- Access errors.

void ChannelRepositoryImpl::announceRemoval(const QString& conversationId, bool notifyUser)
{
    m_deps.events.notify(
        std::make_shared<ChannelRemovedEvent>(m_deps.clock, conversationId, notifyUser));
}

void ChannelRepositoryImpl::track403Error(const std::optional<QString>& conversationId,
                                          const QString& method, const QString& className)
{
    const QString id = conversationId.value_or(QStringLiteral("unknown"));
    m_log->w(
        QStringLiteral("Access denied for conversation %1 in %2.%3").arg(id, className, method));
    const QString lines =
        currentStackTrace().split(QLatin1Char('\n')).mid(0, 10).join(QLatin1Char('\n'));
    m_log->w(QStringLiteral("stacktrace: %1 %2").arg(id, lines));
    if (m_deps.analytics) {
        m_deps.analytics->trackEvent(
            QStringLiteral("Conversation Access Denied"),
            {{QStringLiteral("method"), method},
             {QStringLiteral("class"), className},
             {QStringLiteral("conversationId"), id},
             {QStringLiteral("timestamp"), DateTime::now(m_deps.clock).toLocal().toIso8601String()},
             {QStringLiteral("errorCode"), QStringLiteral("403")},
             {QStringLiteral("errorType"), QStringLiteral("forbidden")},
             {QStringLiteral("stackTrace"), lines}});
    }
}

QCoro::Task<void> ChannelRepositoryImpl::handleForbiddenError(std::optional<QString> conversationId,
                                                              QString method, QString className)
{
    track403Error(conversationId, method, className);
    if (!conversationId) {
        co_return;
    }
    m_log->i(QStringLiteral("Removing conversation %1 from local storage due to 403 error")
                 .arg(*conversationId));
    if (auto failed = co_await m_deps.local->remove(*conversationId)) {
        m_log->w(QStringLiteral("Removing a refused conversation failed"), {.ex = *failed});
    }
    announceRemoval(*conversationId, false);
}

QCoro::Task<void> ChannelRepositoryImpl::handleNotFoundError(QString conversationId)
{
    co_await removeNotFoundConversation(std::move(conversationId), true);
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::removeNotFoundConversation(QString conversationId,
                                                                          bool notifyUser)
{
    m_log->i(QStringLiteral("Removing conversation %1 from local storage due to 404 error "
                            "(conversation not found)")
                 .arg(conversationId));
    VoidResult removed = co_await m_deps.local->remove(conversationId);
    announceRemoval(conversationId, notifyUser);
    co_return removed;
}

// --- Conversations reached from outside a workspace.

QCoro::Task<std::optional<QString>>
ChannelRepositoryImpl::getWebContactChannel(QString workspaceId, QString conversationName,
                                            QString targetWorkspaceId)
{
    const quint64 generation = m_generation;
    auto answered = co_await m_deps.remote->getWebContactChannel(
        std::move(workspaceId), std::move(conversationName), std::move(targetWorkspaceId));
    if (!answered) {
        co_return std::nullopt;
    }
    const QString id = answered->channelGuid;
    if (generation != m_generation) {
        co_return std::nullopt; // signed out meanwhile: nothing of it is kept
    }
    if (auto failed = co_await storeFromRemoteResponse(*answered)) {
        // The service has the conversation: the caller can still post to it.
        m_log->w(QStringLiteral("Storing the web-contact conversation %1 failed").arg(id),
                 {.ex = *failed});
    }
    co_return id;
}

// --- Logout.

QCoro::Task<void> ChannelRepositoryImpl::clear()
{
    // Whatever the previous account still has running writes nothing from here on.
    ++m_generation;
    m_watchFetchInFlight.clear();
    m_seenSeqWrites.clear();
    // The next account must not see the joinable conversations of this one.
    forgetAvailability();
    if (auto failed = co_await writeRefreshRecord(std::nullopt)) {
        m_log->w(QStringLiteral("Resetting the conversation refresh record failed"),
                 {.ex = *failed});
    }
    if (auto failed = co_await m_deps.local->clear()) {
        m_log->w(QStringLiteral("Clearing the conversation store failed"), {.ex = *failed});
    }
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::writeRefreshRecord(std::optional<qint64> time)
{
    return m_deps.cursors->updateRequestTimeInfo(
        RequestTimeInfo{.id = QString::fromLatin1(kRefreshCursorId),
                        .type = RequestTimeInfoType::updateChannels,
                        .lastRequestTime = time,
                        .cursor = std::nullopt});
}

} // namespace ondrel
