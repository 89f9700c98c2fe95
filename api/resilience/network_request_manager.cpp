#include "api/resilience/network_request_manager.h"

#include "api/http/timeout_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_failure_mapping.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

namespace ondrel {

QString toString(ManagedRequestStatus status)
{
    switch (status) {
    case ManagedRequestStatus::queued:
        return QStringLiteral("queued");
    case ManagedRequestStatus::inFlight:
        return QStringLiteral("inFlight");
    case ManagedRequestStatus::backingOff:
        return QStringLiteral("backingOff");
    case ManagedRequestStatus::parked:
        break;
    }
    return QStringLiteral("parked");
}

struct NetworkRequestManager::Slot
{
    RequestType type = RequestType::cacheAudioPrefetch;
    std::optional<QString> parameter;
    QString key;
    // Exactly one of the two is set; shared so a run keeps its callable alive on its own.
    std::shared_ptr<const Task> task;
    std::shared_ptr<const Operation> operation;
    RetryPolicy policy;
    std::chrono::microseconds enqueuedAt{0};
    bool inFlight = false;
    bool rerunRequested = false;
    int attempt = 0;
    // Runs abandoned at their time-out since the last success; they count against
    // `policy.maxAttempts` whatever the failure is classified as.
    int timedOutRuns = 0;
    Timer backoffTimer;
    std::optional<NetworkOutcomeKind> lastOutcomeKind;
    CausePtr lastError;
    std::optional<std::chrono::milliseconds> retryAfter;
};

namespace {

QCoro::Task<NetworkOutcome> answerOf(std::shared_ptr<const NetworkRequestManager::Task> task,
                                     CallContext context)
{
    co_return co_await (*task)(std::move(context));
}

QCoro::Task<NetworkOutcome>
answerOf(std::shared_ptr<const NetworkRequestManager::Operation> operation, CallContext context)
{
    CausePtr error = co_await (*operation)(std::move(context));
    if (error) {
        // Classified like any failure the work ended with.
        co_return NetworkOutcome{NetworkOutcomeKind::unknownRetryable, std::move(error), {}};
    }
    co_return NetworkOutcome::success();
}

} // namespace

NetworkRequestManager::NetworkRequestManager(Clock& clock, RandomSource random,
                                             NetworkCircuitBreaker* breaker,
                                             std::shared_ptr<OndrelLogger> logger)
    : m_clock(clock), m_random(random ? std::move(random) : defaultRandomSource()),
      m_breaker(breaker), m_logger(std::move(logger))
{}

NetworkRequestManager::~NetworkRequestManager()
{
    m_connectivitySubscription.cancel();
    m_breakerSubscription.cancel();
}

QString NetworkRequestManager::keyOf(RequestType type, const std::optional<QString>& parameter)
{
    QString key = requestTypeName(type);
    if (parameter) {
        key += QLatin1Char(':') + *parameter;
    }
    return key;
}

OndrelLogger* NetworkRequestManager::logger() const
{
    if (!m_logger && LoggerFactory::isSet()) {
        m_logger = LoggerFactory::getLogger(QStringLiteral("NetworkRequestManager"));
    }
    return m_logger.get();
}

bool NetworkRequestManager::breakerOpen() const
{
    return m_breaker && m_breaker->isOpen();
}

std::shared_ptr<NetworkRequestManager::Slot> NetworkRequestManager::find(const QString& key) const
{
    for (const auto& slot : m_slots) {
        if (slot->key == key) {
            return slot;
        }
    }
    return nullptr;
}

void NetworkRequestManager::remove(const QString& key)
{
    std::erase_if(m_slots, [&](const auto& slot) { return slot->key == key; });
}

void NetworkRequestManager::addManagedRequest(RequestType type, Task task,
                                              std::optional<RetryPolicy> policy,
                                              std::optional<QString> parameter)
{
    auto slot = std::make_shared<Slot>();
    slot->type = type;
    slot->parameter = std::move(parameter);
    slot->key = keyOf(type, slot->parameter);
    slot->task = std::make_shared<const Task>(std::move(task));
    slot->policy = policy.value_or(m_defaultPolicy);
    enqueue(std::move(slot));
}

void NetworkRequestManager::addRequest(RequestType type, Operation operation,
                                       std::optional<RetryPolicy> policy)
{
    auto slot = std::make_shared<Slot>();
    slot->type = type;
    slot->key = keyOf(type, std::nullopt);
    slot->operation = std::make_shared<const Operation>(std::move(operation));
    slot->policy = policy.value_or(m_defaultPolicy);
    enqueue(std::move(slot));
}

void NetworkRequestManager::enqueue(std::shared_ptr<Slot> slot)
{
    const auto existing = find(slot->key);
    if (!existing) {
        slot->enqueuedAt = m_clock.elapsed();
        const QString key = slot->key;
        m_slots.push_back(std::move(slot));
        m_queue.push_back(key);
        if (auto* log = logger()) {
            log->d(QStringLiteral("enqueue %1 (live=%2, concurrent=%3)")
                       .arg(key)
                       .arg(m_slots.size())
                       .arg(m_inFlightCount));
        }
        emitState();
        pump();
        return;
    }
    if (existing->inFlight) {
        existing->rerunRequested = true;
        if (auto* log = logger()) {
            log->d(QStringLiteral("coalesce: duplicate of in-flight %1 → rerun once on completion")
                       .arg(existing->key));
        }
        return;
    }
    if (auto* log = logger()) {
        log->d(QStringLiteral("dedup: dropped duplicate of queued %1 (nudging pump)")
                   .arg(existing->key));
    }
    pump();
}

void NetworkRequestManager::pump()
{
    while (m_inFlightCount < kMaxConcurrent && !m_queue.empty()) {
        if (breakerOpen()) {
            break;
        }
        const QString key = m_queue.front();
        m_queue.pop_front();
        const auto slot = find(key);
        if (!slot || slot->inFlight) {
            continue;
        }
        slot->inFlight = true;
        ++m_inFlightCount;
        if (auto* log = logger()) {
            log->d(QStringLiteral("fire %1 (concurrent=%2)").arg(key).arg(m_inFlightCount));
        }
        runDetached(execute(slot), QStringLiteral("managed request ") + key);
    }
    emitState();
}

QCoro::Task<void> NetworkRequestManager::execute(std::shared_ptr<Slot> slot)
{
    const std::weak_ptr<bool> alive = m_alive;
    CancelToken cancel;
    const CallContext context = CallContext::managed().withCancelToken(cancel);
    const std::chrono::milliseconds limit = slot->policy.attemptTimeout.value_or(kHungTaskTimeout);

    std::optional<NetworkOutcome> answered;
    CausePtr thrown;
    bool timedOut = false;
    try {
        std::optional<NetworkOutcome> inTime;
        if (slot->task) {
            inTime = co_await withTimeout(m_clock, answerOf(slot->task, context), limit);
        } else {
            inTime = co_await withTimeout(m_clock, answerOf(slot->operation, context), limit);
        }
        if (inTime) {
            answered = std::move(*inTime);
        } else {
            // Abandoned: whatever the run still has in flight is cancelled.
            cancel.cancel(QStringLiteral("managed request timed out"));
            thrown = std::make_shared<TimeoutException>(limit);
            timedOut = true;
        }
    } catch (...) {
        thrown = causeFromCurrentException();
    }
    if (alive.expired()) {
        co_return;
    }
    NetworkOutcome outcome;
    if (thrown) {
        outcome = classifyThrown(thrown);
    } else if (slot->operation && !answered->isSuccess()) {
        // The operation's own error is a failure it ended with, not an outcome it chose.
        outcome = classifyThrown(answered->error);
    } else {
        outcome = std::move(*answered);
    }
    if (timedOut) {
        ++slot->timedOutRuns;
    }
    onComplete(slot->key, std::move(outcome));
}

NetworkOutcome NetworkRequestManager::classifyThrown(const CausePtr& error) const
{
    const bool isTimeout = dynamic_cast<const TimeoutException*>(error.get()) != nullptr;
    const bool retryable =
        isTimeout || (m_retryableClassifier && m_retryableClassifier(error.get()));
    if (!retryable) {
        return {NetworkOutcomeKind::unknownRetryable, error, {}};
    }
    if (m_connectivityClassifier && m_connectivityClassifier(error.get())) {
        return {NetworkOutcomeKind::connectivity, error, {}};
    }
    return {NetworkOutcomeKind::knownRetryable, error, {}};
}

void NetworkRequestManager::onComplete(const QString& key, NetworkOutcome outcome)
{
    --m_inFlightCount;
    const auto slot = find(key);
    if (!slot) {
        pump();
        return;
    }
    slot->inFlight = false;
    if (!outcome.isSuccess()) {
        slot->lastOutcomeKind = outcome.kind;
        slot->lastError = outcome.error;
        slot->retryAfter = outcome.retryAfter;
    }

    OndrelLogger* log = logger();
    if (outcome.isSuccess()) {
        slot->attempt = 0;
        slot->timedOutRuns = 0;
        slot->lastOutcomeKind.reset();
        slot->lastError.reset();
        slot->retryAfter.reset();
        if (slot->rerunRequested) {
            slot->rerunRequested = false;
            m_queue.push_back(key);
            if (log) {
                log->d(QStringLiteral("success %1 → rerun queued (coalesced duplicate)").arg(key));
            }
        } else {
            remove(key);
            if (log) {
                log->d(QStringLiteral("success %1 (live=%2)").arg(key).arg(m_slots.size()));
            }
        }
        pump();
        return;
    }

    // A run that hangs until its time-out is retried, but only `maxAttempts` runs in all: a
    // time-out is retryable, so without this count a task that always hangs would run forever.
    const bool outOfTime = slot->timedOutRuns > 0 && slot->timedOutRuns >= slot->policy.maxAttempts;
    const bool exhausted = (outcome.kind == NetworkOutcomeKind::unknownRetryable &&
                            slot->attempt >= slot->policy.maxAttempts) ||
                           outOfTime;
    if (outcome.kind != NetworkOutcomeKind::terminal && !exhausted) {
        slot->rerunRequested = false;
        if (outcome.kind == NetworkOutcomeKind::connectivity && breakerOpen()) {
            m_queue.push_back(key);
            if (log) {
                log->w(QStringLiteral("no-internet %1 → parked (gate engaged): %2")
                           .arg(key, outcome.toString()));
            }
        } else {
            if (log) {
                log->w(outcome.kind == NetworkOutcomeKind::connectivity
                           ? QStringLiteral("no-internet %1 → local backoff (gate not engaged yet)")
                                 .arg(key)
                           : QStringLiteral("retryable %1 → backoff: %2")
                                 .arg(key, outcome.toString()));
            }
            scheduleBackoff(slot);
        }
        pump();
        return;
    }

    if (slot->rerunRequested) {
        slot->rerunRequested = false;
        m_queue.push_back(key);
    } else {
        remove(key);
    }
    if (log) {
        const QString why =
            outOfTime
                ? QStringLiteral("time-out budget exhausted (runs=%1)").arg(slot->timedOutRuns)
            : exhausted ? QStringLiteral("unknown budget exhausted (attempt=%1)").arg(slot->attempt)
                        : QStringLiteral("non-retryable");
        log->w(QStringLiteral("%1 %2 → giving up: %3").arg(why, key, outcome.toString()));
    }
    if (exhausted && m_onGiveUp) {
        m_onGiveUp(slot->type, slot->parameter, slot->attempt, outcome.error);
    }
    pump();
}

void NetworkRequestManager::scheduleBackoff(const std::shared_ptr<Slot>& slot)
{
    if (breakerOpen()) {
        m_queue.push_back(slot->key);
        return;
    }
    ++slot->attempt;
    std::chrono::milliseconds delay = slot->policy.delayForAttempt(slot->attempt, m_random);
    if (slot->retryAfter && *slot->retryAfter > delay) {
        delay = std::min(*slot->retryAfter, kMaxRetryAfter);
    }
    slot->backoffTimer.cancel();
    if (auto* log = logger()) {
        log->d(QStringLiteral("backoff %1 attempt=%2 in %3ms")
                   .arg(slot->key)
                   .arg(slot->attempt)
                   .arg(delay.count()));
    }
    const QString key = slot->key;
    slot->backoffTimer = m_clock.singleShot(delay, [this, key] {
        const auto slot = find(key);
        if (!slot) {
            return;
        }
        slot->backoffTimer = Timer();
        m_queue.push_back(key);
        pump();
    });
}

ManagedRequestStatus NetworkRequestManager::statusFor(const Slot& slot) const
{
    if (slot.inFlight) {
        return ManagedRequestStatus::inFlight;
    }
    if (slot.backoffTimer.isActive()) {
        return ManagedRequestStatus::backingOff;
    }
    if (breakerOpen()) {
        return ManagedRequestStatus::parked;
    }
    return ManagedRequestStatus::queued;
}

std::vector<ManagedRequestSnapshot> NetworkRequestManager::requestSnapshots() const
{
    std::vector<ManagedRequestSnapshot> snapshots;
    snapshots.reserve(m_slots.size());
    const auto now = m_clock.elapsed();
    for (const auto& slot : m_slots) {
        snapshots.push_back({slot->type, slot->key, statusFor(*slot), slot->attempt,
                             slot->policy.maxAttempts, slot->lastOutcomeKind,
                             now - slot->enqueuedAt});
    }
    return snapshots;
}

void NetworkRequestManager::emitState()
{
    m_pendingCount.add(static_cast<int>(m_slots.size()));
    const bool parked = !m_slots.empty() && breakerOpen();
    if (parked != m_parked.value()) {
        if (auto* log = logger()) {
            log->i(parked ? QStringLiteral("network down — parking %1 request(s), firing nothing")
                                .arg(m_slots.size())
                          : QStringLiteral("network restored — parked work draining"));
        }
    }
    m_parked.add(parked);
    m_snapshots.add(requestSnapshots());
}

void NetworkRequestManager::bindPolicy(GiveUpHook onGiveUp)
{
    m_retryableClassifier = [](const ErrorCause* error) {
        return isRetryableNetworkFailure(error);
    };
    m_connectivityClassifier = [](const ErrorCause* error) { return isConnectivityFailure(error); };
    m_onGiveUp = std::move(onGiveUp);
}

void NetworkRequestManager::bindConnectivity(Stream<bool> online)
{
    m_connectivitySubscription.cancel();
    m_breakerSubscription.cancel();
    m_connectivitySubscription =
        online.where([](const bool& value) { return value; }).listen([this](const bool&) {
            if (m_breaker) {
                m_breaker->probeNow();
            }
            recoveryEdge();
        });
    if (m_breaker) {
        m_breakerSubscription = m_breaker->openState()
                                    .distinct()
                                    .where([](const bool& open) { return !open; })
                                    .listen([this](const bool&) { recoveryEdge(); });
    }
}

void NetworkRequestManager::recoveryEdge()
{
    if (!m_queue.empty()) {
        if (auto* log = logger()) {
            log->i(QStringLiteral("recovery edge → draining %1 parked request(s)")
                       .arg(m_queue.size()));
        }
    }
    pump();
}

} // namespace ondrel
