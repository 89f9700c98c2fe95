#pragma once

#include "domain/core/ondrel_error.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QString>
#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelLogger;

// Decides whether the application may send REST requests at all. Three transport failures in a
// row, as reported by the clients' hooks, open it; while open every request but the health probe
// is refused without touching the network, and the probe runs on a growing back-off (1, 2, 4, 8,
// 16, then every 30 s) until it succeeds. Any 2xx answer closes it too.
//
// One per application: the wiring makes it (`NetworkWiring::initializeNetworkCircuitBreaker`) and
// hands it to the clients' hooks, the facade and the request queue. Runs on the event loop only.
class NetworkCircuitBreaker
{
public:
    using Hook = std::function<void()>;
    using Probe = std::function<QCoro::Task<bool>()>;

    static constexpr int kFailureThreshold = 3;
    static constexpr std::chrono::milliseconds kOpenTimeout{30'000};
    static constexpr std::chrono::milliseconds kMaxProbeDelay{30'000};
    // The refusal of a start call made through a facade that was given no breaker.
    static constexpr const char* kNotInitializedMessage =
        "NetworkCircuitBreaker has not been initialized. Call NetworkCircuitBreaker.initialize "
        "first.";

    NetworkCircuitBreaker(Clock& clock, Hook onOpen, Hook onClose,
                          std::shared_ptr<OndrelLogger> logger = nullptr);
    ~NetworkCircuitBreaker();
    NetworkCircuitBreaker(const NetworkCircuitBreaker&) = delete;
    NetworkCircuitBreaker& operator=(const NetworkCircuitBreaker&) = delete;

    // A plain error with the message above.
    static CausePtr notInitializedError();

    void reportSuccess();
    void reportFailure();
    // Connectivity outcomes of managed requests never open the breaker: only the transport
    // failures the hooks count do. Kept as the queue's entry point; it changes nothing.
    void maybeTripForConnectivity() {}
    void bindProbe(Probe probe);
    void probeNow();

    bool isOpen() const { return m_isOpen; }
    int openCount() const { return m_openCount; }
    int probeAttempt() const { return m_probeAttempt; }
    int consecutiveFailures() const { return m_consecutiveFailures; }
    const std::optional<QString>& lastCloseReason() const { return m_lastCloseReason; }
    bool isProbeWired() const { return static_cast<bool>(m_probe); }
    // Replays the current state to each new listener, then every open (true) and close (false).
    Stream<bool> openState() const { return m_openState.stream(); }

    // The wait before probe number `attempt` after an opening: 1 s doubled per attempt, at most
    // 30 s.
    static std::chrono::milliseconds probeDelay(int attempt);

private:
    void open(const QString& reason);
    void close(const QString& reason);
    void startProbeCycle();
    QCoro::Task<void> runProbe();
    OndrelLogger* logger();

    Clock& m_clock;
    Hook m_onOpen;
    Hook m_onClose;
    std::shared_ptr<OndrelLogger> m_logger;
    int m_consecutiveFailures = 0;
    bool m_isOpen = false;
    Timer m_timer;
    Probe m_probe;
    int m_probeAttempt = 0;
    bool m_probeInFlight = false;
    int m_openCount = 0;
    std::optional<QString> m_lastCloseReason;
    BehaviorSubject<bool> m_openState{false};
    // Lets a probe that outlives the breaker (a test tearing down) return without touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel
