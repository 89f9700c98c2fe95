#pragma once

#include "api/auth/force_logout_handler.h"
#include "api/chain/first_client_chain.h"
#include "api/facade/app_env.h"
#include "api/resilience/network_request_manager.h"
#include "domain/core/result.h"
#include "domain/session/internet_status.h"
#include "domain/users/my_profile_parts.h"
#include "platform/async/stream.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

class Clock;
class Locator;
class NetworkCircuitBreaker;
class OndrelLogger;
class OndrelRepository;

// The network steps of the start-up binding: the circuit breaker with its open and close hooks,
// the managed-request queue's policy, probe and connectivity edge, the collaborators of the
// clients' chains, the base URLs of the service, and the repositories cleared at logout.
//
// Wiring code: the one place of the REST layer that reads the locator. The classes it wires take
// what they use in their constructors. What comes later than the HTTP stack (the facade the
// probe calls, sign-in's session-expiry handler, the app's screens) is looked up when it is
// needed, so all of this may be bound before the locator is complete.
class NetworkWiring
{
public:
    using UserEnvironmentSource = std::function<Result<std::optional<UserEnvironment>>()>;

    struct Hooks
    {
        // When the breaker opens: loads the signed-in user's stored profile into its cache.
        std::function<void()> onOpen;
        // When the breaker closes: submits the socket connection as a managed request.
        std::function<void()> startWebSocket;
    };

    NetworkWiring(Locator& locator, AppEnv environment, UserEnvironmentSource userEnvironment,
                  std::shared_ptr<OndrelLogger> logger = nullptr);
    ~NetworkWiring();

    // Makes the application's breaker (its close submits the socket connection) and keeps it in
    // the locator, unless one is there already: a second call keeps the first and its hooks.
    // Must run before either REST client and the request queue are built; they are given it.
    NetworkCircuitBreaker& initializeNetworkCircuitBreaker(Clock& clock, Hooks hooks);
    // The give-up analytics, the health probe and the connectivity edge.
    void bindNetworkRequestManager(NetworkRequestManager& queue, NetworkCircuitBreaker& breaker,
                                   Stream<InternetStatus> connectivity);
    // The facade's health probe; false when the facade is not there yet or anything fails.
    static QCoro::Task<bool> probeNetwork(Locator* locator);
    // "Network Request Gave Up" with "request_type", "attempts" and "error" (absent without one).
    static void trackGiveUp(Locator& locator, RequestType type,
                            const std::optional<QString>& parameter, int attempt,
                            const CausePtr& error);
    // True for the four connected kinds of link.
    static bool isOnline(InternetStatus status);

    // The collaborators of the first client's chain as registered now (null where nothing is),
    // with the given breaker members; the session-expiry handler is looked up when a session
    // ends.
    FirstClientChainDeps firstClientChainDeps(CircuitBreakerMembers breaker) const;
    // The same four services for the second client's response interceptor.
    ResponseInterceptorDeps responseInterceptorDeps() const;
    // The forced-logout handler's: the credential store, and the app's session-expiry port
    // looked up at each forced logout.
    ForceLogoutHandler::Deps forceLogoutDeps() const;

    // The REST and socket base URLs: the stored user environment's when one is stored and usable,
    // else the built-in ones. Read anew at every call.
    QString getServerBaseUrl() const;
    QString getWebsocketBaseUrl() const;
    // The stored environment. One that cannot be read, or whose URLs would carry the credential
    // in the clear to another machine, counts as none (with a warning).
    std::optional<UserEnvironment> getUserEnvironment() const;

    // The repositories whose `clear` runs at logout, in this order, by their class names.
    static const QStringList& logoutRepositoryNames();
    // Those registered in the locator (as `OndrelRepository` under their class name), in the
    // logout order; a missing one is skipped with a warning.
    std::vector<std::shared_ptr<OndrelRepository>> logoutRepositories() const;

    const AppEnv& environment() const { return m_environment; }

private:
    Locator& m_locator;
    AppEnv m_environment;
    UserEnvironmentSource m_userEnvironment;
    std::shared_ptr<OndrelLogger> m_logger;
};

// https, wss, or plain http/ws to this machine only.
bool isSafeServiceUrl(const QString& url);

} // namespace ondrel
