#include "app/core/application/local_offline_cache_wipe.h"

#include "data/preferences/local_repository.h"
#include "domain/core/ondrel_repository.h"

namespace ondrel {

namespace {

// Clears and then frees the running mark, also when the wipe was abandoned meanwhile.
QCoro::Task<bool> clearAndRelease(std::shared_ptr<LocalRepository> local,
                                  QList<std::shared_ptr<OndrelRepository>> kept,
                                  std::shared_ptr<bool> running)
{
    co_await local->clearRepositories(std::move(kept));
    *running = false;
    co_return true;
}

} // namespace

LocalOfflineCacheWipe::LocalOfflineCacheWipe(
    std::shared_ptr<LocalRepository> localRepository,
    std::function<QList<std::shared_ptr<OndrelRepository>>()> unsentWork, Clock& clock)
    : m_local(std::move(localRepository)), m_unsentWork(std::move(unsentWork)), m_clock(clock)
{}

QCoro::Task<OfflineCacheWipeResult> LocalOfflineCacheWipe::runOfflineCacheWipe(bool,
                                                                               bool clearUnsentWork)
{
    if (*m_running) {
        co_return OfflineCacheWipeResult::skipped;
    }
    *m_running = true;
    QList<std::shared_ptr<OndrelRepository>> kept;
    if (!clearUnsentWork && m_unsentWork) {
        kept = m_unsentWork();
    }
    auto clearing = clearAndRelease(m_local, std::move(kept), m_running);
    const std::optional<bool> finished =
        co_await withTimeout(m_clock, std::move(clearing), kBudget);
    co_return finished ? OfflineCacheWipeResult::completed : OfflineCacheWipeResult::abandoned;
}

} // namespace ondrel
