// The membership step of the updates sync: one action per workspace or conversation, whose
// current member list is read from "/memberships" with a resume position of its own.
#include "api/resilience/network_failure_mapping.h"
#include "data/core/request_time_info_repository.h"
#include "data/sync/feed/updates_repository.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/core/ondrel_logger.h"
#include "domain/messages/message_repository.h"
#include "domain/workspaces/workspace_repository.h"

#include <QHash>
#include <type_traits>

namespace ondrel {

namespace {

// The scopes of one kind in first-seen order, each with its latest action; on equal dates the
// entry further down the log wins.
template <class Action> class LatestPerScope
{
public:
    void put(const Action& action)
    {
        const auto held = m_actions.find(action.scopeId);
        if (held == m_actions.end()) {
            m_order.append(action.scopeId);
            m_actions.insert(action.scopeId, action);
        } else if (!(action.date < held->date)) {
            *held = action;
        }
    }
    const QStringList& scopes() const { return m_order; }
    const Action& at(const QString& scope) const { return *m_actions.constFind(scope); }

private:
    QStringList m_order;
    QHash<QString, Action> m_actions;
};

void appendOnce(QStringList& list, const QString& value)
{
    if (!list.contains(value)) {
        list.append(value);
    }
}

// The user has no access to the scope any more: it is cleared locally and the step goes on.
bool lostAccess(const OndrelError& error)
{
    if (ondrelErrorRequestsForceLogout(error)) {
        return false;
    }
    return error.type == OndrelErrorType::forbidden ||
           (error.type == OndrelErrorType::apiError && error.code == 403);
}

template <class M> const QList<M>& membershipsOf(const MembershipsResult& page)
{
    if constexpr (std::is_same_v<M, WorkspaceMembership>) {
        return page.workspaceMemberships;
    } else {
        return page.channelMemberships;
    }
}

} // namespace

RequestTimeInfoType UpdatesSyncManager::membershipBackfillType(MembershipType type)
{
    return type == MembershipType::workspace ? RequestTimeInfoType::workspaceMembershipBackfill
                                             : RequestTimeInfoType::channelMembershipBackfill;
}

QCoro::Task<NetworkOutcome>
UpdatesSyncManager::applyMembershipUpdates(QList<MembershipAction> actions, QString userId,
                                           DateTime since, CallContext context)
{
    LatestPerScope<MembershipAction> workspaces;
    LatestPerScope<MembershipAction> channels;
    for (const MembershipAction& action : actions) {
        (action.type == MembershipType::workspace ? workspaces : channels).put(action);
    }

    QStringList workspacesToClear;
    QStringList channelsToClear;
    QList<ResumeEntry> resumes;
    QList<WorkspaceMembership> workspaceMemberships;
    QList<ChannelMembership> channelMemberships;
    bool retry = false;

    for (const QString& scope : workspaces.scopes()) {
        switch (workspaces.at(scope).op) {
        case MembershipOp::clearSelf:
            appendOnce(workspacesToClear, scope);
            break;
        case MembershipOp::membershipFetch: {
            Result<std::optional<MembershipResume>> resume =
                co_await readMembershipResume(scope, MembershipType::workspace);
            if (!resume) {
                co_return stopped(resume.error());
            }
            Result<ScopeMemberships<WorkspaceMembership>> read =
                co_await fetchScopeMemberships<WorkspaceMembership>(
                    MembershipType::workspace, scope, since, std::move(*resume), context);
            if (read) {
                workspaceMemberships.append(read->memberships);
                retry = retry || !read->complete;
                resumes.append({read->membershipId, scope,
                                RequestTimeInfoType::workspaceMembershipBackfill,
                                read->updatedSince});
            } else if (lostAccess(read.error())) {
                appendOnce(workspacesToClear, scope);
            } else {
                // Nothing read so far is applied and no position is written: the next run reads
                // the chunk again.
                co_return toNetworkOutcome(read.error());
            }
            break;
        }
        case MembershipOp::materializeSelf:
            co_await m_deps.workspaces->getById(scope);
            break;
        }
    }

    for (const QString& scope : channels.scopes()) {
        switch (channels.at(scope).op) {
        case MembershipOp::clearSelf:
            appendOnce(channelsToClear, scope);
            break;
        case MembershipOp::membershipFetch: {
            Result<std::optional<MembershipResume>> resume =
                co_await readMembershipResume(scope, MembershipType::channel);
            if (!resume) {
                co_return stopped(resume.error());
            }
            Result<ScopeMemberships<ChannelMembership>> read =
                co_await fetchScopeMemberships<ChannelMembership>(
                    MembershipType::channel, scope, since, std::move(*resume), context);
            if (read) {
                channelMemberships.append(read->memberships);
                retry = retry || !read->complete;
                resumes.append({read->membershipId, scope,
                                RequestTimeInfoType::channelMembershipBackfill,
                                read->updatedSince});
            } else if (lostAccess(read.error())) {
                appendOnce(channelsToClear, scope);
            } else {
                co_return toNetworkOutcome(read.error());
            }
            break;
        }
        case MembershipOp::materializeSelf:
            co_await m_deps.conversations->getConversation(scope, true);
            break;
        }
    }

    const Result<QStringList> joinedChannels =
        co_await m_deps.conversations->applyChannelMemberships(channelMemberships, userId);
    if (!joinedChannels) {
        co_return stopped(joinedChannels.error());
    }
    const Result<QStringList> joinedWorkspaces =
        co_await m_deps.workspaces->applyWorkspaceMemberships(workspaceMemberships, userId);
    if (!joinedWorkspaces) {
        co_return stopped(joinedWorkspaces.error());
    }
    for (const QString& id : *joinedChannels) {
        co_await m_deps.conversations->getConversation(id, true);
    }
    for (const QString& id : *joinedWorkspaces) {
        co_await m_deps.workspaces->getById(id);
    }

    for (const ResumeEntry& resume : resumes) {
        RequestTimeInfo info{.id = resume.scopeId,
                             .type = resume.type,
                             .lastRequestTime = resume.updatedSince.millisecondsSinceEpoch(),
                             .cursor = resume.membershipId};
        if (const VoidResult failed =
                co_await m_deps.cursors->updateRequestTimeInfo(std::move(info))) {
            co_return stopped(*failed);
        }
    }

    // Local only: nothing is removed on the service.
    for (const QString& id : workspacesToClear) {
        if (const VoidResult failed = co_await clearWorkspace(id)) {
            co_return stopped(*failed);
        }
    }
    for (const QString& id : channelsToClear) {
        if (const VoidResult failed = co_await clearChannel(id)) {
            co_return stopped(*failed);
        }
    }

    // An unfinished member list makes the queue run the sync again, which goes on from the stored
    // positions.
    co_return retry ? NetworkOutcome{NetworkOutcomeKind::knownRetryable, nullptr, {}}
                    : NetworkOutcome::success();
}

template <class M>
QCoro::Task<Result<UpdatesSyncManager::ScopeMemberships<M>>>
UpdatesSyncManager::fetchScopeMemberships(MembershipType type, QString scopeId, DateTime since,
                                          std::optional<MembershipResume> resume,
                                          CallContext context)
{
    // A stored position always wins over the change log's window.
    DateTime updatedSince = resume ? resume->since : since;
    std::optional<QString> membershipId = resume ? resume->membershipId : std::nullopt;

    const std::optional<QString> workspaceId =
        type == MembershipType::workspace ? std::optional<QString>(scopeId) : std::nullopt;
    const std::optional<QString> channelId =
        type == MembershipType::channel ? std::optional<QString>(scopeId) : std::nullopt;

    ScopeMemberships<M> read;
    QHash<QString, qsizetype> positions;
    for (int page = 0; page < kMaxMembershipPages; ++page) {
        Result<MembershipsResult> fetched = co_await m_deps.updates->fetchMemberships(
            channelId, kPageLimit, membershipId, type, updatedSince, workspaceId, context);
        if (!fetched) {
            co_return failure(fetched.error());
        }
        const QList<M>& items = membershipsOf<M>(*fetched);
        for (const M& membership : items) {
            const auto known = positions.constFind(membership.id);
            if (known != positions.constEnd()) {
                read.memberships[*known] = membership;
            } else {
                positions.insert(membership.id, read.memberships.size());
                read.memberships.append(membership);
            }
        }
        if (items.isEmpty()) {
            read.complete = true;
            break;
        }
        const M& last = items.last();
        if (items.size() == kPageLimit && last.lastUpdatedAt.isAtSameMomentAs(updatedSince) &&
            std::optional<QString>(last.id) == membershipId) {
            m_log->e(QStringLiteral("Membership paging (%1) stalled for scope %2; cursor did not "
                                    "advance.")
                         .arg(enumToText(kMembershipTypeWireTexts, type), scopeId));
            co_return failure(pagingFailure());
        }
        updatedSince = last.lastUpdatedAt;
        membershipId = last.id;
        if (items.size() < kPageLimit) {
            read.complete = true;
            break;
        }
    }
    read.updatedSince = updatedSince;
    read.membershipId = membershipId;
    co_return read;
}

QCoro::Task<Result<std::optional<UpdatesSyncManager::MembershipResume>>>
UpdatesSyncManager::readMembershipResume(QString scopeId, MembershipType type)
{
    if (scopeId.isEmpty()) {
        co_return std::optional<MembershipResume>();
    }
    const Result<std::optional<RequestTimeInfo>> info = co_await m_deps.cursors->getRequestTimeInfo(
        std::move(scopeId), membershipBackfillType(type));
    if (!info) {
        co_return failure(info.error());
    }
    if (!*info || !(*info)->hasLastRequestTime()) {
        co_return std::optional<MembershipResume>();
    }
    co_return MembershipResume{
        .since = DateTime::fromMillisecondsSinceEpoch(*(*info)->lastRequestTime, true),
        .membershipId = (*info)->cursor};
}

QCoro::Task<VoidResult> UpdatesSyncManager::clearWorkspace(QString workspaceId)
{
    // Named: g++ 12 mishandles a braced list inside a co_await expression.
    const QStringList ids{workspaceId};
    if (VoidResult failed = co_await m_deps.workspaces->bulkRemove(ids)) {
        co_return failed;
    }
    if (VoidResult failed = co_await m_deps.conversations->removeConversationsByWorkspaceIds(ids)) {
        co_return failed;
    }
    co_return co_await m_deps.messages->removeMessagesByWorkspaceIds(ids);
}

QCoro::Task<VoidResult> UpdatesSyncManager::clearChannel(QString conversationId)
{
    if (VoidResult failed = co_await m_deps.conversations->remove(conversationId)) {
        co_return failed;
    }
    co_return co_await m_deps.messages->removeMessagesByConversation(conversationId);
}

} // namespace ondrel
