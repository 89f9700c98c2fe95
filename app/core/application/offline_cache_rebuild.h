#pragma once

#include "domain/core/enum_table.h"
#include "domain/messages/send_queue_snapshot.h"
#include "platform/async/clock.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Analytics;
class OndrelLogger;

// How an offline-cache wipe ended: refused because another clean-up owns the teardown, done,
// done with a failing step, or over its budget (it may still be running).
enum class OfflineCacheWipeResult { skipped, completed, failed, abandoned };
inline constexpr EnumTable<OfflineCacheWipeResult, 4> kOfflineCacheWipeResultNames{{
    {OfflineCacheWipeResult::skipped, "skipped"},
    {OfflineCacheWipeResult::completed, "completed"},
    {OfflineCacheWipeResult::failed, "failed"},
    {OfflineCacheWipeResult::abandoned, "abandoned"},
}};

// Wipes the signed-in user's local data without signing out: the local repositories, the
// stores and the sync cursors; the unsent work (pending messages, their packets, unsent
// messages and attachments) stays unless it is to be cleared too.
class OfflineCacheWipe
{
public:
    virtual ~OfflineCacheWipe() = default;
    virtual QCoro::Task<OfflineCacheWipeResult> runOfflineCacheWipe(bool hasQueuedSends,
                                                                    bool clearUnsentWork) = 0;
};

enum class OfflineCacheRebuildTrigger { user };

// Why `start` refused; each has its fixed text (`refusalText`).
enum class OfflineCacheRebuildRefusal { offline, busy, abandoned };
QString refusalText(OfflineCacheRebuildRefusal refusal);

// How a rebuild that started ended.
struct OfflineCacheRebuildCompletion
{
    bool timedOut = false;
    bool wipeFailed = false;

    bool operator==(const OfflineCacheRebuildCompletion&) const = default;
};

// Throws away the signed-in user's local data and downloads it again, one rebuild at a time,
// never while offline: the wipe, then the sign-in priming, bounded by a 180 s watchdog for the
// ready signal (the priming runs on after it and keeps filling the stores). A generation number
// makes late answers of an abandoned or superseded rebuild harmless.
class OfflineCacheRebuild
{
public:
    static constexpr std::chrono::seconds kWatchdog{180};

    struct Deps
    {
        std::shared_ptr<OfflineCacheWipe> wipe;
        // The start-up resource manager's `reset`, `fetchResourcesAfterLogin` and
        // `conversationsFetched` (replaying; true once conversations are there again).
        std::function<void()> resetStartup;
        std::function<QCoro::Task<void>()> fetchResourcesAfterLogin;
        std::function<Stream<bool>()> conversationsFetched;
        // The send queue's messages in progress; null: none are counted.
        std::function<Stream<QList<InProgressMessage>>()> sendQueue;
        // The link reports no connection, or the circuit breaker is open.
        std::function<bool()> isOffline;
        std::shared_ptr<Analytics> analytics;
        // Null: "OfflineCacheRebuild" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    OfflineCacheRebuild(Deps deps, Clock& clock);
    ~OfflineCacheRebuild();

    // Runs the wipe and starts the re-fetch; answers once the re-fetch is under way, or the
    // refusal (a rebuild already running is no refusal: it is ignored with a warning).
    QCoro::Task<std::optional<OfflineCacheRebuildRefusal>>
    start(bool shouldClearUnsentWork = false);
    // Forgets the rebuild under way (at logout).
    void abandon();

    Stream<bool> isRebuilding() const { return m_isRebuilding.stream(); }
    bool isRebuildInProgress() const { return m_isRebuilding.value(); }
    // Reading it starts the send-queue watch.
    Stream<int> queuedMessageCount();
    // Each rebuild that started and then ended (not abandoned, not refused after its wipe).
    Stream<OfflineCacheRebuildCompletion> completions() const { return m_completions.stream(); }
    void trackOverlayDismissed();

private:
    void startSendQueueWatch();
    void reprime(qint64 token, bool wipeFailed);
    void complete(qint64 token, bool timedOut, bool wipeFailed);
    void track(const QString& event, std::vector<std::pair<QString, QString>> data);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    BehaviorSubject<bool> m_isRebuilding{false};
    BehaviorSubject<int> m_queuedMessageCount{0};
    Subject<OfflineCacheRebuildCompletion> m_completions;
    Subscription m_sendQueueWatch;
    bool m_sendQueueWatchStarted = false;
    qint64 m_generation = 0;
    Subscription m_ready;
    Timer m_watchdog;
    std::chrono::microseconds m_startedAt{0};
    Lifetime m_lifetime;
};

} // namespace ondrel
