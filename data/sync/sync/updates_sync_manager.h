#pragma once

#include "data/core/request_time_info.h"
#include "data/sync/feed/memberships_result.h"
#include "data/sync/sync/updates_sync_budget.h"
#include "domain/conversations/channel_update.h"
#include "domain/core/call_context.h"
#include "domain/core/date_time.h"
#include "domain/core/network_outcome.h"
#include "domain/core/result.h"
#include "domain/core/update.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AiMagicRepository;
class Clock;
class ConversationRepository;
class LabelRepository;
class LiveRepository;
class LocalRepository;
class MessageRepository;
class OndrelLogger;
class RequestTimeInfoRepository;
class UpdatesRepository;
class WorkspaceRepository;

// Keeps the local stores in step with the service between full loads. One run reads the change
// log and the conversation counters feed forward from the stored position, in chunks of pages,
// applies each chunk through the data layers' repositories and stores how far it got: an
// interrupted run resumes there, a finished run makes the next one start where this one started.
// Membership entries become one action per workspace or conversation, whose member lists are read
// from "/memberships" with a resume position of their own.
//
// All progress lives in sync cursors; the manager holds nothing between runs, so a run after a
// restart behaves like any other. Runs are the managed queue's processAppUpdates requests, so two
// never overlap.
class UpdatesSyncManager
{
public:
    struct Dependencies
    {
        std::shared_ptr<UpdatesRepository> updates;
        std::shared_ptr<RequestTimeInfoRepository> cursors;
        // The stored profile names the signed-in user.
        std::shared_ptr<LocalRepository> localRepository;
        std::shared_ptr<ConversationRepository> conversations;
        std::shared_ptr<WorkspaceRepository> workspaces;
        std::shared_ptr<MessageRepository> messages;
        std::shared_ptr<LabelRepository> labels;
        std::shared_ptr<AiMagicRepository> ai;
        std::shared_ptr<LiveRepository> live;
        Clock* clock = nullptr;
    };

    static constexpr int kPageLimit = 100;
    static constexpr int kMaxMembershipPages = 50;

    explicit UpdatesSyncManager(Dependencies dependencies);
    ~UpdatesSyncManager();

    // One run: success, the outcome of a failed page read or membership step, or terminal (no
    // signed-in profile, a failing store: the run stops at the first store or repository failure
    // and answers it as the outcome's error).
    QCoro::Task<NetworkOutcome> processUpdates(UpdatesSyncBudget budget = {},
                                               CallContext context = {});

private:
    struct KeysetCursor
    {
        DateTime since = {};
        std::optional<QString> id = {};
        bool exhausted = false;
    };
    struct UpdatesChunk
    {
        QList<Update> updates;
        QList<ChannelUpdate> channelUpdates;
        KeysetCursor updatesCursor;
        KeysetCursor channelCursor;
    };
    enum class MembershipOp { materializeSelf, membershipFetch, clearSelf };
    struct MembershipAction
    {
        MembershipType type = MembershipType::workspace;
        QString scopeId;
        MembershipOp op = MembershipOp::membershipFetch;
        DateTime date;
    };
    struct MembershipResume
    {
        DateTime since;
        std::optional<QString> membershipId;
    };
    template <class M> struct ScopeMemberships
    {
        QList<M> memberships;
        bool complete = false;
        DateTime updatedSince;
        std::optional<QString> membershipId;
    };
    struct ResumeEntry
    {
        std::optional<QString> membershipId;
        QString scopeId;
        RequestTimeInfoType type = RequestTimeInfoType::none;
        DateTime updatedSince;
    };

    QCoro::Task<NetworkOutcome> run(UpdatesSyncBudget budget, CallContext context);
    // The outcome of a run that a store or a repository failed: terminal, with that failure.
    NetworkOutcome stopped(const OndrelError& error) const;
    // The failure of a feed that cannot be paged on: apiError, "Api error.", code 0.
    static OndrelError pagingFailure();
    QCoro::Task<Result<std::optional<DateTime>>> oldestSyncedAt(QString userId);
    QCoro::Task<Result<std::optional<DateTime>>> cursorAt(QString id, RequestTimeInfoType type);
    QCoro::Task<Result<UpdatesChunk>> readUpdatesChunk(KeysetCursor channelCursor,
                                                       int pagesPerChunk,
                                                       KeysetCursor updatesCursor,
                                                       CallContext context);
    QCoro::Task<NetworkOutcome> applyUpdates(QList<Update> updates, QString userId, DateTime since,
                                             CallContext context);
    static std::optional<MembershipAction> resolveMembershipOp(const Update& update,
                                                               const QString& userId);
    // Empty when applied; else the store or repository failure that stopped it.
    QCoro::Task<VoidResult> applyLegacyUpdates(QList<Update> updates, QString userId,
                                               CallContext context);
    QCoro::Task<VoidResult> writeTimestamp(QString userId, DateTime time);

    QCoro::Task<NetworkOutcome> applyMembershipUpdates(QList<MembershipAction> actions,
                                                       QString userId, DateTime since,
                                                       CallContext context);
    // The scope's member list from `resume` (else from `since`); a failure is the service's.
    template <class M>
    QCoro::Task<Result<ScopeMemberships<M>>>
    fetchScopeMemberships(MembershipType type, QString scopeId, DateTime since,
                          std::optional<MembershipResume> resume, CallContext context);
    // The stored resume position of a scope (none for an empty scope id); a failure is the
    // store's.
    QCoro::Task<Result<std::optional<MembershipResume>>> readMembershipResume(QString scopeId,
                                                                              MembershipType type);
    static RequestTimeInfoType membershipBackfillType(MembershipType type);
    QCoro::Task<VoidResult> clearWorkspace(QString workspaceId);
    QCoro::Task<VoidResult> clearChannel(QString conversationId);

    Dependencies m_deps;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
