#include "app/core/application/offline_cache_rebuild_cubit.h"

#include "domain/core/string_extensions.h"
#include "platform/async/detached.h"

namespace ondrel {

OfflineCacheRebuildState OfflineCacheRebuildState::copyWith(const Changes& c) const
{
    OfflineCacheRebuildState copy = *this;
    copy.isRebuilding = pick(c.isRebuilding, isRebuilding);
    copy.isOverlayDismissed = pick(c.isOverlayDismissed, isOverlayDismissed);
    copy.queuedMessageCount = pick(c.queuedMessageCount, queuedMessageCount);
    copy.error = pick(c.error, error);
    return copy;
}

OfflineCacheRebuildCubit::OfflineCacheRebuildCubit(std::shared_ptr<OfflineCacheRebuild> rebuild,
                                                   Clock& clock)
    : OndrelCubit(OfflineCacheRebuildState{}), m_rebuild(std::move(rebuild)), m_clock(clock)
{
    init();
}

void OfflineCacheRebuildCubit::init()
{
    safeSubscribe(m_rebuild->isRebuilding().listen([this](bool rebuilding) {
        OfflineCacheRebuildState::Changes changes{.isRebuilding = rebuilding};
        if (rebuilding) {
            changes.isOverlayDismissed = false;
        }
        emitState(state().copyWith(changes));
    }));
    safeSubscribe(m_rebuild->queuedMessageCount().listen(
        [this](int count) { emitState(state().copyWith({.queuedMessageCount = count})); }));
    safeSubscribe(
        m_rebuild->completions().listen([this](const OfflineCacheRebuildCompletion& completion) {
            if (completion.timedOut || completion.wipeFailed) {
                showError(QStringLiteral("rebuild_offline_cache_incomplete"));
            }
        }));
}

QCoro::Task<void> OfflineCacheRebuildCubit::start(bool shouldClearUnsentWork)
{
    LifeToken alive = lifetime().token();
    std::shared_ptr<OfflineCacheRebuild> rebuild = m_rebuild;
    const std::optional<OfflineCacheRebuildRefusal> refused =
        co_await rebuild->start(shouldClearUnsentWork);
    if (!refused || !alive) {
        co_return;
    }
    switch (*refused) {
    case OfflineCacheRebuildRefusal::offline:
        showError(QStringLiteral("rebuild_offline_cache_offline"));
        break;
    case OfflineCacheRebuildRefusal::busy:
        showError(QStringLiteral("rebuild_offline_cache_busy"));
        break;
    case OfflineCacheRebuildRefusal::abandoned:
        showError(QStringLiteral("rebuild_offline_cache_incomplete"));
        break;
    }
}

void OfflineCacheRebuildCubit::showError(const QString& key)
{
    OndrelError error{.message = tr(key), .type = OndrelErrorType::custom, .code = 0};
    emitState(state().copyWith({.error = Wrapped<OndrelError>{error}}));
    runDetached(clearErrorLater(this, lifetime().token(), error),
                QStringLiteral("rebuild error clear"));
}

QCoro::Task<void> OfflineCacheRebuildCubit::clearErrorLater(OfflineCacheRebuildCubit* self,
                                                            LifeToken alive, OndrelError)
{
    co_await self->m_clock.delay(kErrorDuration);
    if (alive) {
        self->emitState(self->state().copyWith({.error = Wrapped<OndrelError>{}}));
    }
}

void OfflineCacheRebuildCubit::dismissOverlay()
{
    if (state().isOverlayDismissed) {
        return;
    }
    emitState(state().copyWith({.isOverlayDismissed = true}));
    m_rebuild->trackOverlayDismissed();
}

QCoro::Task<void> OfflineCacheRebuildCubit::resetForLogout()
{
    m_rebuild->abandon();
    safeUnsubscribe();
    emitState(OfflineCacheRebuildState{});
    init();
    co_return;
}

} // namespace ondrel
