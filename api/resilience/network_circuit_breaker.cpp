#include "api/resilience/network_circuit_breaker.h"

#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <algorithm>

namespace ondrel {

namespace {

void callHook(const NetworkCircuitBreaker::Hook& hook)
{
    if (!hook) {
        return;
    }
    try {
        hook();
    } catch (...) {
        reportDetachedFailure(QStringLiteral("NetworkCircuitBreaker hook"),
                              std::current_exception());
    }
}

} // namespace

NetworkCircuitBreaker::NetworkCircuitBreaker(Clock& clock, Hook onOpen, Hook onClose,
                                             std::shared_ptr<OndrelLogger> logger)
    : m_clock(clock), m_onOpen(std::move(onOpen)), m_onClose(std::move(onClose)),
      m_logger(std::move(logger))
{}

NetworkCircuitBreaker::~NetworkCircuitBreaker()
{
    *m_alive = false;
}

CausePtr NetworkCircuitBreaker::notInitializedError()
{
    return std::make_shared<TextCause>(QString::fromLatin1(kNotInitializedMessage),
                                       QStringLiteral("Exception"));
}

std::chrono::milliseconds NetworkCircuitBreaker::probeDelay(int attempt)
{
    const int n = std::clamp(attempt, 0, 30);
    // 2^30 s overflows nothing in 64 bits; the cap applies long before.
    const qint64 delay = 1000LL << n;
    return std::chrono::milliseconds(std::min<qint64>(delay, kMaxProbeDelay.count()));
}

OndrelLogger* NetworkCircuitBreaker::logger()
{
    // Nothing is logged before the application's logger factory exists; the logger is fetched
    // once it does.
    if (!m_logger && LoggerFactory::isSet()) {
        m_logger = LoggerFactory::getLogger(QStringLiteral("NetworkCircuitBreaker"));
    }
    return m_logger.get();
}

void NetworkCircuitBreaker::reportSuccess()
{
    m_consecutiveFailures = 0;
    if (m_isOpen) {
        close(QStringLiteral("success"));
    }
}

void NetworkCircuitBreaker::reportFailure()
{
    if (m_isOpen) {
        return;
    }
    ++m_consecutiveFailures;
    if (m_consecutiveFailures >= kFailureThreshold) {
        open(QStringLiteral("%1 transport failures").arg(m_consecutiveFailures));
    }
}

void NetworkCircuitBreaker::open(const QString& reason)
{
    m_isOpen = true;
    ++m_openCount;
    if (auto* log = logger()) {
        log->w(QStringLiteral("circuit OPEN (%1, open #%2)").arg(reason).arg(m_openCount));
    }
    m_openState.add(true);
    callHook(m_onOpen);
    m_probeAttempt = 0;
    startProbeCycle();
}

void NetworkCircuitBreaker::close(const QString& reason)
{
    m_timer.cancel();
    m_probeAttempt = 0;
    m_consecutiveFailures = 0;
    if (!m_isOpen) {
        return;
    }
    m_isOpen = false;
    m_lastCloseReason = reason;
    if (auto* log = logger()) {
        log->i(QStringLiteral("circuit CLOSED (%1)").arg(reason));
    }
    m_openState.add(false);
    callHook(m_onClose);
}

void NetworkCircuitBreaker::startProbeCycle()
{
    m_timer.cancel();
    if (!m_probe) {
        m_timer = m_clock.singleShot(kOpenTimeout, [this] { close(QStringLiteral("timeout")); });
        return;
    }
    m_timer = m_clock.singleShot(probeDelay(m_probeAttempt), [this] {
        runDetached(runProbe(), QStringLiteral("NetworkCircuitBreaker probe"));
    });
}

void NetworkCircuitBreaker::bindProbe(Probe probe)
{
    m_probe = std::move(probe);
    if (m_isOpen) {
        m_probeAttempt = 0;
        startProbeCycle();
    }
}

void NetworkCircuitBreaker::probeNow()
{
    if (!m_isOpen || !m_probe) {
        return;
    }
    m_timer.cancel();
    runDetached(runProbe(), QStringLiteral("NetworkCircuitBreaker probe"));
}

QCoro::Task<void> NetworkCircuitBreaker::runProbe()
{
    if (!m_isOpen || !m_probe || m_probeInFlight) {
        co_return;
    }
    m_probeInFlight = true;
    const int openCountAtStart = m_openCount;
    const std::weak_ptr<bool> alive = m_alive;
    // A copy the frame owns: rebinding the probe meanwhile must not destroy the running one.
    const Probe probe = m_probe;
    bool healthy = false;
    try {
        healthy = co_await probe();
    } catch (...) {
        healthy = false;
    }
    if (alive.expired()) {
        co_return;
    }
    m_probeInFlight = false;
    if (openCountAtStart != m_openCount) {
        // Closed and opened again while the probe ran: its answer speaks of an older opening.
        if (m_isOpen) {
            startProbeCycle();
        }
        co_return;
    }
    if (!m_isOpen) {
        co_return;
    }
    if (healthy) {
        close(QStringLiteral("probe"));
    } else {
        ++m_probeAttempt;
        startProbeCycle();
    }
}

} // namespace ondrel
