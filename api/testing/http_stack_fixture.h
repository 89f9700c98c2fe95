#pragma once

// Fakes of the HTTP stack's neighbours and a harness that runs the first client's whole chain
// against the scripted loopback server under virtual time.

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/credential_store.h"
#include "api/auth/force_logout_handler.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "api/auth/keycloak_session_manager.h"
#include "api/chain/first_client_chain.h"
#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "domain/core/ondrel_logger.h"
#include "domain/session/session_expiry_port.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"
#include "second_api_client/chopper_client.h"
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/json_serializable_converter.h"
#include "second_api_client/swagger.h"

#include <QList>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace ondrel {
class Analytics;
class NetworkLogStore;
} // namespace ondrel

namespace ondrel::testing {

// The JSON body a scripted server received.
inline nlohmann::ordered_json bodyOf(const testkit::RecordedRequest& request)
{
    return nlohmann::ordered_json::parse(request.body.toStdString());
}

struct LogRecord
{
    char level = 'd';
    QString message;
    QString error;
    LogContext context;
};

class RecordingLogger final : public OndrelLogger
{
public:
    void d(const QString& message, const DebugDetails& details = {}) override
    {
        records.append({'d', message, details.ex.toString(), {}});
    }
    void i(const QString& message) override { records.append({'i', message, {}, {}}); }
    void w(const QString& message, const WarningDetails& details = {}) override
    {
        records.append({'w', message, details.ex.toString(), {}});
    }
    void e(const QString& message, const ErrorDetails& details = {}) override
    {
        records.append({'e', message, details.ex.toString(), details.context});
    }

    int count(char level, const QString& message) const;
    int countContaining(char level, const QString& part) const;
    QStringList messages(char level) const;
    QString allText() const;

    QList<LogRecord> records;
};

// Wraps a VirtualClock and remembers when each timer falls due, so the harness can move virtual
// time exactly to the next one instead of overshooting it.
class SteppingClock final : public Clock
{
public:
    SysTime now() const override { return virtualClock.now(); }
    std::chrono::microseconds elapsed() const override { return virtualClock.elapsed(); }
    Timer singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override;
    Timer periodic(std::chrono::milliseconds interval, std::function<void()> fire) override;

    // The earliest due time after now, if any timer is known.
    std::optional<std::chrono::microseconds> nextDue();

    VirtualClock virtualClock;

private:
    std::deque<std::chrono::microseconds> m_dues;
};

class FakeCredentialStore final : public CredentialStore
{
public:
    bool isKeycloakSession() const override { return keycloakSession; }
    std::optional<QString> getHvToken() const override { return hvToken; }
    QCoro::Task<void> removeAllTokens() override;
    bool hasStoredProfile() const override { return storedProfile; }
    QCoro::Task<void> removeMyProfile() override;

    bool keycloakSession = false;
    std::optional<QString> hvToken;
    bool storedProfile = true;
    int removeAllTokensCalls = 0;
};

class FakeSessionManager final : public KeycloakSessionManager
{
public:
    std::optional<QString> accessToken() const override { return token; }
    QCoro::Task<std::optional<QString>> ensureSessionRestored() override;
    QCoro::Task<KeycloakRefreshOutcome> refreshSession() override;
    bool isAccessTokenExpiring() const override { return expiring; }
    bool hasNoSessionAfterInit() const override { return initialised && !token; }

    std::optional<QString> token;
    // What a restore brings back; absent means the stored session is gone.
    std::optional<QString> restorable;
    // A restore that never answers (the time-out test).
    bool restoreHangs = false;
    // The next refreshes answer these in turn; when empty, a refresh answers no user.
    std::deque<KeycloakRefreshOutcome> refreshOutcomes;
    bool expiring = false;
    bool initialised = true;
    int refreshCalls = 0;
    int restoreCalls = 0;

private:
    std::optional<Completer<std::optional<QString>>> m_hangingRestore;
};

class FakeExpiryHandler final : public KeycloakSessionExpiryHandler
{
public:
    QCoro::Task<void> handleExpiredSession() override;
    int calls = 0;
};

// The app's side of an ended session: starts on a screen other than sign-in.
class FakeSessionExpiry final : public SessionExpiryPort
{
public:
    void dismissOverlays() override { ++dismissals; }
    bool isAskingForSingleSignOn() const override { return asking; }
    std::optional<QString> signInStepName() const override { return stepName; }
    QCoro::Task<void> askForSingleSignOn(SingleSignOnRequest request) override;

    bool asking = false;
    std::optional<QString> stepName;
    int dismissals = 0;
    QList<SingleSignOnRequest> requests;
};

// The first client with its whole chain (network log, receive-time-out override, response
// interceptor, 403 authenticator, 401 interceptor) on the scripted server, under virtual time.
// The second client's transfer takes every status as an answer; the first client's chain
// underneath makes a failure of anything outside 2xx, so such a failure that carries an answer is
// handed back as that answer. A failure without one (the connection lost) stays a failure.
class EveryStatusIsAnAnswer final : public api_client::HttpTransport
{
public:
    explicit EveryStatusIsAnAnswer(HttpClient& client) : m_inner(client) {}

    QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
    send(api_client::RequestOptions options) override
    {
        auto sending = m_inner.send(std::move(options));
        auto result = co_await std::move(sending);
        if (!result && result.error().response) {
            co_return *result.error().response;
        }
        co_return result;
    }

private:
    FirstClientTransport m_inner;
};

// The facade over `client`, its second client sending to `baseUrl` through that same client's
// chain, every status taken as an answer. Without a breaker its start calls are refused.
class FacadeOverClient
{
public:
    FacadeOverClient(HttpClient& client, const QString& baseUrl,
                     std::shared_ptr<OndrelLogger> log = nullptr,
                     NetworkCircuitBreaker* breaker = nullptr)
        : swagger(second_api_client::Swagger::create(
              std::make_shared<second_api_client::ChopperClient>(
                  baseUrl, std::make_shared<EveryStatusIsAnAnswer>(client),
                  second_api_client::JsonSerializableConverter(&decoder)),
              mapping)),
          api(client, {.breaker = breaker, .swagger = swagger, .logger = std::move(log)})
    {}
    FacadeOverClient(const FacadeOverClient&) = delete;
    FacadeOverClient& operator=(const FacadeOverClient&) = delete;

    second_api_client::GeneratedMapping mapping;
    second_api_client::CustomJsonDecoder decoder{mapping};
    std::shared_ptr<second_api_client::Swagger> swagger;
    OndrelApi api;
};

class HttpStackHarness
{
public:
    struct Options
    {
        bool withResolver = true;
        double randomValue = 0.5;
        int utcOffsetMinutes = 60;
        // The circuit breaker's members, placed at their chain positions (3 and 6) when given.
        CircuitBreakerMembers breaker = {};
        // Given to the response interceptor and the network log member; none by default.
        std::shared_ptr<Analytics> analytics = {};
        std::shared_ptr<NetworkLogStore> networkLog = {};
    };
    HttpStackHarness();
    explicit HttpStackHarness(Options options);
    ~HttpStackHarness();

    HttpRequest get(const QString& path, CallContext context = {}) const;
    HttpRequest request(const QString& method, const QString& path, CallContext context = {}) const;

    // Runs the request to its end: waits for real transfers, moves virtual time to each timer.
    HttpResult run(HttpRequest request);
    template <typename T> T drive(QCoro::Task<T> task);

    // Lets `duration` of virtual time pass, running whatever falls due meanwhile.
    void pass(std::chrono::milliseconds duration);

    // Waits in real time, bounded, until `count` transfers have left and await their answer.
    // The server seeing a request is not enough before moving virtual time past the connect
    // limit: the client learns of the departure from queued signals that can come later.
    bool waitUntilSent(int count = 1);

    QList<qint64> startTimes() const;

    SteppingClock clock;
    testkit::ScriptedHttpServer server;
    std::shared_ptr<FakeCredentialStore> store = std::make_shared<FakeCredentialStore>();
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<FakeExpiryHandler> expiry = std::make_shared<FakeExpiryHandler>();
    // The chain asks for it at each forced logout: reset it for a process without screens.
    std::shared_ptr<FakeSessionExpiry> sessionExpiry = std::make_shared<FakeSessionExpiry>();
    std::shared_ptr<RecordingLogger> resolverLog = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingLogger> responseLog = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingLogger> authLog = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingLogger> logoutLog = std::make_shared<RecordingLogger>();
    // Null when made without one (`Options::withResolver`).
    std::shared_ptr<AuthCredentialResolver> resolver;
    std::shared_ptr<ForceLogoutHandler> forceLogout;
    std::unique_ptr<HttpClient> client;
    std::function<double()> random;

private:
    void settle(const std::function<bool()>& done);
};

template <typename T> T HttpStackHarness::drive(QCoro::Task<T> task)
{
    std::optional<T> result;
    auto runner = [](QCoro::Task<T> inner, std::optional<T>* out) -> QCoro::Task<void> {
        out->emplace(co_await std::move(inner));
    }(std::move(task), &result);
    settle([&] { return result.has_value(); });
    return std::move(*result);
}

} // namespace ondrel::testing
