#pragma once

#include "api/http/dio_retry_policy.h"
#include "api/resilience/managed_request_snapshot.h"
#include "api/resilience/request_type.h"
#include "api/resilience/retry_policy.h"
#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ondrel {

class NetworkCircuitBreaker;
class OndrelLogger;

// The one queue of the data layers' background fetches. At most four run at once; a request
// submitted again while it runs is run once more afterwards, while it waits it is dropped; failures
// are retried with jittered back-off (unexplained ones four times, then given up; runs that time
// out count against the policy's `maxAttempts`, so a hanging task runs that often in all);
// everything waits while the circuit breaker is open and drains when it closes or the connection
// returns.
//
// Each run gets a managed call context, so the first client leaves its retries to this queue, and
// a cancel token that fires when the run is abandoned. Every run has a time-out: the policy's, or
// else the hung-task limit, so a task that never completes cannot hold one of the four places for
// good. Runs on the event loop only.
class NetworkRequestManager
{
public:
    // A task answers its outcome. It gets the call context its requests must carry.
    using Task = std::function<QCoro::Task<NetworkOutcome>(CallContext)>;
    // Work without an outcome of its own: it answers the failure it ended with (an HTTP failure,
    // an error value carried as a cause, ...), which is classified, or null for a success.
    using Operation = std::function<QCoro::Task<CausePtr>(CallContext)>;
    using FailureClassifier = std::function<bool(const ErrorCause*)>;
    using GiveUpHook = std::function<void(RequestType type, const std::optional<QString>& parameter,
                                          int attempt, const CausePtr& error)>;

    static constexpr int kMaxConcurrent = 4;
    static constexpr std::chrono::milliseconds kMaxRetryAfter{60'000};
    // The time-out of a run whose policy names none.
    static constexpr std::chrono::milliseconds kHungTaskTimeout{5 * 60'000};

    // Without a breaker nothing is parked: work waits only for its back-off.
    NetworkRequestManager(Clock& clock, RandomSource random, NetworkCircuitBreaker* breaker,
                          std::shared_ptr<OndrelLogger> logger = nullptr);
    ~NetworkRequestManager();
    NetworkRequestManager(const NetworkRequestManager&) = delete;
    NetworkRequestManager& operator=(const NetworkRequestManager&) = delete;

    void addManagedRequest(RequestType type, Task task, std::optional<RetryPolicy> policy = {},
                           std::optional<QString> parameter = {});
    void addRequest(RequestType type, Operation operation, std::optional<RetryPolicy> policy = {});

    std::vector<ManagedRequestSnapshot> requestSnapshots() const;
    Stream<std::vector<ManagedRequestSnapshot>> watchRequests() const
    {
        return m_snapshots.stream();
    }
    Stream<int> watchPendingRequests() const { return m_pendingCount.stream(); }
    // True while live requests exist and the breaker is open.
    Stream<bool> watchParked() const { return m_parked.stream(); }
    int inFlightCount() const { return m_inFlightCount; }

    // Installs the failure classifiers of the network failure mapping and the give-up hook.
    void bindPolicy(GiveUpHook onGiveUp);
    // `online`: true while the device has a connection, repeats removed. Each true value probes
    // the breaker and drains parked work; so does each close of the breaker.
    void bindConnectivity(Stream<bool> online);

    // "type" or "type:parameter".
    static QString keyOf(RequestType type, const std::optional<QString>& parameter);

private:
    struct Slot;

    void enqueue(std::shared_ptr<Slot> slot);
    void pump();
    QCoro::Task<void> execute(std::shared_ptr<Slot> slot);
    void onComplete(const QString& key, NetworkOutcome outcome);
    void scheduleBackoff(const std::shared_ptr<Slot>& slot);
    NetworkOutcome classifyThrown(const CausePtr& error) const;
    ManagedRequestStatus statusFor(const Slot& slot) const;
    void emitState();
    void recoveryEdge();
    bool breakerOpen() const;
    std::shared_ptr<Slot> find(const QString& key) const;
    void remove(const QString& key);
    OndrelLogger* logger() const;

    Clock& m_clock;
    RandomSource m_random;
    NetworkCircuitBreaker* m_breaker;
    mutable std::shared_ptr<OndrelLogger> m_logger;
    int m_inFlightCount = 0;
    std::vector<std::shared_ptr<Slot>> m_slots; // insertion order
    std::deque<QString> m_queue;
    BehaviorSubject<int> m_pendingCount{0};
    BehaviorSubject<bool> m_parked{false};
    BehaviorSubject<std::vector<ManagedRequestSnapshot>> m_snapshots{
        std::vector<ManagedRequestSnapshot>{}};
    FailureClassifier m_retryableClassifier;
    FailureClassifier m_connectivityClassifier;
    GiveUpHook m_onGiveUp;
    RetryPolicy m_defaultPolicy = RetryPolicy::defaultPolicy();
    Subscription m_connectivitySubscription;
    Subscription m_breakerSubscription;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel
