#include "api/facade/network_wiring.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "api/facade/ondrel_api.h"
#include "api/netlog/network_log_store.h"
#include "api/netlog/network_traffic_counter.h"
#include "api/resilience/network_circuit_breaker.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_repository.h"
#include "domain/session/session_expiry_port.h"
#include "platform/locator/locator.h"
#include "utils/analytics.h"

#include <QHostAddress>
#include <QUrl>

namespace ondrel {

namespace {

// The locator keeps what it hands out alive; the probe holds its own reference while it runs.
QCoro::Task<bool> probeThrough(std::shared_ptr<OndrelApi> api)
{
    co_return co_await api->probeHealth();
}

} // namespace

bool isSafeServiceUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) {
        return true;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("ws")) {
        return false;
    }
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

NetworkWiring::NetworkWiring(Locator& locator, AppEnv environment,
                             UserEnvironmentSource userEnvironment,
                             std::shared_ptr<OndrelLogger> logger)
    : m_locator(locator), m_environment(std::move(environment)),
      m_userEnvironment(std::move(userEnvironment)),
      m_logger(logger ? std::move(logger) : LoggerFactory::getLogger(QStringLiteral("AppBinding")))
{}

NetworkWiring::~NetworkWiring() = default;

NetworkCircuitBreaker& NetworkWiring::initializeNetworkCircuitBreaker(Clock& clock, Hooks hooks)
{
    if (!m_locator.isRegistered<NetworkCircuitBreaker>()) {
        m_locator.registerSingleton(std::make_shared<NetworkCircuitBreaker>(
            clock, std::move(hooks.onOpen), std::move(hooks.startWebSocket)));
    }
    return *m_locator.get<NetworkCircuitBreaker>();
}

void NetworkWiring::bindNetworkRequestManager(NetworkRequestManager& queue,
                                              NetworkCircuitBreaker& breaker,
                                              Stream<InternetStatus> connectivity)
{
    Locator* locator = &m_locator;
    queue.bindPolicy([locator](RequestType type, const std::optional<QString>& parameter,
                               int attempt, const CausePtr& error) {
        trackGiveUp(*locator, type, parameter, attempt, error);
    });
    breaker.bindProbe([locator] { return probeNetwork(locator); });
    queue.bindConnectivity(
        connectivity.map([](const InternetStatus& status) { return isOnline(status); }).distinct());
}

QCoro::Task<bool> NetworkWiring::probeNetwork(Locator* locator)
{
    std::shared_ptr<OndrelApi> api;
    try {
        if (!locator || !locator->isRegistered<OndrelApi>()) {
            co_return false;
        }
        api = locator->get<OndrelApi>();
    } catch (...) {
        co_return false;
    }
    co_return co_await probeThrough(std::move(api));
}

void NetworkWiring::trackGiveUp(Locator& locator, RequestType type,
                                const std::optional<QString>& parameter, int attempt,
                                const CausePtr& error)
{
    try {
        const std::shared_ptr<Analytics> analytics = locator.getIfRegistered<Analytics>();
        if (!analytics) {
            return;
        }
        AnalyticsData data{
            {QStringLiteral("request_type"), NetworkRequestManager::keyOf(type, parameter)},
            {QStringLiteral("attempts"), QString::number(attempt)}};
        if (error) {
            data.emplace_back(QStringLiteral("error"), error->toString());
        }
        analytics->trackEvent(QStringLiteral("Network Request Gave Up"), data);
    } catch (...) {
        // Analytics never affects the queue.
    }
}

bool NetworkWiring::isOnline(InternetStatus status)
{
    return !isDisconnected(status);
}

FirstClientChainDeps NetworkWiring::firstClientChainDeps(CircuitBreakerMembers breaker) const
{
    Locator* locator = &m_locator;
    return FirstClientChainDeps{
        .response = responseInterceptorDeps(),
        .networkLog = m_locator.getIfRegistered<NetworkLogStore>(),
        .forceLogout = m_locator.getIfRegistered<ForceLogoutHandler>(),
        .auth = {.resolver = m_locator.getIfRegistered<AuthCredentialResolver>(),
                 .sessionExpiry =
                     [locator] {
                         return locator->getIfRegistered<KeycloakSessionExpiryHandler>();
                     }},
        .breaker = std::move(breaker)};
}

ResponseInterceptorDeps NetworkWiring::responseInterceptorDeps() const
{
    return ResponseInterceptorDeps{.resolver = m_locator.getIfRegistered<AuthCredentialResolver>(),
                                   .credentials = m_locator.getIfRegistered<CredentialStore>(),
                                   .traffic = m_locator.getIfRegistered<NetworkTrafficCounter>(),
                                   .analytics = m_locator.getIfRegistered<Analytics>()};
}

ForceLogoutHandler::Deps NetworkWiring::forceLogoutDeps() const
{
    Locator* locator = &m_locator;
    return ForceLogoutHandler::Deps{
        .credentials = m_locator.getIfRegistered<CredentialStore>(),
        .sessionExpiry = [locator] { return locator->getIfRegistered<SessionExpiryPort>(); }};
}

std::optional<UserEnvironment> NetworkWiring::getUserEnvironment() const
{
    if (!m_userEnvironment) {
        return std::nullopt;
    }
    Result<std::optional<UserEnvironment>> stored = m_userEnvironment();
    if (!stored) {
        // An unreadable preference must not keep the application from starting.
        m_logger->w(QStringLiteral("Stored environment unreadable; using the built-in one"),
                    {.ex = stored.error()});
        return std::nullopt;
    }
    if (*stored && (!isSafeServiceUrl((*stored)->apiUrl) || !isSafeServiceUrl((*stored)->wsUrl))) {
        m_logger->w(QStringLiteral("Stored environment %1 refused: its URLs must use https (or "
                                   "stay on this machine); using the built-in one")
                        .arg((*stored)->name));
        return std::nullopt;
    }
    return *stored;
}

QString NetworkWiring::getServerBaseUrl() const
{
    if (const auto environment = getUserEnvironment()) {
        m_logger->d(QStringLiteral("Getting api url from %1 - %2")
                        .arg(environment->name, environment->apiUrl));
        return environment->apiUrl;
    }
    return m_environment.apiBaseUrl;
}

QString NetworkWiring::getWebsocketBaseUrl() const
{
    if (const auto environment = getUserEnvironment()) {
        m_logger->d(QStringLiteral("[WS] Getting websocket url from %1 - %2")
                        .arg(environment->name, environment->wsUrl));
        return environment->wsUrl;
    }
    m_logger->d(QStringLiteral("[WS] Getting websocket url from NO ENVIRONMENT ") +
                m_environment.webSocketBaseUrl);
    return m_environment.webSocketBaseUrl;
}

const QStringList& NetworkWiring::logoutRepositoryNames()
{
    static const QStringList names = {
        QStringLiteral("ContactRepository"),
        QStringLiteral("WorkspaceRepository"),
        QStringLiteral("SuggestedWorkspaceRepository"),
        QStringLiteral("NotificationRepository"),
        QStringLiteral("ConversationRepository"),
        QStringLiteral("MessageRepository"),
        QStringLiteral("AttachmentRepository"),
        QStringLiteral("LabelRepository"),
        QStringLiteral("MessageForwardRepository"),
        QStringLiteral("AiMagicRepository"),
        QStringLiteral("FolderRepository"),
        QStringLiteral("UserProfileRepository"),
        QStringLiteral("IntegrationsRepository"),
        QStringLiteral("AgentDelegateRepository"),
        QStringLiteral("TranslationRepository"),
        QStringLiteral("ActionItemRepository"),
        QStringLiteral("BytesPacketsDataSource"),
        QStringLiteral("LocalPendingMessageDataSource"),
        QStringLiteral("UnsentMessageRepository"),
        QStringLiteral("VoiceAgentRepository"),
        QStringLiteral("ConnectorRepository"),
        QStringLiteral("AskRepository"),
    };
    return names;
}

std::vector<std::shared_ptr<OndrelRepository>> NetworkWiring::logoutRepositories() const
{
    std::vector<std::shared_ptr<OndrelRepository>> repositories;
    QStringList missing;
    for (const QString& name : logoutRepositoryNames()) {
        if (auto repository = m_locator.getIfRegistered<OndrelRepository>(name)) {
            repositories.push_back(std::move(repository));
        } else {
            missing << name;
        }
    }
    if (!missing.isEmpty()) {
        m_logger->w(QStringLiteral("Not cleared at logout (not registered): ") +
                    missing.join(QStringLiteral(", ")));
    }
    return repositories;
}

} // namespace ondrel
