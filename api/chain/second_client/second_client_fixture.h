#pragma once

// The second client on the scripted loopback server under virtual time: the real transport, the
// response interceptor and the 30-second limit, with fakes of the stack's neighbours.

#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_manager.h"
#include "api/http/http_transport.h"
#include "api/netlog/network_traffic_counter.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/clock.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/swagger.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace ondrel::second_api_client::testing {

class RecordingLogger final : public OndrelLogger
{
public:
    void d(const QString& message, const DebugDetails& = {}) override { debug << message; }
    void i(const QString& message) override { debug << message; }
    void w(const QString& message, const WarningDetails& = {}) override { warnings << message; }
    void e(const QString& message, const ErrorDetails& = {}) override { errors << message; }

    QStringList debug;
    QStringList warnings;
    QStringList errors;
};

class FakeCredentialStore final : public CredentialStore
{
public:
    bool isKeycloakSession() const override { return keycloakSession; }
    std::optional<QString> getHvToken() const override { return hvToken; }
    QCoro::Task<void> removeAllTokens() override;
    bool hasStoredProfile() const override { return true; }
    QCoro::Task<void> removeMyProfile() override;

    bool keycloakSession = false;
    std::optional<QString> hvToken;
};

class FakeSessionManager final : public KeycloakSessionManager
{
public:
    std::optional<QString> accessToken() const override { return token; }
    QCoro::Task<std::optional<QString>> ensureSessionRestored() override;
    QCoro::Task<KeycloakRefreshOutcome> refreshSession() override;
    bool isAccessTokenExpiring() const override { return false; }
    bool hasNoSessionAfterInit() const override { return !token; }

    std::optional<QString> token;
};

class RecordingTrafficCounter final : public NetworkTrafficCounter
{
public:
    struct Call
    {
        NetworkTrafficChannel channel;
        qint64 uploaded;
        qint64 downloaded;
    };
    void recordRequest(NetworkTrafficChannel channel, qint64 uploaded, qint64 downloaded) override
    {
        calls.append({channel, uploaded, downloaded});
    }
    QList<Call> calls;
};

// A call started and not awaited, so a test can move virtual time while it runs.
template <class T> class Pending
{
public:
    explicit Pending(QCoro::Task<T> task)
        : m_result(std::make_shared<std::optional<T>>()), m_runner(run(std::move(task), m_result))
    {}
    bool isDone() const { return m_result->has_value(); }
    T& result() { return **m_result; }

private:
    static QCoro::Task<void> run(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
    {
        out->emplace(co_await std::move(task));
    }

    std::shared_ptr<std::optional<T>> m_result;
    QCoro::Task<void> m_runner;
};

class SecondClientHarness
{
public:
    struct Options
    {
        bool withResolver = false;
        // The path of the client's base URL on the server.
        QString basePath = QStringLiteral("/api/");
        // The transport's own limit on silence; none by default, so only the call's 30 seconds
        // run on the virtual clock.
        std::chrono::milliseconds idle{0};
    };

    SecondClientHarness();
    explicit SecondClientHarness(Options options);
    // Closes the server first and lets every transfer end before the client goes.
    ~SecondClientHarness();

    // Runs a call to its end over the real network; no virtual time passes.
    template <class T> SwaggerResult<T> call(SwaggerOperation operation)
    {
        return testkit::runTask(swagger->call<T>(std::move(operation)));
    }
    const testkit::RecordedRequest& lastRequest() const { return server->requests().last(); }
    // Moves virtual time, delivering what the network brought meanwhile.
    void advance(std::chrono::milliseconds by);

    VirtualClock clock;
    std::unique_ptr<testkit::ScriptedHttpServer> server;
    std::shared_ptr<ondrel::HttpTransport> network;
    std::shared_ptr<FakeCredentialStore> store = std::make_shared<FakeCredentialStore>();
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analytics =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<RecordingTrafficCounter> traffic = std::make_shared<RecordingTrafficCounter>();
    QString userId = QStringLiteral("u1");
    GeneratedMapping mapping;
    CustomJsonDecoder decoder{mapping};
    std::shared_ptr<ChopperClient> client;
    std::shared_ptr<Swagger> swagger;
};

} // namespace ondrel::second_api_client::testing
