#include "data/sync/sync/updates_sync_manager.h"

#include "api/resilience/network_failure_mapping.h"
#include "data/core/request_time_info_repository.h"
#include "data/preferences/local_repository.h"
#include "data/sync/feed/updates_repository.h"
#include "data/sync/startup/prime_cursors.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/conversations/live_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/library/ai_magic_repository.h"
#include "domain/library/label_repository.h"
#include "domain/messages/message_repository.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/async/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace ondrel {

using namespace std::chrono_literals;

namespace {

// "<since>/<id>" as the paging log lines show a position.
QString positionText(const DateTime& since, const std::optional<QString>& id)
{
    return since.toIso8601String() + QLatin1Char('/') + id.value_or(QStringLiteral("null"));
}

} // namespace

UpdatesSyncManager::UpdatesSyncManager(Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_log(LoggerFactory::getLogger(QStringLiteral("UpdatesSyncManager")))
{}

UpdatesSyncManager::~UpdatesSyncManager() = default;

QCoro::Task<NetworkOutcome> UpdatesSyncManager::processUpdates(UpdatesSyncBudget budget,
                                                               CallContext context)
{
    // Every failure the run meets comes back as its outcome. The repositories it calls promise
    // not to throw; should one break that promise, the run still ends here and not in the queue.
    try {
        co_return co_await run(budget, std::move(context));
    } catch (...) {
        co_return NetworkOutcome{NetworkOutcomeKind::terminal, causeFromCurrentException(), {}};
    }
}

NetworkOutcome UpdatesSyncManager::stopped(const OndrelError& error) const
{
    m_log->w(QStringLiteral("Updates sync stopped: a store or repository failed"),
             {.ex = error, .stackTrace = {}});
    return NetworkOutcome::of(NetworkOutcomeKind::terminal, error);
}

OndrelError UpdatesSyncManager::pagingFailure()
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = 0};
}

QCoro::Task<NetworkOutcome> UpdatesSyncManager::run(UpdatesSyncBudget budget, CallContext context)
{
    const std::optional<MyProfile> profile = m_deps.localRepository->getMyProfile();
    if (!profile || profile->id.isEmpty()) {
        co_return NetworkOutcome{NetworkOutcomeKind::terminal, nullptr, {}};
    }
    const QString userId = profile->id;
    const DateTime runStart = DateTime::now(*m_deps.clock).toUtc();

    DateTime start;
    const Result<std::optional<DateTime>> stored =
        co_await cursorAt(userId, RequestTimeInfoType::appUpdates);
    if (!stored) {
        co_return stopped(stored.error());
    }
    if (*stored) {
        start = **stored;
    } else {
        if (!budget.backfillWithoutCursor) {
            co_return NetworkOutcome::success();
        }
        const Result<std::optional<DateTime>> oldest = co_await oldestSyncedAt(userId);
        if (!oldest) {
            co_return stopped(oldest.error());
        }
        if (!*oldest) {
            // A store that was never loaded is filled by the start-up priming, not by the log.
            if (const VoidResult failed = co_await writeTimestamp(userId, runStart)) {
                co_return stopped(*failed);
            }
            co_return NetworkOutcome::success();
        }
        start = **oldest;
        const auto days = std::chrono::duration_cast<std::chrono::days>(runStart.difference(start));
        m_log->i(QStringLiteral("No appUpdates cursor — back-filling /updates from %1 (%2 days)")
                     .arg(start.toIso8601String())
                     .arg(days.count()));
    }

    KeysetCursor updatesCursor{.since = start, .id = std::nullopt, .exhausted = false};
    KeysetCursor channelCursor = updatesCursor;
    for (int chunkIndex = 0; chunkIndex < budget.maxChunks; ++chunkIndex) {
        Result<UpdatesChunk> chunk =
            co_await readUpdatesChunk(channelCursor, budget.pagesPerChunk, updatesCursor, context);
        if (!chunk) {
            // Nothing of the chunk is applied and the stored position stays where it was.
            co_return toNetworkOutcome(chunk.error());
        }
        if (const VoidResult failed =
                co_await m_deps.conversations->handleChannelUpdates(chunk->channelUpdates)) {
            co_return stopped(*failed);
        }
        const NetworkOutcome applied =
            co_await applyUpdates(chunk->updates, userId, updatesCursor.since, context);
        if (!applied.isSuccess()) {
            // The position does not advance: the next run reads this chunk again.
            co_return applied;
        }
        updatesCursor = chunk->updatesCursor;
        if (updatesCursor.exhausted && chunk->channelCursor.exhausted) {
            if (const VoidResult failed = co_await writeTimestamp(userId, runStart)) {
                co_return stopped(*failed);
            }
            co_await m_deps.conversations->markSyncCompleted();
            co_return NetworkOutcome::success();
        }
        // Only a time is kept: the next run reads the boundary millisecond again, which is
        // harmless since every application re-fetches or re-removes.
        const DateTime u = updatesCursor.exhausted ? runStart : updatesCursor.since;
        const DateTime c = chunk->channelCursor.exhausted ? runStart : chunk->channelCursor.since;
        const DateTime earlier = u < c ? u : c;
        if (const VoidResult failed = co_await writeTimestamp(userId, earlier.subtract(1ms))) {
            co_return stopped(*failed);
        }
        channelCursor = chunk->channelCursor;
    }
    co_await m_deps.conversations->markSyncCompleted();
    co_return NetworkOutcome::success();
}

QCoro::Task<Result<std::optional<DateTime>>> UpdatesSyncManager::cursorAt(QString id,
                                                                          RequestTimeInfoType type)
{
    const Result<std::optional<RequestTimeInfo>> info =
        co_await m_deps.cursors->getRequestTimeInfo(std::move(id), type);
    if (!info) {
        co_return failure(info.error());
    }
    if (!*info || !(*info)->hasLastRequestTime()) {
        co_return std::optional<DateTime>();
    }
    co_return DateTime::fromMillisecondsSinceEpoch(*(*info)->lastRequestTime, true);
}

QCoro::Task<Result<std::optional<DateTime>>> UpdatesSyncManager::oldestSyncedAt(QString userId)
{
    std::vector<std::optional<DateTime>> candidates;
    std::optional<DateTime> conversations =
        co_await m_deps.conversations->getLastConversationRefresh();
    if (conversations && conversations->microsecondsSinceEpoch() > 0) {
        candidates.push_back(conversations->toUtc());
    }
    const Result<std::optional<DateTime>> workspaces =
        co_await cursorAt(userId, RequestTimeInfoType::workspacesUpdates);
    if (!workspaces) {
        co_return failure(workspaces.error());
    }
    candidates.push_back(*workspaces);
    const std::array<PrimeCursor, 3> primes{kLabelsPrimeCursor, kAiPromptsPrimeCursor,
                                            kRootFilesPrimeCursor};
    for (const PrimeCursor& prime : primes) {
        const Result<std::optional<DateTime>> at = co_await cursorAt(prime.idText(), prime.type);
        if (!at) {
            co_return failure(at.error());
        }
        candidates.push_back(*at);
    }
    std::optional<DateTime> oldest;
    for (const auto& candidate : candidates) {
        if (candidate && (!oldest || *candidate < *oldest)) {
            oldest = candidate;
        }
    }
    co_return oldest;
}

QCoro::Task<Result<UpdatesSyncManager::UpdatesChunk>>
UpdatesSyncManager::readUpdatesChunk(KeysetCursor channelCursor, int pagesPerChunk,
                                     KeysetCursor updatesCursor, CallContext context)
{
    UpdatesChunk chunk{.updates = {},
                       .channelUpdates = {},
                       .updatesCursor = updatesCursor,
                       .channelCursor = channelCursor};

    if (!updatesCursor.exhausted) {
        KeysetCursor& cursor = chunk.updatesCursor;
        QHash<QString, qsizetype> positions;
        for (int page = 0; page < pagesPerChunk; ++page) {
            Result<UpdatesPageResult> fetched =
                co_await m_deps.updates->fetchUpdates(cursor.id, kPageLimit, cursor.since, context);
            if (!fetched) {
                co_return failure(fetched.error());
            }
            // An entry seen again keeps its first place and takes its latest content.
            for (const Update& update : fetched->updates) {
                const auto known = positions.constFind(update.id);
                if (known != positions.constEnd()) {
                    chunk.updates[*known] = update;
                } else {
                    positions.insert(update.id, chunk.updates.size());
                    chunk.updates.append(update);
                }
            }
            if (!fetched->hasMore) {
                cursor.exhausted = true;
                break;
            }
            if (!fetched->newestEventDate || !fetched->newestEventId) {
                m_log->e(QStringLiteral("/v4/updates returned has_more with no cursor at %1")
                             .arg(positionText(cursor.since, cursor.id)));
                co_return failure(pagingFailure());
            }
            if (fetched->newestEventDate->isAtSameMomentAs(cursor.since) &&
                fetched->newestEventId == cursor.id) {
                m_log->e(QStringLiteral("/v4/updates paging stalled at %1; cursor did not advance.")
                             .arg(positionText(cursor.since, cursor.id)));
                co_return failure(pagingFailure());
            }
            cursor.since = *fetched->newestEventDate;
            cursor.id = fetched->newestEventId;
        }
    }

    if (!channelCursor.exhausted) {
        KeysetCursor& cursor = chunk.channelCursor;
        for (int page = 0; page < pagesPerChunk; ++page) {
            Result<ChannelUpdatesPageResult> fetched = co_await m_deps.updates->fetchChannelUpdates(
                cursor.id, kPageLimit, cursor.since, context);
            if (!fetched) {
                co_return failure(fetched.error());
            }
            chunk.channelUpdates.append(fetched->channelUpdates);
            if (!fetched->hasMore) {
                cursor.exhausted = true;
                break;
            }
            if (!fetched->nextSince) {
                m_log->e(
                    QStringLiteral("/v4/channel-updates returned has_more with no next_since at %1")
                        .arg(positionText(cursor.since, cursor.id)));
                co_return failure(pagingFailure());
            }
            if (fetched->nextSince->isAtSameMomentAs(cursor.since) &&
                fetched->nextChannelId == cursor.id) {
                m_log->e(QStringLiteral(
                             "/v4/channel-updates paging stalled at %1; cursor did not advance.")
                             .arg(positionText(cursor.since, cursor.id)));
                co_return failure(pagingFailure());
            }
            cursor.since = *fetched->nextSince;
            cursor.id = fetched->nextChannelId;
        }
    }

    std::stable_sort(
        chunk.channelUpdates.begin(), chunk.channelUpdates.end(),
        [](const ChannelUpdate& a, const ChannelUpdate& b) { return a.date < b.date; });
    co_return chunk;
}

QCoro::Task<NetworkOutcome> UpdatesSyncManager::applyUpdates(QList<Update> updates, QString userId,
                                                             DateTime since, CallContext context)
{
    if (updates.isEmpty()) {
        co_return NetworkOutcome::success();
    }
    QList<MembershipAction> actions;
    QList<Update> legacy;
    for (const Update& update : updates) {
        if (std::optional<MembershipAction> action = resolveMembershipOp(update, userId)) {
            actions.append(std::move(*action));
        } else {
            legacy.append(update);
        }
    }
    if (!legacy.isEmpty()) {
        if (const VoidResult failed =
                co_await applyLegacyUpdates(std::move(legacy), userId, context)) {
            co_return stopped(*failed);
        }
    }
    if (actions.isEmpty()) {
        co_return NetworkOutcome::success();
    }
    co_return co_await applyMembershipUpdates(std::move(actions), std::move(userId), since,
                                              std::move(context));
}

std::optional<UpdatesSyncManager::MembershipAction>
UpdatesSyncManager::resolveMembershipOp(const Update& update, const QString& userId)
{
    MembershipOp op = MembershipOp::membershipFetch;
    if (update.objectId == userId) {
        if (update.action == UpdateAction::removed || update.action == UpdateAction::deleted) {
            op = MembershipOp::clearSelf;
        } else if (update.action == UpdateAction::created || update.action == UpdateAction::added) {
            op = MembershipOp::materializeSelf;
        }
    }
    if (update.resource == UpdateResource::workspaceMembership && update.workspaceId) {
        return MembershipAction{.type = MembershipType::workspace,
                                .scopeId = *update.workspaceId,
                                .op = op,
                                .date = update.date};
    }
    if (update.resource == UpdateResource::channelMembership && update.channelId) {
        return MembershipAction{.type = MembershipType::channel,
                                .scopeId = *update.channelId,
                                .op = op,
                                .date = update.date};
    }
    return std::nullopt;
}

namespace {

// Entries that change nothing in the conversation and message stores. They must not stand for
// their scope, or a change of that conversation later in the chunk would be dropped with them.
bool changesNothingForItsScope(const Update& update)
{
    return update.resource == UpdateResource::message ||
           update.resource == UpdateResource::folder || update.resource == UpdateResource::unknown;
}

} // namespace

QCoro::Task<VoidResult> UpdatesSyncManager::applyLegacyUpdates(QList<Update> updates,
                                                               QString userId, CallContext context)
{
    bool labelsChanged = false;
    bool aiPromptsChanged = false;
    bool liveSettingsChanged = false;
    QList<Update> kept;
    QSet<QString> scopesSeen;
    QSet<QString> quietScopesSeen;
    for (const Update& update : updates) {
        switch (update.resource) {
        case UpdateResource::label:
            labelsChanged = true;
            continue;
        case UpdateResource::aiPrompt:
            aiPromptsChanged = true;
            continue;
        case UpdateResource::liveSettings:
            liveSettingsChanged = true;
            continue;
        default:
            break;
        }
        const bool deletesScope = (update.resource == UpdateResource::channel ||
                                   update.resource == UpdateResource::workspace) &&
                                  update.action == UpdateAction::deleted;
        const bool removesUser =
            (update.action == UpdateAction::removed || update.action == UpdateAction::deleted) &&
            update.objectId == userId;
        if (deletesScope || removesUser) {
            kept.append(update);
            continue;
        }
        // One handling per scope and chunk: the conversation is fetched afresh anyway. An entry
        // that changes nothing is passed on once too, but leaves the scope's place to the next
        // entry that does.
        const std::optional<QString> scope =
            update.channelId ? update.channelId : update.workspaceId;
        if (!scope || scopesSeen.contains(*scope)) {
            continue;
        }
        if (changesNothingForItsScope(update)) {
            if (!quietScopesSeen.contains(*scope)) {
                quietScopesSeen.insert(*scope);
                kept.append(update);
            }
            continue;
        }
        scopesSeen.insert(*scope);
        kept.append(update);
    }

    if (!kept.isEmpty()) {
        if (VoidResult failed = co_await m_deps.conversations->handleUpdates(kept, userId)) {
            co_return failed;
        }
        for (const Update& update : kept) {
            if (VoidResult failed = co_await m_deps.messages->handleUpdate(update, userId)) {
                co_return failed;
            }
        }
    }
    if (VoidResult failed = co_await m_deps.workspaces->handleUpdates(updates)) {
        co_return failed;
    }
    // The refreshes answer nothing the sync acts on.
    if (labelsChanged) {
        co_await m_deps.labels->refreshAllLabels(context);
    }
    if (aiPromptsChanged) {
        co_await m_deps.ai->refreshAllAiPrompts(context);
    }
    if (liveSettingsChanged) {
        m_deps.live->handleSettingsChanged();
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> UpdatesSyncManager::writeTimestamp(QString userId, DateTime time)
{
    RequestTimeInfo info{.id = std::move(userId),
                         .type = RequestTimeInfoType::appUpdates,
                         .lastRequestTime = time.millisecondsSinceEpoch(),
                         .cursor = std::nullopt};
    co_return co_await m_deps.cursors->updateRequestTimeInfo(std::move(info));
}

} // namespace ondrel
