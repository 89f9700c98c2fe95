#include "app/core/application/offline_cache_rebuild.h"

#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "utils/analytics.h"

namespace ondrel {

namespace {

const char* kFailed = "Failed To Rebuild Offline Cache";

QString triggerText(OfflineCacheRebuildTrigger)
{
    return QStringLiteral("OfflineCacheRebuildTrigger.user");
}

} // namespace

QString refusalText(OfflineCacheRebuildRefusal refusal)
{
    switch (refusal) {
    case OfflineCacheRebuildRefusal::offline:
        return QStringLiteral("OfflineCacheRebuildOffline: the device is offline, so the cache "
                              "could not be refilled");
    case OfflineCacheRebuildRefusal::busy:
        return QStringLiteral("OfflineCacheRebuildBusy: another cleanup owns the teardown");
    case OfflineCacheRebuildRefusal::abandoned:
        return QStringLiteral("OfflineCacheRebuildAbandoned: the wipe exceeded its budget");
    }
    return {};
}

OfflineCacheRebuild::OfflineCacheRebuild(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("OfflineCacheRebuild")))
{}

OfflineCacheRebuild::~OfflineCacheRebuild() = default;

void OfflineCacheRebuild::track(const QString& event, std::vector<std::pair<QString, QString>> data)
{
    if (!m_deps.analytics) {
        return;
    }
    AnalyticsData properties;
    for (auto& [key, value] : data) {
        properties.emplace_back(std::move(key), std::move(value));
    }
    m_deps.analytics->trackEvent(event, properties);
}

Stream<int> OfflineCacheRebuild::queuedMessageCount()
{
    startSendQueueWatch();
    return m_queuedMessageCount.stream();
}

void OfflineCacheRebuild::startSendQueueWatch()
{
    if (m_sendQueueWatchStarted || !m_deps.sendQueue) {
        return;
    }
    m_sendQueueWatchStarted = true;
    m_sendQueueWatch = m_deps.sendQueue()
                           .map([](const QList<InProgressMessage>& messages) {
                               return static_cast<int>(messages.size());
                           })
                           .distinct()
                           .listen([this](int count) { m_queuedMessageCount.add(count); });
}

QCoro::Task<std::optional<OfflineCacheRebuildRefusal>>
OfflineCacheRebuild::start(bool shouldClearUnsentWork)
{
    const OfflineCacheRebuildTrigger trigger = OfflineCacheRebuildTrigger::user;
    if (isRebuildInProgress()) {
        m_log->w(QStringLiteral("Rebuild already in progress, ignoring %1 request")
                     .arg(triggerText(trigger)));
        co_return std::nullopt;
    }
    if (m_deps.isOffline && m_deps.isOffline()) {
        m_log->w(
            QStringLiteral("Refusing %1 rebuild: the device is offline").arg(triggerText(trigger)));
        track(QLatin1String(kFailed), {{QStringLiteral("error"), QStringLiteral("offline")}});
        co_return OfflineCacheRebuildRefusal::offline;
    }
    const qint64 token = ++m_generation;
    m_startedAt = m_clock.elapsed();
    m_log->i(QStringLiteral("Starting offline cache rebuild (trigger: user, clearUnsentWork: %1)")
                 .arg(shouldClearUnsentWork ? QStringLiteral("true") : QStringLiteral("false")));
    track(QStringLiteral("Rebuilding Offline Cache"),
          {{QStringLiteral("rebuild_trigger"), QStringLiteral("user")},
           {QStringLiteral("rebuild_cleared_unsent_work"),
            shouldClearUnsentWork ? QStringLiteral("true") : QStringLiteral("false")}});
    m_isRebuilding.add(true);
    startSendQueueWatch();

    LifeToken alive = m_lifetime.token();
    OfflineCacheWipeResult result = OfflineCacheWipeResult::failed;
    if (m_deps.wipe) {
        auto wiping = m_deps.wipe->runOfflineCacheWipe(m_queuedMessageCount.value() > 0,
                                                       shouldClearUnsentWork);
        result = co_await std::move(wiping);
    } else {
        m_log->e(QStringLiteral("No offline cache wipe is wired; re-priming over the old data"));
    }
    if (!alive || token != m_generation) {
        co_return std::nullopt;
    }
    bool wipeFailed = false;
    switch (result) {
    case OfflineCacheWipeResult::skipped:
        m_log->w(
            QStringLiteral("Offline cache rebuild skipped: another cleanup owns the teardown"));
        track(QLatin1String(kFailed),
              {{QStringLiteral("error"), QStringLiteral("cleanup_already_running")}});
        m_isRebuilding.add(false);
        co_return OfflineCacheRebuildRefusal::busy;
    case OfflineCacheWipeResult::abandoned:
        m_log->e(QStringLiteral("Offline cache rebuild abandoned: the wipe exceeded its budget and "
                                "may still be running"));
        track(QLatin1String(kFailed),
              {{QStringLiteral("error"), QStringLiteral("wipe_abandoned")}});
        m_isRebuilding.add(false);
        co_return OfflineCacheRebuildRefusal::abandoned;
    case OfflineCacheWipeResult::failed:
        m_log->e(QStringLiteral("Offline cache wipe reported a failure; re-priming over a partial "
                                "wipe"));
        wipeFailed = true;
        break;
    case OfflineCacheWipeResult::completed:
        break;
    }
    reprime(token, wipeFailed);
    co_return std::nullopt;
}

void OfflineCacheRebuild::reprime(qint64 token, bool wipeFailed)
{
    if (m_deps.resetStartup) {
        m_deps.resetStartup();
    }
    m_ready.cancel();
    if (m_deps.conversationsFetched) {
        m_ready =
            m_deps.conversationsFetched()
                .where([](bool fetched) { return fetched; })
                .take(1)
                .listen([this, token, wipeFailed](bool) { complete(token, false, wipeFailed); });
    }
    m_watchdog = m_clock.singleShot(
        kWatchdog, [this, token, wipeFailed] { complete(token, true, wipeFailed); });
    // The priming is not stopped by the watchdog: it fills the stores as answers arrive.
    if (m_deps.fetchResourcesAfterLogin) {
        runDetached(m_deps.fetchResourcesAfterLogin(), QStringLiteral("rebuild priming"));
    }
}

void OfflineCacheRebuild::complete(qint64 token, bool timedOut, bool wipeFailed)
{
    if (token != m_generation || !isRebuildInProgress()) {
        return;
    }
    m_ready.cancel();
    m_watchdog.cancel();
    m_isRebuilding.add(false);
    const qint64 ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.elapsed() - m_startedAt)
            .count();
    if (timedOut) {
        m_log->e(QStringLiteral("Offline cache rebuild did not report ready within 3m"));
    } else {
        m_log->i(QStringLiteral("Offline cache rebuild completed in %1ms").arg(ms));
    }
    std::vector<std::pair<QString, QString>> data{
        {QStringLiteral("duration_ms"), QString::number(ms)}};
    if (timedOut) {
        data.emplace_back(QStringLiteral("error"), QStringLiteral("startup_data_timeout"));
    }
    if (wipeFailed) {
        data.emplace_back(QStringLiteral("rebuild_wipe_failed"), QStringLiteral("true"));
    }
    track(timedOut ? QString::fromLatin1(kFailed)
                   : QStringLiteral("Rebuild Offline Cache Succeeded"),
          std::move(data));
    m_completions.add(
        OfflineCacheRebuildCompletion{.timedOut = timedOut, .wipeFailed = wipeFailed});
}

void OfflineCacheRebuild::abandon()
{
    ++m_generation;
    m_ready.cancel();
    m_watchdog.cancel();
    if (isRebuildInProgress()) {
        m_isRebuilding.add(false);
    }
}

void OfflineCacheRebuild::trackOverlayDismissed()
{
    track(QStringLiteral("Rebuild Offline Cache Overlay Dismissed"), {});
}

} // namespace ondrel
