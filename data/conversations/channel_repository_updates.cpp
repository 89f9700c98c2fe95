// The conversation repository's input from the updates sync, and the seen sequence.
#include "api/resilience/network_failure_mapping.h"
#include "api_client/frame/path_encoding.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/sync/offline/api_request_queue.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

// An update that names one conversation: the conversation is fetched again.
std::optional<QString> namedConversation(const Update& update)
{
    const bool names = update.resource == UpdateResource::channel ||
                       update.resource == UpdateResource::channelMembership ||
                       (update.resource == UpdateResource::user && update.channelId);
    if (!names) {
        return std::nullopt;
    }
    return update.channelId.value_or(update.objectId);
}

// The stored members with the memberships laid over them: a member keeps its place and its first
// access, new members come after the stored ones.
QList<Collaborator> mergedCollaborators(const QList<Collaborator>& stored,
                                        const QList<ChannelMembership>& memberships)
{
    QList<Collaborator> merged = stored;
    for (const ChannelMembership& membership : memberships) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            if (merged[i].userGuid == membership.userId) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            merged.append(Collaborator{.userGuid = membership.userId,
                                       .roleCd = CollaboratorRole::guest,
                                       .status = CollaboratorStatus::active});
            at = merged.size() - 1;
        }
        merged[at] = Collaborator{.userGuid = membership.userId,
                                  .roleCd = membership.role,
                                  .firstAccessedAt = merged[at].firstAccessedAt,
                                  .status = membership.status};
    }
    return merged;
}

bool isOfflineFailure(const OndrelError& error)
{
    return error.type == OndrelErrorType::noInternet || isTransportFailure(error);
}

} // namespace

QCoro::Task<VoidResult>
ChannelRepositoryImpl::handleChannelUpdates(QList<ChannelUpdate> channelUpdates)
{
    if (channelUpdates.isEmpty()) {
        co_return std::nullopt;
    }
    // The last update of a conversation wins.
    QHash<QString, ChannelUpdate> byId;
    QStringList ids;
    for (const ChannelUpdate& update : channelUpdates) {
        if (!byId.contains(update.channelId)) {
            ids.append(update.channelId);
        }
        byId.insert(update.channelId, update);
    }
    auto stored = co_await m_deps.local->readByIds(ids);
    if (!stored) {
        co_return stored.error();
    }
    const DateTime now = DateTime::now(m_deps.clock).toUtc();
    QList<Channel> changed;
    for (const Channel& channel : *stored) {
        const ChannelUpdate& update = byId[channel.channelGuid];
        changed.append(channel.copyWith({
            .clientLastUpdated = now,
            .maxSequenceNumber = std::max(update.maxSequenceNumber, channel.maxSequenceNumber),
            // The service's line, also when it is below the stored one.
            .seenSeq = update.seenSeq,
            .sortOrder = update.channelSortOrder,
            .unreadCnt = update.notified,
        }));
    }
    if (changed.isEmpty()) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.local->bulkUpsert(changed);
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::handleUpdates(QList<Update> updates, QString userId)
{
    QStringList conversations;
    for (const Update& update : updates) {
        if (const std::optional<QString> id = namedConversation(update)) {
            if (!conversations.contains(*id)) {
                conversations.append(*id);
            }
            continue;
        }
        if (auto failed = co_await handleUpdate(update, userId)) {
            co_return failed;
        }
    }
    // One fetch per conversation: a conversation the service no longer shows is removed by the
    // 403 and 404 handling; other failures leave the store as it is.
    for (const QString& id : conversations) {
        co_await getConversation(id, true);
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::handleUpdate(Update update, QString userId)
{
    if (!update.workspaceId) {
        co_return std::nullopt;
    }
    const bool removesMe =
        (update.resource == UpdateResource::workspaceMembership ||
         (update.resource == UpdateResource::user && !update.channelId)) &&
        (update.action == UpdateAction::removed || update.action == UpdateAction::deleted) &&
        update.objectId == userId;
    const bool workspaceDeleted =
        update.resource == UpdateResource::workspace && update.action == UpdateAction::deleted;
    if (removesMe || workspaceDeleted) {
        const QStringList workspaces{*update.workspaceId};
        co_return co_await removeConversationsByWorkspaceIds(workspaces);
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QStringList>>
ChannelRepositoryImpl::applyChannelMemberships(QList<ChannelMembership> memberships, QString userId)
{
    QStringList answer;
    if (memberships.isEmpty()) {
        co_return answer;
    }
    QStringList order;
    QHash<QString, QList<ChannelMembership>> groups;
    for (const ChannelMembership& membership : memberships) {
        if (!groups.contains(membership.channelId)) {
            order.append(membership.channelId);
        }
        groups[membership.channelId].append(membership);
    }
    auto stored = co_await m_deps.local->readByIds(order);
    if (!stored) {
        co_return failure(stored.error());
    }
    QHash<QString, Channel> byId;
    for (const Channel& channel : *stored) {
        byId.insert(channel.channelGuid, channel);
    }
    for (const QString& id : order) {
        const QList<ChannelMembership>& group = groups[id];
        bool mineInactive = false;
        bool mineActive = false;
        for (const ChannelMembership& membership : group) {
            if (membership.userId == userId) {
                (membership.status == CollaboratorStatus::active ? mineActive : mineInactive) =
                    true;
            }
        }
        if (mineInactive) {
            if (auto failed = co_await m_deps.local->remove(id)) {
                co_return failure(*failed);
            }
        } else if (mineActive) {
            answer.append(id);
        } else if (byId.contains(id)) {
            LocalConversationDataSourceImpl::Update fields{
                .collaborators = mergedCollaborators(byId[id].collaborators, group)};
            auto updated = co_await m_deps.local->update(id, std::move(fields));
            if (!updated) {
                co_return failure(updated.error());
            }
        }
    }
    co_return answer;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::updateSeenSeq(QString conversationId, qint64 seenSeq,
                                                             bool force)
{
    LocalConversationDataSourceImpl::Update line{.seenSeq = seenSeq};
    auto written = co_await m_deps.local->update(conversationId, std::move(line));
    if (!written) {
        co_return written.error();
    }
    // Behind the pending write of the same conversation, if any.
    std::shared_ptr<Completer<void>> previous = m_seenSeqWrites.value(conversationId);
    auto mine = std::make_shared<Completer<void>>();
    m_seenSeqWrites.insert(conversationId, mine);
    runDetached(writeSeenSeqRemotely(shared_from_this(), conversationId, seenSeq, force,
                                     std::move(previous), mine, m_generation),
                QStringLiteral("seen sequence write"));
    co_return std::nullopt;
}

QCoro::Task<void> ChannelRepositoryImpl::writeSeenSeqRemotely(
    std::shared_ptr<ChannelRepositoryImpl> self, QString conversationId, qint64 seenSeq, bool force,
    std::shared_ptr<Completer<void>> previous, std::shared_ptr<Completer<void>> mine,
    quint64 generation)
{
    if (previous) {
        co_await previous->future();
    }
    // A write queued by an account that has signed out since is dropped.
    if (generation == self->m_generation) {
        co_await self->sendSeenSeq(conversationId, seenSeq, force, generation);
    }
    mine->complete();
    if (self->m_seenSeqWrites.value(conversationId) == mine) {
        self->m_seenSeqWrites.remove(conversationId);
    }
}

QCoro::Task<void> ChannelRepositoryImpl::sendSeenSeq(QString conversationId, qint64 seenSeq,
                                                     bool force, quint64 generation)
{
    auto sent = co_await m_deps.remote->updateSeenSeq(conversationId, seenSeq, force);
    if (generation != m_generation) {
        co_return;
    }
    if (!sent) {
        m_log->w(QStringLiteral("Failed to update seenSeq on server: ") + sent.error().toString());
        if (isOfflineFailure(sent.error())) {
            // The position is the user's: keep it and send it once a connection is back.
            queueSeenSeqOffline(conversationId, seenSeq, force);
        }
        co_return;
    }
    m_log->i(QStringLiteral("Successfully updated seenSeq on server: %1 -> %2, newNotifyCount: %3")
                 .arg(conversationId)
                 .arg(seenSeq)
                 .arg(*sent));
    LocalConversationDataSourceImpl::Update count{.unheardCount = *sent};
    auto stored = co_await m_deps.local->update(conversationId, std::move(count));
    if (!stored) {
        m_log->w(QStringLiteral("Storing the notify count failed"), {.ex = stored.error()});
    }
}

void ChannelRepositoryImpl::queueSeenSeqOffline(const QString& conversationId, qint64 seenSeq,
                                                bool force)
{
    if (!m_deps.offlineQueue || !m_deps.newRequestId) {
        return;
    }
    const auto segment = api_client::encodePathSegment(conversationId);
    if (!segment) {
        return;
    }
    m_deps.offlineQueue->enqueue(OndrelApiRequest{
        .id = m_deps.newRequestId(),
        .method = HttpMethod::put,
        .path = QStringLiteral("/v4/channel/%1/seen-seq/%2?force=%3")
                    .arg(*segment)
                    .arg(seenSeq)
                    .arg(force ? QStringLiteral("true") : QStringLiteral("false")),
    });
}

QCoro::Task<void> ChannelRepositoryImpl::seenSeqWritesSettled(QString conversationId)
{
    std::shared_ptr<Completer<void>> tail = m_seenSeqWrites.value(conversationId);
    if (tail) {
        co_await tail->future();
    }
}

} // namespace ondrel
